#pragma once
// A millisecond counter of arbitrary origin; the game only takes
// differences, in 32-bit arithmetic. A test can drive it by hand.
#include <cstdint>

namespace platform {

class clock {
public:
    std::uint32_t millisecs() const;

    void set_manual(bool on) { manual_ = on; }
    bool manual() const { return manual_; }
    void set(std::uint32_t ms) { now_ = ms; }
    void advance(std::uint32_t ms) { now_ += ms; }

private:
    bool manual_ = false;
    std::uint32_t now_ = 0;
};

}  // namespace platform
