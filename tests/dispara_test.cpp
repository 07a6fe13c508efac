// Shoot the aliens, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "microgames/dispara.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

struct alien_place {
    int x;
    int y;
};

class dispara : public ::testing::Test {
protected:
    // No microgame is chosen here, so the run's first microgame is dispara. The pointer moves to
    // canvas (80, 60), inside the window, so game.tap presses there.
    void SetUp() override {
        game.to_play();
        juego = live_dispara();
        ASSERT_NE(juego, nullptr);
        game.move(320, 280);
    }

    // Replaces the row of aliens with live ones at these places.
    void set_row(const std::vector<alien_place>& places) {
        // Each alien goes in live (estado 1) with the alien picture, and nmarcianos is kept equal
        // to the row's size.
        juego->marciano.clear();
        for (const auto& p : places) juego->marciano.push_back({p.x, p.y, img_dispara[2], 1});
        juego->nmarcianos = int(places.size());
    }

    // Where the ship will fire from in the coming frame.
    int next_ship_x() const { return juego->nave.x + juego->nave.vel; }

    headless_game game;
    std::shared_ptr<tdispara> juego;
};

TEST_F(dispara, creation_deals_row_and_shots_from_the_reseeded_dice) {
    // creaJuego reseeds from the clock; crea draws the count first, then
    // one row offset per alien in index order.
    const int columns[6][5] = {{}, {}, {20, 100}, {20, 73, 126}, {20, 60, 100, 140}, {20, 52, 84, 116, 148}};
    bool seen[6] = {};
    for (std::uint32_t now = 0; now < 40; ++now) {
        game.host().dice.seed(now);
        const auto made = tdispara::crea(img_dispara, 200, 180);
        platform::random dice;
        dice.seed(now);
        const int n = dice.between(2, 5);
        ASSERT_EQ(made->nmarcianos, n);
        EXPECT_EQ(made->balas, 2 * n);
        seen[n] = true;
        for (int i = 0; i < n; ++i) {
            const auto& m = made->marciano[std::size_t(i)];
            EXPECT_EQ(m.x, columns[n][i]) << "alien " << i << " of " << n;
            EXPECT_EQ(m.y, 60 + 10 * dice.between(-1, 1)) << "alien " << i << " of " << n;
            EXPECT_EQ(m.estado, 1);
        }
        EXPECT_EQ(made->nave.x, 80);
        EXPECT_EQ(made->nave.y, 110);
        EXPECT_EQ(made->nave.vel, 3);
        EXPECT_EQ(made->laser.estado, 0);
        EXPECT_EQ(made->laser.y, -100);
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        EXPECT_EQ(made->click, 1);
    }
    for (int n = 2; n <= 5; ++n) EXPECT_TRUE(seen[n]) << n << " aliens never dealt";
}

TEST_F(dispara, ship_patrols_between_8_and_152_in_96_frames) {
    // The factory's own update already moved it once.
    EXPECT_EQ(juego->nave.x, 83);
    std::vector<int> xs;
    for (int f = 0; f < 192; ++f) {
        game.step();
        xs.push_back(juego->nave.x);
        // Every position stays 2 more than a multiple of 3, so the steps of 3 land exactly on the
        // ends 8 and 152.
        ASSERT_EQ((xs.back() - 2) % 3, 0) << "frame " << f + 1;
    }
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 8);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 152);
    // The turn comes at 152, reached after 23 steps from 83. A full trip is 2 * (152 - 8) / 3 = 96
    // frames, which the loop below checks as the period.
    EXPECT_EQ(xs[22], 152);  // 83 + 3 * 23
    for (std::size_t i = 0; i + 96 < xs.size(); ++i) ASSERT_EQ(xs[i], xs[i + 96]) << "frame " << i + 1;
}

TEST_F(dispara, a_missed_shot_flies_19_frames_and_a_held_press_fires_after_it) {
    // Two aliens 40 units either side of the shot, so it misses both.
    set_row({{next_ship_x() + 40, 60}, {next_ship_x() - 40, 60}});
    juego->balas = 4;
    game.tap();
    EXPECT_EQ(juego->balas, 3);
    // The laser starts at y 104, six above the ship's 110, and climbs 6 each frame: flight frame k
    // is at 104 - 6(k - 1), so frame 18 is at 2.
    EXPECT_EQ(juego->laser.y, 104);
    const int fired_at = juego->laser.x;
    game.step();
    // A new press while the laser flies waits for the laser, held.
    game.press();
    for (int frame = 3; frame <= 18; ++frame) {
        game.step();
        ASSERT_EQ(juego->laser.estado, 1) << "flight frame " << frame;
        ASSERT_EQ(juego->laser.y, 104 - 6 * (frame - 1)) << "flight frame " << frame;
    }
    game.step();
    // On the 19th frame the laser is parked at y -100 and freed, with its x kept and no shot
    // refunded.
    EXPECT_EQ(juego->laser.estado, 0) << "19th frame";
    EXPECT_EQ(juego->laser.y, -100);
    EXPECT_EQ(juego->laser.x, fired_at);
    EXPECT_EQ(juego->balas, 3);
    game.step();
    // The press held since frame 2 fires as soon as the laser is free, so a press made mid-flight
    // waits instead of being lost.
    EXPECT_EQ(juego->laser.estado, 1) << "20th frame";
    EXPECT_EQ(juego->balas, 2);
}

TEST_F(dispara, a_held_button_fires_once) {
    // One alien 40 units off, so the single shot misses and the laser is free again well before 60
    // frames end; a button held that long still fires only once.
    set_row({{next_ship_x() + 40, 60}});
    const int balas = juego->balas;
    game.press();
    for (int f = 0; f < 60; ++f) game.step();
    EXPECT_EQ(juego->balas, balas - 1);
    EXPECT_EQ(juego->laser.estado, 0);
}

TEST(dispara_start, a_button_held_when_the_microgame_is_made_fires_nothing_until_pressed_again) {
    headless_game game;
    // The button is held when the microgame is made; the latch set by crea holds back firing until
    // a frame with the button up clears it and a new press follows.
    game.to_play_holding(320, 280);
    const auto juego = live_dispara();
    ASSERT_NE(juego, nullptr);
    EXPECT_EQ(juego->click, 1);
    const int balas = juego->balas;
    game.step(30);
    EXPECT_EQ(juego->balas, balas);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->balas, balas - 1);
}

TEST_F(dispara, presses_outside_the_window_fire_nothing) {
    const int balas = juego->balas;
    // The window's edge is outside it.
    for (const auto& at : {std::pair{160, 300}, std::pair{480, 300}, std::pair{300, 160}, std::pair{300, 400}, std::pair{100, 100}}) {
        game.move(at.first, at.second);
        game.tap();
        game.step();
        EXPECT_EQ(juego->balas, balas) << "press at " << at.first << "," << at.second;
    }
    // (161, 161) is the first pixel inside the window, and a press there fires.
    game.move(161, 161);
    game.tap();
    EXPECT_EQ(juego->balas, balas - 1);
}

struct hit_case {
    int dx;
    int row;
    int hit_frame;  // frame of flight that destroys the alien; 0 = a miss
};

std::ostream& operator<<(std::ostream& out, const hit_case& c) {
    return out << "dx " << c.dx << ", row " << c.row;
}

class dispara_hits : public dispara, public ::testing::WithParamInterface<hit_case> {};

TEST_P(dispara_hits, hit_window_is_nine_units_and_rows_are_reached_in_order) {
    const hit_case c = GetParam();
    set_row({{next_ship_x() + c.dx, c.row}});
    juego->balas = 2;
    game.tap();
    // Flight frame 1 is the tap frame itself.
    int destroyed_at = juego->marciano[0].estado == 0 ? 1 : 0;
    for (int frame = 2; frame <= 19 && destroyed_at == 0; ++frame) {
        game.step();
        if (juego->marciano[0].estado == 0) destroyed_at = frame;
    }
    // With the laser at 104 - 6(k - 1), row 70 falls at frame 6 (y 74), row 60 at frame 7 (y 68)
    // and row 50 at frame 9 (y 56). An offset of 9 across still hits; 10 misses.
    EXPECT_EQ(destroyed_at, c.hit_frame);
    if (c.hit_frame != 0) {
        // A destroyed alien is moved off to y -100, and the laser is freed.
        EXPECT_EQ(juego->marciano[0].y, -100);
        EXPECT_EQ(juego->laser.estado, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(rows, dispara_hits,
                         ::testing::Values(hit_case{0, 70, 6}, hit_case{0, 60, 7}, hit_case{0, 50, 9},
                                           hit_case{9, 60, 7}, hit_case{-9, 60, 7}, hit_case{10, 60, 0},
                                           hit_case{-10, 60, 0}, hit_case{9, 50, 9}, hit_case{-10, 70, 0}));

TEST_F(dispara, the_win_comes_the_frame_after_the_last_alien_and_a_press_then_still_fires) {
    // A single alien in row 70 under the shot: the hit comes in flight frame 6, which is the tap
    // frame, four steps and one more.
    set_row({{next_ship_x(), 70}});
    juego->balas = 3;
    game.tap();
    game.step(4);
    game.step();  // 6th frame of flight: the hit
    ASSERT_EQ(juego->marciano[0].estado, 0);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.lines("BIEN"), 0);
    // The row was emptied a frame earlier, but the win is declared only now, and this frame's
    // press still fires: balas goes 3, 2, 1.
    game.tap();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(juego->balas, 1) << "the press of the winning frame fires";
    EXPECT_EQ(game.lines("BIEN"), 1);
    EXPECT_EQ(game.lines("MAL"), 0);
    game.step();
    EXPECT_NE(live_dispara(), juego) << "replaced the frame after the verdict";
    EXPECT_EQ(game.lines("BIEN"), 1);
}

struct last_shot_case {
    const char* name;
    int aliens;  // 1: the last shot clears the row; 2: one stays alive
    int dx;      // 0 hits the first alien; 40 misses
    int verdict_frame;
};

std::ostream& operator<<(std::ostream& out, const last_shot_case& c) { return out << c.name; }

class dispara_last_shot : public dispara, public ::testing::WithParamInterface<last_shot_case> {};

TEST_P(dispara_last_shot, the_last_shot_loses_when_it_ends_hit_or_miss) {
    const last_shot_case c = GetParam();
    const int x = next_ship_x();
    if (c.aliens == 1) set_row({{x + c.dx, 70}});
    else set_row({{x + c.dx, 70}, {x + 60 > 150 ? x - 60 : x + 60, 70}});
    juego->balas = 1;
    const int puntos = tjuego::puntos;
    game.tap();
    // With one shot, MAL falls in the frame the shot ends: frame 6 for a hit, even one that clears
    // the row, since the win would come only a frame later; frame 19 for a miss.
    int verdict_at = juego->fin ? 1 : 0;
    for (int frame = 2; frame <= 25 && verdict_at == 0; ++frame) {
        game.step();
        if (juego->fin) verdict_at = frame;
    }
    EXPECT_EQ(verdict_at, c.verdict_frame) << c.name;
    EXPECT_EQ(game.lines("MAL"), 1) << c.name;
    game.step();
    EXPECT_EQ(game.lines("BIEN"), 0) << c.name;
    EXPECT_EQ(game.lines("MAL"), 1) << c.name;
    EXPECT_EQ(tjuego::puntos, puntos) << c.name;
}

INSTANTIATE_TEST_SUITE_P(cases, dispara_last_shot,
                         ::testing::Values(last_shot_case{"clears the row", 1, 0, 6},
                                           last_shot_case{"hits, one left", 2, 0, 6},
                                           last_shot_case{"misses", 1, 40, 19}));

TEST_F(dispara, first_frame_shown_draws_ship_at_83_and_five_aliens_leave_ten_shots_in_two_digits) {
    set_row({{20, 60}, {52, 60}, {84, 60}, {116, 60}, {148, 60}});
    juego->balas = 10;
    // The ship is put back at 80, so the step draws it at 83.
    juego->nave.x = 80;
    juego->nave.vel = 3;
    game.move(600, 450);
    game.step();
    const auto screen = game.screen();
    // The window at (160, 160); one canvas unit is two screen pixels.
    EXPECT_EQ(picture_mismatches(screen, built_in_picture(game.host(), "dispara/nave.png"), 160 + 2 * 83, 160 + 2 * 110, 8), 0);
    const auto digits = built_in_picture(game.host(), "interfaz/numeros.png");
    platform::pixmap one(3, 5), zero(3, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Each digit is a 3x5 cell at column 3d of the numbers strip. Ten shots are drawn as 1
            // at x 10 and 0 at x 26.
            one.write(x, y, digits.read(3 + x, y));
            zero.write(x, y, digits.read(x, y));
        }
    }
    EXPECT_EQ(picture_mismatches(screen, one, 160 + 2 * 10, 160 + 2 * 15, 8), 0);
    EXPECT_EQ(picture_mismatches(screen, zero, 160 + 2 * 26, 160 + 2 * 15, 8), 0);
}

TEST_F(dispara, aliens_tremble_then_the_instruction_shakes_with_the_dice_in_that_order) {
    // The run's first microgame was seeded with the clock, still at 0. Its
    // crea drew the count and the row; each renderiza draws one tremble per
    // alien, then the instruction's vertical and horizontal shake.
    platform::random dice;
    dice.seed(0);
    const int n = dice.between(2, 5);
    ASSERT_EQ(n, juego->nmarcianos);
    // The draws replayed here are n row offsets from crea, then the creation frame's n trembles
    // and its two shakes.
    for (int i = 0; i < n + n + 2; ++i) dice.between(-1, 1);
    game.move(600, 450);
    for (int frame = 1; frame <= 3; ++frame) {
        game.step();
        const auto screen = game.screen();
        const auto alien = built_in_picture(game.host(), "dispara/marciano.png");
        for (const auto& m : juego->marciano) {
            const int r = dice.between(-1, 1);
            // Each alien is drawn at its row plus its tremble for that frame.
            EXPECT_EQ(picture_mismatches(screen, alien, 160 + 2 * m.x, 160 + 2 * (m.y + r), 8), 0)
                << "frame " << frame << ", alien at x " << m.x;
        }
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        EXPECT_EQ(picture_mismatches(screen, built_in_picture(game.host(), "dispara/texto.png"), 160 + 2 * (80 + h),
                                     160 + 2 * (15 + v), 8),
                  0)
            << "frame " << frame;
    }
}

}  // namespace
