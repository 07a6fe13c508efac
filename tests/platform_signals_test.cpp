// SIGINT and SIGTERM end the game by their own default actions: at once
// when no full-screen mode is up, and otherwise at the next event pump,
// once the mode is undone. Each case runs in a death-test child.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/system.h"
#include "support/headless_settings.h"

namespace {

enum class screen { none, window, full };

struct stop_case {
    const char* name;
    int signal;
    screen shown;
};


// Tells on standard error when the window is hidden and how it was shown then.
int tell_hiding(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
        const Uint32 flags = SDL_GetWindowFlags(SDL_GetWindowFromID(event->window.windowID));
        std::fprintf(stderr, "hidden %s\n", flags & SDL_WINDOW_FULLSCREEN ? "in full screen" : "out of full screen");
    }
    return 0;
}

// Exits with status 0 if the signal let it live past the point where the
// game would end by it.
void signal_then_pump(const stop_case& c) {
    platform::system host{headless_settings()};
    if (c.shown != screen::none) host.open_display(c.shown == screen::full);
    SDL_AddEventWatch(tell_hiding, nullptr);
    std::raise(c.signal);
    std::fprintf(stderr, "lives on\n");
    if (c.shown == screen::full) host.pump_events();
    std::exit(0);
}

TEST(stop_signals, end_the_game_at_once_or_after_undoing_the_full_screen_mode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const stop_case cases[] = {
        {"SIGINT before the display opens", SIGINT, screen::none},
        {"SIGTERM before the display opens", SIGTERM, screen::none},
        {"SIGINT in a window", SIGINT, screen::window},
        {"SIGTERM in a window", SIGTERM, screen::window},
        {"SIGINT in full screen", SIGINT, screen::full},
        {"SIGTERM in full screen", SIGTERM, screen::full},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(signal_then_pump(c), testing::KilledBySignal(c.signal),
                    c.shown == screen::full ? "lives on\nhidden out of full screen\n" : "");
    }
}

}  // namespace
