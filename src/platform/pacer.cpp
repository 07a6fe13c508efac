#include "platform/pacer.h"

#include <SDL.h>

namespace platform {

pacer_clock system_pacer_clock() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    return {frequency, [] { return std::uint64_t{SDL_GetPerformanceCounter()}; },
            [frequency](std::uint64_t ticks) {
                // Whole milliseconds; the caller looks at the counter again.
                SDL_Delay(static_cast<Uint32>(ticks * 1000 / frequency));
            }};
}

bool vsync_suits(int refresh_hz) { return refresh_hz >= 59 && refresh_hz <= 61; }

frame_pacer::frame_pacer(pacer_clock clock) : clock_(std::move(clock)), base_(clock_.now()) {}

void frame_pacer::wait() {
    ++frames_;
    const std::uint64_t frame = clock_.frequency / 60;
    const std::uint64_t deadline = base_ + frames_ * clock_.frequency / 60;
    std::uint64_t now = clock_.now();
    // More than a frame late (a slow frame, a stall): count again from now
    // rather than rushing frames out to catch up.
    if (now > deadline + frame) {
        base_ = now;
        frames_ = 0;
        return;
    }
    while (now < deadline) {
        clock_.sleep(deadline - now);
        now = clock_.now();
    }
}

}  // namespace platform
