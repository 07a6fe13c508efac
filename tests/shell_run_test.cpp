// The run: countdown, verdicts, flash, the drifting window and the play
// screen, driven frame by frame through the real start-up and screens.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "microgames/dispara.h"
#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

class run : public ::testing::Test {
protected:
    // The run is tested through shoot-the-aliens, whose verdicts a test
    // can set up for a chosen frame.
    void SetUp() override {
        game.pin_kind(1);
        game.to_play();
    }

    // Decides the live microgame in the coming frame.
    void verdict(aim goal) {
        // Only the outcome is arranged here; the step runs the frame in which the verdict lands.
        // The decided microgame is still live when this returns, and its replacement appears only
        // after one more step, which is why callers step again.
        goal == aim::win ? arrange_win() : arrange_loss();
        game.step();
    }

    // Samples a corner pixel outside the window, whose outline spans (160, 160) to (479, 399), so
    // it shows only the background that the verdict flash tints.
    std::uint32_t background() { return rgb(game.pixel(5, 470)); }

    headless_game game;
};

// Thirty-nine full seconds take the clock from 40 to 1 while play goes on. The fortieth second
// then ends play: the state is game over, its lock-out is 120 frames and the microgame list is
// emptied.
TEST_F(run, the_clock_runs_out_at_the_fortieth_tick) {
    EXPECT_EQ(tjuego::segundos, 40);
    for (int tick = 1; tick <= 39; ++tick) {
        game.advance(1000);
        game.step();
        ASSERT_EQ(tjuego::segundos, 40 - tick);
        ASSERT_EQ(estadoJuego, pantalla::juego) << "tick " << tick;
    }
    // The 999 ms here and the 1 ms below add up across the five frames between them. A tick fires
    // only once 1000 ms have passed since the last one, however many frames that takes.
    game.advance(999);
    game.step(5);
    EXPECT_EQ(tjuego::segundos, 1) << "999 ms is not a second";
    game.advance(1);
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::gameover);
    EXPECT_EQ(_contador, 120);
    EXPECT_TRUE(tjuego::lista_juegos.empty());
}

// Sixty seconds in a single frame still yield one tick, and the next second is measured from that
// tick. So 999 ms afterwards leaves the clock at 39.
TEST_F(run, a_pause_of_any_length_costs_one_second) {
    game.advance(60000);
    game.step();
    EXPECT_EQ(tjuego::segundos, 39);
    game.advance(999);
    game.step();
    EXPECT_EQ(tjuego::segundos, 39) << "the next second counts from the tick";
}

// A win adds a point and 2 seconds, and a loss takes 1 second and leaves the score alone: 40 goes
// to 42, 41, 40, 42. Colours trace the fade. The win sets green to 200. The replacement fades it
// to 190. The loss frame fades it to 181 (0xb5) and sets red to 200. In the last win frame, red
// has faded 200, 190, 181 (0xb5) and green is set back to 200.
TEST_F(run, verdicts_change_score_seconds_flash_and_write_their_lines) {
    struct expected {
        aim goal;
        int puntos;
        int segundos;
        std::uint32_t background;  // in the verdict's frame
    };
    // Each verdict sets its colour to 200 after the frame's fade of both;
    // the replacement frame between verdicts fades once more.
    const expected steps[] = {
        {aim::win, 1, 42, 0x00c800},
        {aim::lose, 1, 41, 0xc8b500},
        {aim::lose, 1, 40, 0xc8a400},
        {aim::win, 2, 42, 0xb5c800},
    };
    std::string lines;
    for (const auto& s : steps) {
        verdict(s.goal);
        lines += s.goal == aim::win ? "BIEN\r\n" : "MAL\r\n";
        EXPECT_EQ(tjuego::puntos, s.puntos);
        EXPECT_EQ(tjuego::segundos, s.segundos);
        EXPECT_EQ(background(), s.background);
        EXPECT_EQ(game.output(), lines);
        game.step();  // the replacement
    }
}

// The table's values match losing 5% each frame and rounding up: 190 × 0.95 = 180.5 becomes 181,
// and 38 × 0.95 = 36.1 becomes 37.
TEST_F(run, the_flash_fades_to_19_and_stays) {
    const int fade[] = {200, 190, 181, 172, 164, 156, 149, 142, 135, 129, 123, 117, 112, 107, 102, 97, 93, 89, 85, 81,
                        77,  74,  71,  68,  65,  62,  59,  57,  55,  53,  51,  49,  47,  45,  43,  41,  39, 38, 37};
    verdict(aim::win);
    std::vector<int> greens;
    for (int frame = 0; frame < 80; ++frame) {
        greens.push_back(int((background() >> 8) & 0xff));
        game.step();
    }
    for (std::size_t i = 0; i < std::size(fade); ++i) EXPECT_EQ(greens[i], fade[i]) << "frame " << i;
    for (std::size_t i = std::size(fade); i < greens.size(); ++i)
        EXPECT_EQ(greens[i], std::max(19, 37 - int(i - std::size(fade)) - 1)) << "frame " << i;
    EXPECT_EQ(greens[56], 19);
    EXPECT_EQ(greens[55], 20);
}

// The win's 2 seconds are added before the tick takes 1, so 1 + 2 − 1 = 2 and play goes on. If the
// tick came first, the clock would hit 0 and the run would end.
TEST_F(run, a_verdict_in_the_frame_of_a_tick_counts_before_it) {
    tjuego::segundos = 1;
    arrange_win();
    game.advance(1000);
    game.step();
    EXPECT_EQ(tjuego::segundos, 2);
    EXPECT_EQ(estadoJuego, pantalla::juego);
}

// Reaching zero or going below it through losses does not end play. Game over is decided only when
// a tick arrives, as the final advance shows.
TEST_F(run, losses_below_zero_play_on_until_the_tick) {
    for (int i = 0; i < 3; ++i) {
        tjuego::segundos = 1;
        verdict(aim::lose);
        EXPECT_EQ(tjuego::segundos, 0);
        game.step();
        EXPECT_EQ(estadoJuego, pantalla::juego);
    }
    tjuego::segundos = -5;
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::juego);
    game.advance(1000);
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::gameover);
}

// The replacement inherits the old window's corner truncated to whole pixels: 123.875 becomes 123
// and 200.25 becomes 200. The 83-to-86 step shows that its first regular update comes only in the
// following frame.
TEST_F(run, the_replacement_takes_the_old_place_and_waits_for_the_next_frame) {
    const auto old = live_dispara();
    old->offsetx = 123.875f;
    old->offsety = 200.25f;
    verdict(aim::win);
    game.step();
    const auto fresh = live_dispara();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(tjuego::lista_juegos.size(), 1u);
    EXPECT_EQ(fresh->offsetx, 123.0f);
    EXPECT_EQ(fresh->offsety, 200.0f);
    // Only the factory's own update has run: the pass did not visit it.
    EXPECT_EQ(fresh->nave.x, 83);
    game.step();
    EXPECT_EQ(fresh->nave.x, 86);
}

// The counter starts at 2 because the microgame made by SetUp is the first. Only the 11th and 20th
// makes raise the drift, by 0.125 in x and 0.25 in y.
TEST_F(run, speed_steps_come_with_the_11th_and_20th_microgames_and_corners_truncate) {
    int fractional_corners = 0;
    for (int made = 2; made <= 21; ++made) {
        // A few frames of drift, then the verdict: seven moves of 0.125
        // leave the corner between pixels.
        game.step(6);
        verdict(aim::win);
        const auto old = live_dispara();
        const float rx = tjuego::rx;
        const float ry = tjuego::ry;
        // This counts how many times a corner was actually fractional, so that the truncation
        // checks below are known to have exercised a real fraction.
        if (old->offsetx != std::trunc(old->offsetx) || old->offsety != std::trunc(old->offsety)) ++fractional_corners;
        game.step();
        const auto fresh = live_dispara();
        ASSERT_NE(fresh, old);
        const bool step = made == 11 || made == 20;
        EXPECT_EQ(tjuego::rx - rx, step ? 0.125f : 0.0f) << "microgame " << made;
        EXPECT_EQ(tjuego::ry - ry, step ? 0.25f : 0.0f) << "microgame " << made;
        EXPECT_EQ(fresh->offsetx, std::trunc(old->offsetx)) << "microgame " << made;
        EXPECT_EQ(fresh->offsety, std::trunc(old->offsety)) << "microgame " << made;
        if (made <= 10) {
            // Before the first speed step the drift is still zero, so the window has not left its
            // starting x of 160.
            EXPECT_EQ(fresh->offsetx, 160.0f);
        }
    }
    EXPECT_GT(fractional_corners, 0);
}

// The kinds rotate 1 to 10 and wrap back to 1: fourteen decisions from 2 leave 6 next. Escape goes
// to the menu; 120 lock-out frames pass, then a click; the instructions do the same, then a click.
// The new run takes kind 6, so the rotation carries on, but drift, speed steps and the corner
// (160, 160) start over.
TEST_F(run, a_new_run_restarts_the_drift_and_the_steps_but_not_the_rotation) {
    game.pin_kind(0);
    tjuego::siguienteJuego = 2;
    std::vector<int> kinds;
    for (int i = 0; i < 14; ++i) {
        kinds.push_back(tjuego::siguienteJuego);
        decide_live(aim::win);
        game.step();
    }
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5}));
    EXPECT_NE(tjuego::rx, 0.0f);
    const int next = tjuego::siguienteJuego;
    EXPECT_EQ(next, 6);
    game.escape();
    game.step(121);
    game.click();
    game.step(121);
    game.click();
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::juego);
    EXPECT_EQ(tjuego::siguienteJuego, next + 1);
    EXPECT_EQ(tjuego::rx, 0.0f);
    EXPECT_EQ(tjuego::ry, 0.0f);
    EXPECT_EQ(tjuego::contador, 0);
    EXPECT_EQ(tjuego::lista_juegos.front()->offsetx, 160.0f);
    EXPECT_EQ(tjuego::lista_juegos.front()->offsety, 160.0f);
}

// One starting corner and drift per case, with whether each drift component must reverse in the
// first frame.
struct band_case {
    const char* name;
    float x, y, rx, ry;
    bool flips_x, flips_y;
};

std::ostream& operator<<(std::ostream& out, const band_case& c) { return out << c.name; }

// Reuses the run fixture, so every case starts in play with a live shoot-the-aliens microgame.
class band : public run, public ::testing::WithParamInterface<band_case> {};

// The band is x 0 to 320 and y 100 to 240, as the checks below state. A component reverses only
// when the corner is on or past an edge and the drift points further out. So at x −0.125 moving
// right, the drift keeps its sign and the window walks back in.
TEST_P(band, a_drift_turns_only_when_it_points_out_of_the_band) {
    const band_case c = GetParam();
    const auto juego = live_dispara();
    juego->offsetx = c.x;
    juego->offsety = c.y;
    tjuego::rx = c.rx;
    tjuego::ry = c.ry;
    game.step();
    EXPECT_EQ(tjuego::rx, c.flips_x ? -c.rx : c.rx) << c.name;
    EXPECT_EQ(tjuego::ry, c.flips_y ? -c.ry : c.ry) << c.name;
    game.step(12);
    EXPECT_GE(juego->offsetx, 0.0f) << c.name;
    EXPECT_LE(juego->offsetx, 320.0f) << c.name;
    EXPECT_GE(juego->offsety, 100.0f) << c.name;
    EXPECT_LE(juego->offsety, 240.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    edges, band,
    ::testing::Values(band_case{"left, going left", 0.0f, 160.0f, -0.125f, 0.0f, true, false},
                      band_case{"left, coming back", -0.125f, 160.0f, 0.125f, 0.0f, false, false},
                      band_case{"right, going right", 320.0f, 160.0f, 0.125f, 0.0f, true, false},
                      band_case{"top, going up", 200.0f, 100.0f, 0.0f, -0.25f, false, true},
                      band_case{"above the top, coming back", 200.0f, 99.0f, 0.0f, 0.25f, false, false},
                      band_case{"bottom, going down", 200.0f, 240.0f, 0.0f, 0.25f, false, true}));

TEST_F(run, a_window_decided_above_the_top_comes_back_into_the_band) {
    // Won in the frame in which the window overshoots the top to 99.75.
    const auto juego = live_dispara();
    // At 100 with ry −0.25, the verdict frame carries the window out to 99.75 and turns the drift
    // downward.
    juego->offsety = 100.0f;
    tjuego::ry = -0.25f;
    verdict(aim::win);
    ASSERT_EQ(juego->offsety, 99.75f);
    ASSERT_EQ(tjuego::ry, 0.25f);
    game.step();
    const auto next = live_dispara();
    // Truncating 99.75 puts the replacement at 99, a full pixel above the band. Four frames at
    // 0.25 bring it back to 100.
    ASSERT_EQ(next->offsety, 99.0f);
    game.step(4);
    EXPECT_EQ(next->offsety, 100.0f);
    game.step(200);
    EXPECT_GE(next->offsety, 100.0f);
    // The extra 0.25 allows one drift step past the bottom edge before the drift turns.
    EXPECT_LE(next->offsety, 240.25f);
}

TEST_F(run, the_window_always_comes_back_into_the_band_as_the_drift_grows) {
    int outside_for = 0;
    int longest_outside = 0;
    float fastest = 0.0f;
    // There are 150 microgames of 12 drift frames each, then a verdict (every third a loss) and a
    // replacement frame. This lets the drift grow through many speed steps while the outside
    // streak is tracked.
    for (int made = 0; made < 150; ++made) {
        for (int f = 0; f < 12; ++f) {
            const auto juego = live_dispara();
            fastest = std::max(fastest, std::abs(tjuego::rx) + std::abs(tjuego::ry));
            // outside_for counts consecutive frames outside the band and resets to 0 on any frame
            // inside.
            const bool out = juego->offsetx < 0 || juego->offsetx > 320 || juego->offsety < 100 || juego->offsety > 240;
            outside_for = out ? outside_for + 1 : 0;
            longest_outside = std::max(longest_outside, outside_for);
            game.step();
        }
        verdict(made % 3 == 0 ? aim::lose : aim::win);
        game.step();
    }
    EXPECT_GE(fastest, 1.0f) << "the drift should have grown";
    // At worst a corner truncated a pixel above the top, coming back at
    // the slowest drift, 0.25 a frame.
    EXPECT_LE(longest_outside, 5);
}

// The Escape frame still updates the live microgame (83 to 86) before play ends. It lands on the
// menu with its 120-frame lock-out and an empty list, and the music keeps playing.
TEST_F(run, escape_ends_play_after_the_frame_of_the_live_microgame) {
    const auto juego = live_dispara();
    game.escape();
    game.step();
    EXPECT_EQ(juego->nave.x, 86) << "updated in the frame of the Escape";
    EXPECT_EQ(estadoJuego, pantalla::menu);
    EXPECT_EQ(_contador, 120);
    EXPECT_TRUE(tjuego::lista_juegos.empty());
    EXPECT_TRUE(canal_musica.playing());
}

// When the last tick and Escape share a frame, game over takes precedence over the menu.
TEST_F(run, escape_and_the_last_tick_in_one_frame_end_in_game_over) {
    tjuego::segundos = 1;
    game.escape();
    game.advance(1000);
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::gameover);
    EXPECT_TRUE(tjuego::lista_juegos.empty());
}

// A verdict in the Escape frame is still scored and written before play ends.
TEST_F(run, a_verdict_in_the_frame_of_the_escape_counts) {
    arrange_win();
    game.escape();
    game.step();
    EXPECT_EQ(tjuego::puntos, 1);
    EXPECT_EQ(game.output(), "BIEN\r\n");
    EXPECT_EQ(estadoJuego, pantalla::menu);
}

// At 40 seconds the tens digit 4 is drawn at x 540 and the units digit 0 at x 604; the score 7 is
// drawn at x 40. The outline points below sit on all four edges of the window, and the black
// points lie one pixel outside it.
TEST_F(run, the_play_screen_shows_seconds_score_window_and_pointer) {
    tjuego::puntos = 7;
    game.move(600, 440);
    game.step();
    const auto screen = game.screen();
    EXPECT_EQ(picture_mismatches(screen, digit_cell(game.host(), 4), 540, 50, 16), 0);
    EXPECT_EQ(picture_mismatches(screen, digit_cell(game.host(), 0), 604, 50, 16), 0);
    EXPECT_EQ(picture_mismatches(screen, digit_cell(game.host(), 7), 40, 50, 16), 0);
    // The window at (160, 160), its canvas at scale 2 with a white outline.
    for (const auto& [x, y] : {std::pair{160, 160}, std::pair{161, 161}, std::pair{479, 399}, std::pair{478, 160},
                               std::pair{160, 398}, std::pair{300, 161}, std::pair{479, 300}}) {
        EXPECT_EQ(rgb(screen.read(x, y)), 0xffffffu) << x << "," << y;
    }
    EXPECT_EQ(rgb(screen.read(162, 300)), 0x323232u) << "the canvas's grey";
    for (const auto& [x, y] : {std::pair{159, 300}, std::pair{480, 300}, std::pair{300, 159}, std::pair{300, 400}})
        EXPECT_EQ(rgb(screen.read(x, y)), 0u) << x << "," << y;
    EXPECT_EQ(picture_mismatches(screen, built_in_picture(game.host(), "interfaz/puntero.png"), 600, 440, 8), 0);
    EXPECT_NE(rgb(screen.read(600, 440)), 0u) << "the X's centre";
}

// At −5 only the 5 is drawn, in the units place at x 604. The sampled grid over x 516 to 563 shows
// no minus sign and no tens digit.
TEST_F(run, negative_seconds_show_without_the_minus_one_place_right) {
    tjuego::segundos = -5;
    game.move(600, 440);
    game.step();
    const auto screen = game.screen();
    EXPECT_EQ(picture_mismatches(screen, digit_cell(game.host(), 5), 604, 50, 16), 0);
    for (int x = 516; x < 564; x += 4)
        for (int y = 10; y < 90; y += 4) ASSERT_EQ(rgb(screen.read(x, y)), 0u) << x << "," << y;
}

}  // namespace
