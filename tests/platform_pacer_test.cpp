// Sixty frames a second whatever the display refreshes at, on a simulated
// clock: a present asked to wait for the display blocks to its next
// refresh, and the pacer waits after it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pacer.h"

namespace {

constexpr std::uint64_t second = 1'000'000;  // simulated ticks: microseconds

struct simulated_display {
    double refresh_hz;
    std::uint64_t now = 1234;  // not in step with the refresh

    platform::pacer_clock clock() {
        return {second, [this] { return now; }, [this](std::uint64_t ticks) { now += ticks; }};
    }

    void present(bool vsync) {
        now += 2000;  // the frame's own work
        if (!vsync) return;
        const auto period = std::uint64_t(double(second) / refresh_hz);
        now = (now / period + 1) * period;
    }
};

// Frames shown in ten seconds, after one second to settle, on a display
// that refreshes at refresh_hz and says it does at reported_hz.
int frames_in_ten_seconds(double refresh_hz, int reported_hz) {
    simulated_display screen{refresh_hz};
    const bool vsync = platform::vsync_suits(reported_hz);
    platform::frame_pacer pacer(screen.clock());
    const auto run_until = [&](std::uint64_t end) {
        int frames = 0;
        for (; screen.now < end; ++frames) {
            screen.present(vsync);
            pacer.wait();
        }
        return frames;
    };
    run_until(screen.now + second);
    return run_until(screen.now + 10 * second);
}

TEST(pacer, holds_sixty_frames_a_second_at_any_refresh_rate) {
    const struct {
        double refresh_hz;
        int reported_hz;
    } displays[] = {{50, 50}, {59.94, 59}, {60, 60}, {75, 75}, {120, 120}, {144, 144}, {50, 0}, {144, 0}};
    for (const auto& d : displays) {
        const int frames = frames_in_ten_seconds(d.refresh_hz, d.reported_hz);
        EXPECT_GE(frames, 599) << d.refresh_hz << " Hz";
        EXPECT_LE(frames, 601) << d.refresh_hz << " Hz";
    }
}

TEST(pacer, presents_in_step_only_with_a_sixty_hertz_display) {
    EXPECT_FALSE(platform::vsync_suits(50));
    EXPECT_TRUE(platform::vsync_suits(60));
    EXPECT_FALSE(platform::vsync_suits(75));
    EXPECT_FALSE(platform::vsync_suits(0)) << "an unknown rate is not trusted";
}

TEST(pacer, a_stall_costs_the_frames_it_took_and_no_burst_after_it) {
    simulated_display screen{0};
    platform::frame_pacer pacer(screen.clock());
    for (int i = 0; i < 10; ++i) {
        screen.present(false);
        pacer.wait();
    }
    screen.now += second / 2;  // half a second without a frame
    const std::uint64_t after_stall = screen.now;
    int frames = 0;
    while (screen.now < after_stall + second) {
        screen.present(false);
        pacer.wait();
        ++frames;
    }
    EXPECT_LE(frames, 61) << "late frames are not rushed out";
    EXPECT_GE(frames, 59);
}

}  // namespace
