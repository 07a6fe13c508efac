/*
 * Keeps built-in files in registration order and finds them by name for URLs split at the first
 * "::".
 */
#include "platform/catalogue.h"

#include <algorithm>
#include <cctype>

namespace platform {

int catalogue::add(const std::string& name, bytes data) {
    // A name already present is refused, so the first registration stays.
    for (const entry& e : entries_)
        if (e.name == name) return 0;
    entries_.push_back({name, data});
    return 1;
}

std::optional<bytes> catalogue::open(const std::string& url) const {
    const std::size_t separator = url.find("::");
    if (separator == std::string::npos) return std::nullopt;
    std::string scheme = url.substr(0, separator);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the scheme is lower-cased: "INCBIN::a" opens "a", but "incbin::A" does not.
    if (scheme != "incbin") return std::nullopt;
    const std::string name = url.substr(separator + 2);
    for (const entry& e : entries_)
        if (e.name == name) return e.data;
    return std::nullopt;
}

}  // namespace platform
