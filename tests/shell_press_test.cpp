// A click whose press and release both come between two frames (a touchpad
// tap, a remote desktop, a fast finger) acts in every kind exactly as a
// press held through one frame, and a discard forgets it like any press.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "microgames/copia.h"
#include "microgames/explota.h"
#include "microgames/invertido.h"
#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

enum class press { none, held_one_frame, instant };

// What a player sees and hears of the live window over some frames.
struct trace {
    std::vector<std::uint64_t> windows;  // a hash of the window's pixels
    std::vector<int> voices;
    std::string output;

    bool operator==(const trace&) const = default;
};

std::uint64_t window_hash(headless_game& game) {
    const platform::pixmap screen = game.screen();
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 160; y < 400; ++y)
        for (int x = 160; x < 480; ++x) hash = (hash ^ rgb(screen.read(x, y))) * 1099511628211ull;
    return hash;
}

// Where a press acts: the window's centre, or one of the actors in the
// kinds that answer only presses on them. The window stands at (160, 160).
void point_where_a_press_acts(headless_game& game) {
    const auto on = [&](int x, int y) { game.move(161 + 2 * x, 161 + 2 * y); };
    if (const auto j = live<tcopia>())
        on(j->cx[0][0], j->cy[0][0]);
    else if (const auto j = live<tinvertido>())
        on(j->arana[0][0].x, j->arana[0][0].y);
    else if (const auto j = live<texplota>())
        on(j->burbuja[0].x, j->burbuja[0].y);
    else
        game.move(320, 280);
}

// One press in the fifth frame of play (or, with
// after_discard, just before the frame that replaces a decided microgame),
// then 40 frames more. Sounds are held so that every start stays counted.
trace play(int kind, press how, bool after_discard) {
    headless_game game(0, platform::mixer::output::held);
    game.pin_kind(kind);
    game.to_play();
    game.step(4);
    point_where_a_press_acts(game);
    if (after_discard) decide_live(aim::win);
    if (how != press::none) game.press();
    if (how == press::instant) game.release();
    trace seen;
    for (int frame = 0; frame < 40; ++frame) {
        game.step();
        game.release();
        seen.windows.push_back(window_hash(game));
        seen.voices.push_back(game.host().audio.voices_playing());
    }
    seen.output = game.output();
    return seen;
}

class instant_click : public ::testing::TestWithParam<int> {};

TEST_P(instant_click, acts_as_a_press_held_through_one_frame) {
    const int kind = GetParam();
    const trace held = play(kind, press::held_one_frame, false);
    EXPECT_EQ(play(kind, press::instant, false), held);
    EXPECT_NE(play(kind, press::none, false), held) << "the press must do something in kind " << kind;
}

TEST_P(instant_click, made_as_a_new_microgame_comes_does_nothing) {
    const int kind = GetParam();
    EXPECT_EQ(play(kind, press::instant, true), play(kind, press::none, true));
}

INSTANTIATE_TEST_SUITE_P(every_kind, instant_click, ::testing::Range(1, tjuego::numeroJuegos + 1));

}  // namespace
