#pragma once
// Sixty frames a second on any display. Presenting in step with the
// display's refresh gives that rate only on a 60 Hz display; everywhere
// else the pacer holds it by waiting after each present.
#include <cstdint>
#include <functional>

namespace platform {

// Where the pacer reads the time and how it waits: the system's
// high-resolution counter, or a test's own.
struct pacer_clock {
    std::uint64_t frequency;  // ticks a second
    std::function<std::uint64_t()> now;
    std::function<void(std::uint64_t ticks)> sleep;  // about that long
};

pacer_clock system_pacer_clock();

// Whether to present in step with a display of this refresh rate (0 when
// unknown): only where that makes 60 frames a second by itself.
bool vsync_suits(int refresh_hz);

// Holds 60 frames a second against absolute deadlines, so the rate stays
// exact however the waits round; a present that already waits for a
// 60 Hz display makes the waits short or nil.
class frame_pacer {
public:
    explicit frame_pacer(pacer_clock clock);
    // Called once a frame, after the present.
    void wait();

private:
    pacer_clock clock_;
    std::uint64_t base_;
    std::uint64_t frames_ = 0;
};

}  // namespace platform
