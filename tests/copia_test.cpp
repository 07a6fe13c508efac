// Copy the windows, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "microgames/copia.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"
#include "support/sound_counter.h"

namespace {

using window = std::pair<int, int>;  // column, row

// The value of tjuego::siguienteJuego that brings this microgame up next; the dark test uses
// kind_copia - 1 so that the microgame before it runs first.
constexpr int kind_copia = 2;

// The clock value whose reseed deals a model with no lit window.
std::uint32_t all_dark_seed() {
    // Tries seeds upward from 0, replaying crea's nine 0-or-1 model draws on a fresh generator,
    // and returns the first seed whose draws are all 0; the loop has no bound and returns only
    // once such a seed turns up.
    for (std::uint32_t seed = 0;; ++seed) {
        platform::random dice;
        dice.seed(seed);
        int lit = 0;
        for (int w = 0; w < 9; ++w) lit += dice.between(0, 1);
        if (lit == 0) return seed;
    }
}

// One 3x4 cell of the window strip, as its own pixel map.
platform::pixmap window_cell(const platform::pixmap& strip, int index) {
    // Cell index covers strip columns 3 * index to 3 * index + 2, so index 1 takes columns 3 to 5.
    // The tests use cell 0 for a dark window and cell 1 for a lit one.
    platform::pixmap out(3, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) out.write(x, y, strip.read(3 * index + x, y));
    }
    return out;
}

class copia : public ::testing::Test {
protected:
    // Plays straight into copia and keeps the live instance. The fin check stops the fixture when
    // the clock's seed dealt an all-dark model, because such a model is already won when it is
    // made.
    void SetUp() override {
        tjuego::siguienteJuego = kind_copia;
        game.to_play();
        juego = live<tcopia>();
        ASSERT_NE(juego, nullptr);
        ASSERT_EQ(juego->fin, 0) << "the clock's seed dealt an all-dark model";
    }

    // Grids are indexed [column][row]. Both grids are cleared before the lit model windows are
    // set. Only the switch count changes besides; fin and the click latch are left as they are.
    void set_model(const std::vector<window>& lit, int intentos) {
        juego->original = {};
        juego->copia = {};
        for (const auto& [i, j] : lit) juego->original[i][j] = 1;
        juego->intentos = intentos;
    }

    // A press on canvas (x, y) held through the coming frame, after a frame
    // with the button up when the last press still holds the latch.
    void tap(int x, int y) {
        // A new press only counts once the latch has been cleared by a frame with the button up,
        // so a frame is stepped first while the latch is still set. The move then turns canvas (x,
        // y) into a screen point: the window sits at 160, one canvas unit is two pixels, and the
        // +1 lands inside the pixel's block.
        game.release();
        if (juego->click == 1) game.step();
        game.move(161 + 2 * x, 161 + 2 * y);
        game.tap();
    }

    // Collects the lit copy windows as (column, row) pairs, so expectations can be written as sets
    // in any order.
    std::set<window> lit_copy() const {
        std::set<window> out;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (juego->copia[i][j] == 1) out.insert({i, j});
            }
        }
        return out;
    }

    headless_game game;
    // Counts starts of the switch sound from the moment the fixture is built; each window that a
    // press switches starts it once.
    const sound_counter switches{snd_interruptor};
    std::shared_ptr<tcopia> juego;
};

// Calls crea directly under each seed and replays its draws with j outer and i inner, so the model
// is dealt row by row. The loop stops at the first seed that lights all nine windows, which shows
// intentos reaching 9. Model windows sit at x 30 + 16i and copy windows at x 98 + 16i, both at y
// 36 + 20j; copy window (2, 1), for example, sits at (130, 56).
TEST_F(copia, creation_deals_the_model_row_by_row_and_gives_one_switch_per_lit_window) {
    bool seen_all_lit = false;
    for (std::uint32_t seed = 0; seed < 3000 && !seen_all_lit; ++seed) {
        game.host().dice.seed(seed);
        const auto made = tcopia::crea(img_copia, 200, 180);
        platform::random dice;
        dice.seed(seed);
        int lit = 0;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const int expected = dice.between(0, 1);
                ASSERT_EQ(made->original[i][j], expected) << "seed " << seed << ", window " << i << "," << j;
                lit += expected;
                EXPECT_EQ(made->copia[i][j], 0);
                EXPECT_EQ(made->ox[i][j], 30 + 16 * i);
                EXPECT_EQ(made->oy[i][j], 36 + 20 * j);
                EXPECT_EQ(made->cx[i][j], 98 + 16 * i);
                EXPECT_EQ(made->cy[i][j], 36 + 20 * j);
            }
        }
        ASSERT_EQ(made->intentos, lit) << "seed " << seed;
        seen_all_lit = lit == 9;
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        EXPECT_EQ(made->click, 1);
        EXPECT_EQ(made->texto, img_copia[2]);
    }
    EXPECT_TRUE(seen_all_lit) << "no seed dealt nine lit windows";
}

struct press_case {
    int x, y;  // canvas
    std::set<window> switched;
};

std::ostream& operator<<(std::ostream& out, const press_case& c) { return out << "press at " << c.x << "," << c.y; }

class copia_presses : public copia, public ::testing::WithParamInterface<press_case> {};

TEST_P(copia_presses, switch_every_window_whose_zone_holds_the_press_at_one_switch_each) {
    const press_case c = GetParam();
    // With all nine model windows lit and nine switches, a single press can switch at most four
    // copy windows. The copy therefore never matches the model, and intentos stays above zero, so
    // fin stays 0.
    set_model({{0, 0}, {1, 1}, {2, 2}, {0, 2}, {2, 0}, {1, 0}, {0, 1}, {2, 1}, {1, 2}}, 9);
    tap(c.x, c.y);
    EXPECT_EQ(lit_copy(), c.switched);
    EXPECT_EQ(juego->intentos, 9 - int(c.switched.size()));
    EXPECT_EQ(switches.starts(), long(c.switched.size()));
    EXPECT_EQ(juego->click, 1) << "a press sets the latch, hit or not";
    EXPECT_EQ(juego->fin, 0);
}

// A press switches a copy window when it lies within 8 units of the window across and 10 units
// down, edges included. For example, (106, 46) is 8 right of column 0 and 8 left of column 1, and
// 10 below row 0 and 10 above row 1, so it switches four windows. (89, 36) misses by one unit, and
// (46, 56) lies on the model facade, which takes no presses.
INSTANTIATE_TEST_SUITE_P(
    zones, copia_presses,
    ::testing::Values(press_case{98, 36, {{0, 0}}}, press_case{90, 26, {{0, 0}}}, press_case{138, 86, {{2, 2}}},
                      press_case{110, 40, {{1, 0}}}, press_case{106, 36, {{0, 0}, {1, 0}}},
                      press_case{114, 66, {{1, 1}, {1, 2}}}, press_case{106, 46, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
                      press_case{122, 66, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, press_case{89, 36, {}},
                      press_case{139, 36, {}}, press_case{98, 25, {}}, press_case{98, 87, {}},
                      press_case{46, 56, {}}));

TEST_F(copia, a_held_button_switches_once_and_a_second_press_switches_back) {
    set_model({{0, 0}, {1, 1}, {2, 2}}, 3);
    // The pointer lands on copy window (2, 2) at canvas (130, 76), and the button stays down for
    // 30 frames.
    game.move(161 + 2 * 130, 161 + 2 * 76);
    game.press();
    game.step(30);
    EXPECT_EQ(lit_copy(), (std::set<window>{{2, 2}}));
    EXPECT_EQ(juego->intentos, 2);
    // The second press turns (2, 2) back off and still costs a switch, so intentos goes 3, 2, 1.
    // The copy differs from the model, but a switch is left, so no verdict falls.
    tap(130, 76);
    EXPECT_EQ(lit_copy(), std::set<window>{});
    EXPECT_EQ(juego->intentos, 1);
    EXPECT_EQ(switches.starts(), 2);
    EXPECT_EQ(juego->fin, 0);
}

TEST_F(copia, the_press_that_finishes_the_copy_wins_even_with_the_last_switch) {
    // Two lit windows and two switches. The first tap lights (2, 0) and the step releases the
    // button. The second tap lights (0, 2), leaving intentos at 0 with the copy equal to the
    // model, which wins. The step after that replaces the microgame and prints nothing more.
    set_model({{2, 0}, {0, 2}}, 2);
    tap(130, 36);
    game.step();
    EXPECT_EQ(juego->fin, 0);
    tap(98, 76);
    EXPECT_EQ(juego->intentos, 0);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), "BIEN\r\n");
    EXPECT_EQ(tjuego::puntos, 1);
    game.step();
    EXPECT_NE(live<tcopia>(), juego) << "replaced the frame after the verdict";
    EXPECT_EQ(game.output(), "BIEN\r\n");
}

TEST_F(copia, the_last_switch_spent_on_a_wrong_window_loses_at_once) {
    set_model({{1, 1}, {2, 2}}, 2);
    // (114, 56) lights the matching window (1, 1). The later (98, 36) lights (0, 0), which is not
    // in the model, and spends the last switch: the copy differs with intentos at 0, so MAL falls
    // in that same frame.
    tap(114, 56);
    game.step();
    tap(98, 36);
    EXPECT_EQ(juego->intentos, 0);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), "MAL\r\n");
    EXPECT_EQ(tjuego::segundos, 39);
}

TEST_F(copia, switches_taken_below_zero_cannot_lose_and_draw_without_the_sign) {
    set_model({{0, 0}, {1, 2}}, 1);
    // (106, 36) switches both (0, 0) and (1, 0) for the one remaining switch, so intentos goes to
    // -1 rather than 0 and no loss is declared.
    tap(106, 36);  // two windows for the last switch
    EXPECT_EQ(juego->intentos, -1);
    EXPECT_EQ(juego->fin, 0);
    // The pointer moves off the window so it does not cover the count as it is drawn.
    game.move(600, 450);
    game.step();
    // The minus sign keeps its place, so the 1 is one place to the right.
    const auto one = digit_cell(game.host(), 1);
    const auto screen = game.screen();
    EXPECT_EQ(picture_mismatches(screen, one, 160 + 2 * 26, 160 + 2 * 15, 8), 0);
    EXPECT_GT(picture_mismatches(screen, one, 160 + 2 * 10, 160 + 2 * 15, 8), 0);
    // (0, 0) is switched off and on again and (1, 0) off, leaving only (0, 0) lit at -4. The press
    // at (114, 76) then lights (1, 2), so the copy matches the model and wins at -5.
    tap(98, 36);
    tap(98, 36);
    tap(114, 36);
    EXPECT_EQ(juego->intentos, -4);
    EXPECT_EQ(juego->fin, 0);
    tap(114, 76);
    EXPECT_EQ(juego->intentos, -5);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), "BIEN\r\n");
}

struct dark_case {
    const char* name;
    bool first_of_run;
    int puntos;    // the run's score and seconds once it is made
    int segundos;
    bool shown;  // in the frame that makes it
};

std::ostream& operator<<(std::ostream& out, const dark_case& c) { return out << c.name; }

class copia_dark : public ::testing::TestWithParam<dark_case> {};

// Won by the factory's own update, before the player can act. The run's
// first is made inside the start of the run, which then sets score and
// clock afresh, and the instructions still fill that frame; made later in
// the run, the win counts and its window shows for one frame.
TEST_P(copia_dark, a_model_with_no_lit_window_is_won_as_it_is_made) {
    const dark_case c = GetParam();
    headless_game game;
    // When copia follows another microgame, the clock starts one millisecond short and advance(1)
    // brings it up to the seed. In both cases the clock equals the seed when copia is made.
    const std::uint32_t seed = all_dark_seed();
    tjuego::siguienteJuego = c.first_of_run ? kind_copia : kind_copia - 1;
    game.to_instructions();
    game.host().time.set(c.first_of_run ? seed : seed - 1);
    _contador = 0;
    game.click();
    game.step();
    if (!c.first_of_run) {
        // The microgame before is replaced with no verdict of its own, a
        // millisecond on: no second ticks away.
        tjuego::lista_juegos.front()->fin = 1;
        game.advance(1);
        game.step();
    }
    EXPECT_EQ(game.output(), "BIEN\r\n");
    const auto juego = live<tcopia>();
    ASSERT_NE(juego, nullptr);
    EXPECT_EQ(juego->intentos, 0);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(tjuego::puntos, c.puntos);
    EXPECT_EQ(tjuego::segundos, c.segundos);
    // Dark cell 0 is compared at all eighteen window places; every place matches only in the frame
    // where the windows are not covered by the instructions.
    const auto dark = window_cell(built_in_picture(game.host(), "copia/ventana.png"), 0);
    int mismatches = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            mismatches += picture_mismatches(game.screen(), dark, 160 + 2 * (30 + 16 * i), 160 + 2 * (36 + 20 * j), 8);
            mismatches += picture_mismatches(game.screen(), dark, 160 + 2 * (98 + 16 * i), 160 + 2 * (36 + 20 * j), 8);
        }
    }
    EXPECT_EQ(mismatches == 0, c.shown) << "all eighteen windows dark";
    game.step();
    EXPECT_NE(live<tcopia>(), juego);
    EXPECT_EQ(tjuego::puntos, c.puntos);
    EXPECT_EQ(game.output(), "BIEN\r\n");
}

INSTANTIATE_TEST_SUITE_P(runs, copia_dark,
                         ::testing::Values(dark_case{"first of the run", true, 0, 40, false},
                                           dark_case{"later in the run", false, 1, 42, true}));

TEST(copia_start, a_button_held_when_the_microgame_is_made_does_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = kind_copia;
    // The button is already held over copy window (0, 0) when the microgame is made. crea sets the
    // click latch to 1, so the hold switches nothing until a frame with the button up clears the
    // latch and a new press follows.
    game.to_play_holding(161 + 2 * 98, 161 + 2 * 36);
    const auto juego = live<tcopia>();
    ASSERT_NE(juego, nullptr);
    ASSERT_EQ(juego->fin, 0);
    const int intentos = juego->intentos;
    game.step(30);
    EXPECT_EQ(juego->copia[0][0], 0);
    EXPECT_EQ(juego->intentos, intentos);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->copia[0][0], 1);
    EXPECT_EQ(juego->intentos, intentos - 1);
}

TEST_F(copia, draws_both_facades_then_the_count_then_the_shaken_instruction_then_the_outline) {
    // Seeded with the clock, still 0: crea took nine draws, and each frame's
    // instruction takes its vertical shake, then its horizontal one.
    platform::random dice;
    dice.seed(0);
    for (int i = 0; i < 9; ++i) dice.between(0, 1);
    // These two draws are the creation frame's own shake, taken before the three stepped frames.
    dice.between(-1, 1);
    dice.between(-1, 1);
    set_model({{0, 0}, {2, 1}, {1, 2}}, 3);
    // The copy gets one matching window, (2, 1), and one extra, (1, 1), so both cells appear on
    // the copy facade; intentos is left at 3.
    juego->copia[2][1] = 1;
    juego->copia[1][1] = 1;
    game.move(600, 450);
    const auto strip = built_in_picture(game.host(), "copia/ventana.png");
    // Indexed by a grid value, 0 for dark and 1 for lit.
    const platform::pixmap shown[2] = {window_cell(strip, 0), window_cell(strip, 1)};
    const auto three = digit_cell(game.host(), 3);
    const auto instruction = built_in_picture(game.host(), "copia/texto.png");
    for (int frame = 1; frame <= 3; ++frame) {
        game.step();
        const auto screen = game.screen();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(picture_mismatches(screen, shown[juego->original[i][j]], 160 + 2 * (30 + 16 * i),
                                             160 + 2 * (36 + 20 * j), 8),
                          0)
                    << "model window " << i << "," << j;
                EXPECT_EQ(picture_mismatches(screen, shown[juego->copia[i][j]], 160 + 2 * (98 + 16 * i),
                                             160 + 2 * (36 + 20 * j), 8),
                          0)
                    << "copy window " << i << "," << j;
            }
        }
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        // The instruction is drawn at (80 + h, 15 + v), each offset between -1 and 1.
        EXPECT_EQ(picture_mismatches(screen, instruction, 160 + 2 * (80 + h), 160 + 2 * (15 + v), 8), 0)
            << "frame " << frame;
        EXPECT_EQ(picture_mismatches(screen, three, 160 + 2 * 10, 160 + 2 * 15, 8), 0);
        // Canvas (2, 50), on the background.
        EXPECT_EQ(rgb(screen.read(165, 261)), rgb(built_in_picture(game.host(), "copia/fondo.png").read(0, 12)));
        EXPECT_EQ(outline_mismatches(screen, 160, 160), 0) << "the white outline over the night";
    }
}

}  // namespace
