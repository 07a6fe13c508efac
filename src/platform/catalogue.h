#pragma once
// The catalogue of built-in files, addressed by "incbin::" URLs.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

using bytes = std::span<const std::uint8_t>;

class catalogue {
public:
    // Adds a file under its exact name; answers 1, or 0 when the name is
    // already there (the first registration wins).
    int add(const std::string& name, bytes data);

    // Opens "incbin::name": the scheme is compared lower-cased, the name
    // exactly. Any other URL, or an unknown name, opens nothing.
    std::optional<bytes> open(const std::string& url) const;

    std::size_t size() const { return entries_.size(); }
    const std::string& name(std::size_t i) const { return entries_[i].name; }
    bytes data(std::size_t i) const { return entries_[i].data; }

private:
    struct entry {
        std::string name;
        bytes data;
    };
    std::vector<entry> entries_;
};

}  // namespace platform
