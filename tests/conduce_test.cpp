// Drive a lap, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <string>

#include "microgames/conduce.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "support/headless_game.h"

namespace {

// A picture turned a quarter turn clockwise, the given number of times.
platform::pixmap turned(const platform::pixmap& p, int quarters) {
    // Each call turns one quarter and swaps width and height: the pixel at (x, y) moves to (height
    // - 1 - y, x). Recursion stops when the remaining count is a multiple of 4. For example, 2
    // quarters make two calls and then return.
    if (quarters % 4 == 0) return p;
    platform::pixmap q(p.height(), p.width());
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) q.write(p.height() - 1 - y, x, p.read(x, y));
    return turned(q, quarters - 1);
}

// Quarter turns clockwise that show the right-facing car with a heading.
int quarters_for(int ang) { return (ang + 2) % 4; }

class conduce : public ::testing::Test {
protected:
    void SetUp() override {
        // Selects this microgame as the one the run starts.
        tjuego::siguienteJuego = 3;
        game.to_play();
        juego = live<tconduce>();
        ASSERT_NE(juego, nullptr);
        // Inside the window, away from where the pointer X would cover it.
        game.move(300, 250);
    }

    // Steps with the button up until the car's coordinate reaches the
    // value; answers the frames run.
    int drive_until(const int& coordinate, int value) {
        // The coordinate is taken by reference, so the loop watches the live car's field. Equality
        // is exact and the car moves 2 a frame, so a target of the wrong parity runs until a
        // verdict or the 500-frame cap.
        int frames = 0;
        while (coordinate != value && juego->fin == 0 && frames < 500) {
            game.step();
            ++frames;
        }
        return frames;
    }

    // Voices are counted: the held output keeps every started sound among
    // them, however slowly the frames run.
    int voices() { return game.host().audio.voices_playing(); }

    // With held output, every voice started stays counted, so voice deltas show which sounds
    // began.
    headless_game game{0, platform::mixer::output::held};
    std::shared_ptr<tconduce> juego;
};

TEST_F(conduce, creation_draws_only_the_mirroring_and_sets_the_car_on_the_start_cell) {
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        game.host().dice.seed(seed);
        const auto made = tconduce::crea(img_conduce, 200, 180);
        platform::random dice;
        dice.seed(seed);
        // For each seed, the mirroring must be the first draw between(0, 3), and the host's next
        // draw must match the reference's second draw.
        EXPECT_EQ(made->direccion, dice.between(0, 3)) << "seed " << seed;
        EXPECT_EQ(game.host().dice.between(-1000, 1000), dice.between(-1000, 1000)) << "one draw only, seed " << seed;
    }
    const auto made = tconduce::crea(img_conduce, 200, 180);
    EXPECT_EQ(made->offsetx, 200.0f);
    EXPECT_EQ(made->offsety, 180.0f);
    EXPECT_EQ(made->textoy, 60);
    EXPECT_EQ(made->texto, img_conduce[2]);
    EXPECT_EQ(made->fondo, img_conduce[0]);
    EXPECT_EQ(made->coche.img, img_conduce[1]);
    EXPECT_EQ(made->click, 1);
    EXPECT_EQ(made->coche.x, 80);
    EXPECT_EQ(made->coche.y, 100);
    EXPECT_EQ(made->coche.ang, 0);
    EXPECT_EQ(made->coche.vel, 0);
    EXPECT_EQ(made->coche.meta, 0);
    EXPECT_FALSE(made->coche.snd_motor.playing());
    EXPECT_EQ(made->mascara.pixels(), built_in_picture(game.host(), "conduce/mascara.png").pixels());
}

TEST_F(conduce, the_car_stands_until_a_press_and_the_starting_press_moves_it_left_without_a_skid) {
    game.step(40);
    EXPECT_EQ(juego->coche.x, 80);
    EXPECT_EQ(juego->coche.y, 100);
    EXPECT_EQ(juego->fin, 0);
    const int before = voices();
    // The tap is the first press: it sets speed 2 and starts the motor voice in the same frame.
    game.tap();
    EXPECT_EQ(juego->coche.vel, 2);
    EXPECT_EQ(juego->coche.ang, 0) << "the starting press does not turn";
    EXPECT_EQ(juego->coche.x, 78) << "the car moves in the frame of the press";
    EXPECT_TRUE(juego->coche.snd_motor.playing());
    EXPECT_EQ(voices(), before + 1) << "the motor, and no skid";
    game.step();
    EXPECT_EQ(juego->coche.x, 76);
}

TEST_F(conduce, a_held_button_starts_the_car_once_and_never_turns_it) {
    game.press();
    for (int f = 0; f < 20; ++f) game.step();
    EXPECT_EQ(juego->coche.vel, 2);
    EXPECT_EQ(juego->coche.ang, 0);
    // A button held down is never seen going up, so no turn comes; 20 frames at 2 a frame take x
    // from 80 to 40.
    EXPECT_EQ(juego->coche.x, 80 - 2 * 20);
}

TEST(conduce_start, a_button_held_when_the_microgame_is_made_starts_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = 3;
    // The button is already down at creation. As in coge, only a release and then a new press
    // starts the car.
    game.to_play_holding(320, 280);
    ASSERT_FALSE(tjuego::lista_juegos.empty());
    const auto juego = live<tconduce>();
    ASSERT_NE(juego, nullptr);
    game.step(30);
    EXPECT_EQ(juego->coche.vel, 0);
    EXPECT_EQ(juego->coche.x, 80);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->coche.vel, 2);
    EXPECT_EQ(juego->coche.x, 78);
}

TEST_F(conduce, a_turn_needs_a_frame_with_the_button_up_and_two_turns_reverse_the_car) {
    game.tap();
    EXPECT_EQ(juego->coche.x, 78);
    // Released and pressed again between two frames: the latch never saw
    // the button up.
    game.press();
    game.step();
    EXPECT_EQ(juego->coche.ang, 0);
    EXPECT_EQ(juego->coche.x, 76);
    game.release();
    game.step();
    const int before = voices();
    // Heading 1 moves the car up: y drops from 100 to 98 while x stays at 74, where the previous
    // step left it.
    game.tap();
    EXPECT_EQ(juego->coche.ang, 1);
    EXPECT_EQ(juego->coche.x, 74);
    EXPECT_EQ(juego->coche.y, 98) << "the turning press moves the car in its new heading";
    EXPECT_EQ(voices(), before + 1) << "the skid";
    game.step();
    // Heading 2 moves the car right: x rises from 74 to 76 after the step that took y to 96.
    game.tap();
    EXPECT_EQ(juego->coche.ang, 2);
    EXPECT_EQ(juego->coche.x, 76);
    EXPECT_EQ(juego->coche.y, 96);
}

// Each step between taps is the frame with the button up that a turn needs, and heading 3 wraps
// round to 0.
TEST_F(conduce, headings_turn_clockwise_round_to_left_again) {
    game.tap();
    const int expected[] = {1, 2, 3, 0, 1};
    for (const int ang : expected) {
        game.step();
        game.tap();
        EXPECT_EQ(juego->coche.ang, ang);
    }
}

// Frame trace: 80 to 20 at 2 a frame ends in frame 30. Up from 100 to 14 takes 43 frames, to frame
// 73. Right from 20 to 140 takes 60 frames, to 133. Down from 14 to 104 takes 45 frames, to 178.
// Left from 140 to 76 takes 32 frames, to 210. Frame 211 then reaches 74, inside blue.
TEST_F(conduce, five_timed_presses_win_the_lap_on_frame_211) {
    const int puntos = tjuego::puntos;
    game.tap();  // frame 1: start, heading left along the bottom straight
    int frame = 1;
    frame += drive_until(juego->coche.x, 20);
    EXPECT_EQ(frame, 30);
    EXPECT_EQ(juego->coche.meta, 0) << "the blue area right after the start counts for nothing";
    game.tap();  // up the left lane, across red
    frame += 1 + drive_until(juego->coche.y, 14);
    EXPECT_EQ(juego->coche.meta, 1);
    game.tap();  // right along the top straight
    frame += 1 + drive_until(juego->coche.x, 140);
    game.tap();  // down the right lane, across green
    frame += 1 + drive_until(juego->coche.y, 104);
    EXPECT_EQ(juego->coche.meta, 2);
    EXPECT_EQ(frame, 178);
    game.tap();  // left along the bottom straight into blue
    frame += 1 + drive_until(juego->coche.x, 76);
    EXPECT_EQ(juego->fin, 0);
    const int before = voices();
    game.step();
    EXPECT_EQ(frame + 1, 211);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(juego->coche.x, 74) << "blue starts at x 75 and the car moves 2 a frame";
    EXPECT_EQ(game.lines("BIEN"), 1);
    EXPECT_EQ(game.lines("MAL"), 0);
    EXPECT_EQ(tjuego::puntos, puntos + 1);
    EXPECT_FALSE(juego->coche.snd_motor.playing());
    EXPECT_EQ(voices(), before) << "the won sound in, the motor out";
    game.step();
    EXPECT_NE(live<tconduce>(), juego) << "replaced the frame after the verdict";
    EXPECT_EQ(game.lines("BIEN"), 1);
}

TEST_F(conduce, driving_straight_off_the_bottom_straight_crashes_on_frame_35) {
    const int puntos = tjuego::puntos;
    game.tap();
    // From 80, the car reaches x 12 after 34 frames; the step to x 10 leaves the road.
    EXPECT_EQ(1 + drive_until(juego->coche.x, 12), 34);
    EXPECT_EQ(juego->fin, 0);
    const int before = voices();
    game.step();
    EXPECT_EQ(juego->coche.x, 10);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.lines("MAL"), 1);
    EXPECT_EQ(game.lines("BIEN"), 0);
    EXPECT_EQ(tjuego::puntos, puntos);
    EXPECT_EQ(tjuego::crojo, 200);
    EXPECT_FALSE(juego->coche.snd_motor.playing());
    // The count rises by one because two sounds start and the motor stops.
    EXPECT_EQ(voices(), before + 1) << "the lost sound and the crash in, the motor out";
    game.step();
    EXPECT_NE(live<tconduce>(), juego);
}

struct cell_case {
    const char* name;
    int x;
    int y;
    int meta_before;
    int meta_after;
    // Names the verdict the step should write: BIEN, MAL, or "" for none.
    const char* verdict;  // "" while the lap goes on
};

std::ostream& operator<<(std::ostream& out, const cell_case& c) { return out << c.name; }

class conduce_cells : public conduce, public ::testing::WithParamInterface<cell_case> {};

// A standing car is still judged every frame, so placing it on a cell judges
// that cell.
TEST_P(conduce_cells, the_cell_under_the_centre_decides) {
    const cell_case c = GetParam();
    juego->coche.x = c.x;
    juego->coche.y = c.y;
    juego->coche.meta = c.meta_before;
    game.step();
    EXPECT_EQ(juego->coche.meta, c.meta_after);
    const std::string verdict = c.verdict;
    // Red raises meta only from 0, green only from 1, and blue wins only at 2; meta never drops.
    // The road cases mark the edges: at y 40 the left lane is white from x 12 to 27, and the
    // bottom straight starts at row 96.
    EXPECT_EQ(juego->fin, verdict.empty() ? 0 : 1);
    EXPECT_EQ(game.lines("BIEN"), verdict == "BIEN" ? 1 : 0);
    EXPECT_EQ(game.lines("MAL"), verdict == "MAL" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    mask, conduce_cells,
    ::testing::Values(cell_case{"red first", 20, 60, 0, 1, ""}, cell_case{"green after red", 140, 60, 1, 2, ""},
                      cell_case{"blue after green", 64, 100, 2, 2, "BIEN"},
                      cell_case{"green before red", 140, 60, 0, 0, ""},
                      cell_case{"blue before green", 64, 100, 1, 1, ""},
                      cell_case{"blue at the start", 64, 100, 0, 0, ""},
                      cell_case{"red again never lowers", 20, 60, 2, 2, ""},
                      cell_case{"green again", 140, 60, 2, 2, ""},
                      cell_case{"last white column of the left lane", 27, 40, 0, 0, ""},
                      cell_case{"innermost visible road", 28, 40, 0, 0, "MAL"},
                      cell_case{"outermost white column", 12, 40, 0, 0, ""},
                      cell_case{"kerb", 11, 40, 2, 2, "MAL"},
                      cell_case{"inner row above the bottom straight", 80, 95, 1, 1, "MAL"},
                      cell_case{"top row of the bottom straight", 80, 96, 0, 0, ""},
                      cell_case{"rounded outer corner", 12, 8, 0, 0, "MAL"}));

// The canvas as the microgame leaves it in the back buffer, with the dice
// seeded so the instruction's shake is known.
struct canvas_shot {
    platform::pixmap pixels;
    int v;
    int h;
};

class conduce_view : public conduce {
protected:
    // Seeding the host dice just before renderiza makes the shake the first two draws of that
    // seed, vertical then horizontal. The reference generator replays them. The grab is the
    // 160x120 canvas.
    canvas_shot shoot(std::uint32_t seed) {
        game.host().dice.seed(seed);
        juego->renderiza();
        platform::random dice;
        dice.seed(seed);
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        return {game.host().screen().grab(0, 0, 160, 120), v, h};
    }

    // The unmirrored scene: the track at scale 4 with the car over it.
    platform::pixmap scene() {
        const auto fondo = built_in_picture(game.host(), "conduce/fondo.png");
        platform::pixmap s(160, 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) s.write(x, y, fondo.read(x / 4, y / 4));
        // The picture faces right, so heading 0, left, needs two quarter turns.
        const auto car = turned(built_in_picture(game.host(), "conduce/coche.png"), quarters_for(juego->coche.ang));
        const int left = juego->coche.x - car.width() * 2;
        const int top = juego->coche.y - car.height() * 2;
        for (int y = 0; y < car.height() * 4; ++y)
            for (int x = 0; x < car.width() * 4; ++x) {
                const std::uint32_t p = car.read(x / 4, y / 4);
                if ((p >> 24) != 0) s.write(left + x, top + y, p);
            }
        return s;
    }
};

TEST_F(conduce_view, the_car_faces_its_heading) {
    juego->direccion = 0;
    const auto car = built_in_picture(game.host(), "conduce/coche.png");
    for (int ang = 0; ang < 4; ++ang) {
        juego->coche.ang = ang;
        juego->coche.x = 30;
        juego->coche.y = 100;
        const auto shot = shoot(1);
        EXPECT_EQ(picture_mismatches(shot.pixels, turned(car, quarters_for(ang)), 30, 100, 4), 0) << "heading " << ang;
        // The heading is drawn by the turned picture alone; the screen rotation stays at 0.
        EXPECT_EQ(game.host().screen().rotation(), 0.0f);
    }
}

class conduce_mirrors : public conduce_view, public ::testing::WithParamInterface<int> {};

TEST_P(conduce_mirrors, the_scene_is_mirrored_but_not_the_word_or_the_outline) {
    const int direccion = GetParam();
    juego->direccion = direccion;
    juego->coche.ang = 1;
    juego->coche.x = 20;
    juego->coche.y = 70;
    const auto expected = scene();
    const auto shot = shoot(5 + std::uint32_t(direccion));
    // Direccion 1 flips x, 2 flips y, and 3 flips both.
    const bool flip_x = direccion == 1 || direccion == 3;
    const bool flip_y = direccion == 2 || direccion == 3;
    int mismatches = 0;
    // The outer row and column are skipped; the corner check below expects them white.
    for (int r = 1; r < 119; ++r)
        for (int c = 1; c < 159; ++c) {
            // The word DRIVE!, 84x20 with its shake, is checked below.
            if (c >= 36 && c <= 124 && r >= 48 && r <= 72) continue;
            const std::uint32_t want = expected.read(flip_x ? 159 - c : c, flip_y ? 119 - r : r);
            if (rgb(shot.pixels.read(c, r)) != rgb(want)) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
    const auto word = built_in_picture(game.host(), "conduce/texto.png");
    // The word is checked unmirrored at its shaken place around (80, 60).
    EXPECT_EQ(picture_mismatches(shot.pixels, word, 80 + shot.h, 60 + shot.v, 4), 0);
    for (const auto& corner : {std::pair{0, 0}, std::pair{159, 0}, std::pair{159, 119}, std::pair{0, 119}})
        EXPECT_EQ(rgb(shot.pixels.read(corner.first, corner.second)), 0xffffffu);
}

INSTANTIATE_TEST_SUITE_P(direcciones, conduce_mirrors, ::testing::Values(0, 1, 2, 3));

TEST_F(conduce, the_start_is_shown_at_the_bottom_or_top_of_the_window_by_the_mirroring) {
    // The cockpit is one cell behind the car's centre; heading left it lies
    // at scene (80..83, 98..101), and the window doubles every canvas unit.
    const int expected_y[] = {100, 100, 19, 19};
    // The cockpit's centre lies at scene (81, 100). Mirroring x gives 159 - 81 = 78, and mirroring
    // y gives 119 - 100 = 19.
    const int expected_x[] = {81, 78, 81, 78};
    game.move(600, 450);
    for (int direccion = 0; direccion < 4; ++direccion) {
        juego->direccion = direccion;
        game.step();
        const std::uint32_t cockpit = rgb(built_in_picture(game.host(), "conduce/coche.png").read(1, 1));
        EXPECT_EQ(rgb(game.pixel(160 + 2 * expected_x[direccion], 160 + 2 * expected_y[direccion])), cockpit)
            << "direccion " << direccion;
    }
}

// Escape during a drive returns to the menu, empties the game list, and stops the motor.
TEST_F(conduce, leaving_the_run_stops_the_motor_of_a_driving_car) {
    game.tap();
    ASSERT_TRUE(juego->coche.snd_motor.playing());
    game.escape();
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::menu);
    EXPECT_TRUE(tjuego::lista_juegos.empty());
    EXPECT_FALSE(juego->coche.snd_motor.playing());
}

TEST_F(conduce, leaving_the_run_with_the_car_standing_stops_nothing_else) {
    const int before = voices();
    // Calls borra directly on a car that never started: the list empties and the count of playing
    // voices stays the same.
    juego->borra();
    EXPECT_TRUE(tjuego::lista_juegos.empty());
    EXPECT_EQ(voices(), before);
}

}  // namespace
