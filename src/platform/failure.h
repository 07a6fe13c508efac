#pragma once
// What the platform throws when the game cannot go on: a display that does
// not open, an embedded file that does not decode. main() turns it into one
// line on standard error and a non-zero exit status.
#include <stdexcept>
#include <string>

namespace platform {

class failure : public std::runtime_error {
public:
    explicit failure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
