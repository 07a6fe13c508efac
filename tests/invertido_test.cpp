// Find the upside-down spider, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "microgames/invertido.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "support/headless_game.h"
#include "support/sound_counter.h"

namespace {

// Also used as plain canvas (x, y) in the background check.
struct place {
    int column;
    int row;
};

class invertido : public ::testing::Test {
protected:
    // Kind 8 makes the spiders the run's first microgame.
    void SetUp() override {
        tjuego::siguienteJuego = 8;
        game.to_play();
        juego = live<tinvertido>();
        ASSERT_NE(juego, nullptr);
        away();
    }

    // The window stands at (160, 160); one canvas unit is two screen pixels.
    void point(int cx, int cy) { game.move(161 + 2 * cx, 161 + 2 * cy); }
    void away() { game.move(600, 450); }

    // Clears every spider's mark before setting one, so exactly one is upside down.
    void hide_at(place p) {
        for (auto& column : juego->arana)
            for (auto& a : column) a.seleccion = 0;
        juego->arana[std::size_t(p.column)][std::size_t(p.row)].seleccion = 1;
    }

    headless_game game;
    std::shared_ptr<tinvertido> juego;
};

// Columns are 48 units apart: centres at x 31, 79 and 127.
int centre_x(int column) { return 48 * column + 31; }
// Rows are 32 units apart: centres at y 40, 72 and 104.
int centre_y(int row) { return 32 * row + 40; }

// Same seed on both sides; the private dice skips crea's first draw, which this test does not
// check, and reads the hidden column and row.
TEST_F(invertido, crea_lays_the_grid_and_hides_one_spider_with_the_second_and_third_draws) {
    bool seen[3][3] = {};
    for (std::uint32_t now = 0; now < 60; ++now) {
        game.host().dice.seed(now);
        const auto made = tinvertido::crea(img_invertido, 200, 180);
        platform::random dice;
        dice.seed(now);
        dice.between(0, 2);
        const int c = dice.between(0, 2);
        const int r = dice.between(0, 2);
        seen[c][r] = true;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const tarana& a = made->arana[std::size_t(i)][std::size_t(j)];
                EXPECT_EQ(a.x, centre_x(i));
                EXPECT_EQ(a.y, centre_y(j));
                EXPECT_EQ(a.img, img_invertido[0]);
                // Only the spider at the drawn column and row is marked.
                EXPECT_EQ(a.seleccion, i == c && j == r ? 1 : 0) << "seed " << now << ", spider " << i << "," << j;
            }
        }
        EXPECT_EQ(made->texto, img_invertido[2]);
        EXPECT_EQ(made->fondo, img_invertido[1]);
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        EXPECT_EQ(made->click, 1);
        EXPECT_EQ(made->fin, 0);
    }
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_TRUE(seen[c][r]) << "spider " << c << "," << r << " never hidden";
}

// One press on a canvas point and the verdict it should give.
struct press_case {
    const char* name;
    int cx;  // canvas point pressed
    int cy;
    const char* verdict;  // "" when the press touches no spider
};

std::ostream& operator<<(std::ostream& out, const press_case& c) { return out << c.name; }

// gtest builds test names from this, which is why the case names use underscores only.
std::string press_name(const ::testing::TestParamInfo<press_case>& info) { return info.param.name; }

class invertido_press : public invertido, public ::testing::WithParamInterface<press_case> {};

// The upside-down spider is at column 2, row 0: centre (127, 40).
TEST_P(invertido_press, a_press_sounds_and_decides_only_inside_a_spiders_box) {
    const press_case c = GetParam();
    // Made inside the test, so it counts only this test's spider sounds.
    const sound_counter sounds(snd_arana);
    hide_at({2, 0});
    const int puntos = tjuego::puntos;
    const int segundos = tjuego::segundos;
    point(c.cx, c.cy);
    game.tap();
    const std::string verdict = c.verdict;
    EXPECT_EQ(game.output(), verdict.empty() ? "" : verdict + "\r\n");
    EXPECT_EQ(juego->fin, verdict.empty() ? 0 : 1);
    // Only a device keeps a voice, and with it the count.
    if (!game.host().audio.silent()) {
        EXPECT_EQ(sounds.starts(), verdict.empty() ? 0 : 1);
    }
    EXPECT_EQ(juego->click, 1) << "every press takes the latch";
    EXPECT_EQ(tjuego::puntos, puntos + (verdict == "BIEN" ? 1 : 0));
    // A win adds 2 seconds, a loss takes 1, a miss changes nothing.
    EXPECT_EQ(tjuego::segundos, segundos + (verdict == "BIEN" ? 2 : verdict == "MAL" ? -1 : 0));
}

// A press on each of the nine centres; only the hidden one wins.
INSTANTIATE_TEST_SUITE_P(
    places, invertido_press,
    ::testing::Values(press_case{"hidden_centre", 127, 40, "BIEN"}, press_case{"column_0_row_0", 31, 40, "MAL"},
                      press_case{"column_1_row_0", 79, 40, "MAL"}, press_case{"column_0_row_1", 31, 72, "MAL"},
                      press_case{"column_1_row_1", 79, 72, "MAL"}, press_case{"column_2_row_1", 127, 72, "MAL"},
                      press_case{"column_0_row_2", 31, 104, "MAL"}, press_case{"column_1_row_2", 79, 104, "MAL"},
                      press_case{"column_2_row_2", 127, 104, "MAL"}),
    press_name);

// A spider's box reaches 12 units across and 8 up or down from its centre, edges included. For
// example, x 139 = 127 + 12 hits and 114 = 127 − 13 misses; (67, 64) is the upright (79, 72)
// spider's corner, so it loses.
INSTANTIATE_TEST_SUITE_P(
    box_edges, invertido_press,
    ::testing::Values(press_case{"hidden_12_right", 139, 40, "BIEN"}, press_case{"hidden_12_left", 115, 40, "BIEN"},
                      press_case{"hidden_8_down", 127, 48, "BIEN"}, press_case{"hidden_8_up", 127, 32, "BIEN"},
                      press_case{"hidden_corner", 139, 48, "BIEN"}, press_case{"hidden_13_left", 114, 40, ""},
                      press_case{"hidden_9_up", 127, 31, ""}, press_case{"upright_corner", 67, 64, "MAL"},
                      press_case{"upright_13_right", 92, 72, ""}, press_case{"upright_13_left", 66, 72, ""},
                      press_case{"upright_9_down", 79, 81, ""}, press_case{"upright_9_up", 79, 63, ""}),
    press_name);

// Points that lie outside every box: the column 0 box starts at x 19 and ends at 43, rows end at y
// 48 and start again at 64, and the bottom row ends at 112.
INSTANTIATE_TEST_SUITE_P(misses, invertido_press,
                         ::testing::Values(press_case{"left_margin", 3, 72, ""},
                                           press_case{"between_rows", 79, 56, ""},
                                           press_case{"outer_leg", 51, 40, ""},
                                           press_case{"below_the_grid", 79, 117, ""},
                                           press_case{"on_the_instruction", 80, 15, ""}),
                         press_name);

TEST_F(invertido, a_decided_microgame_is_replaced_the_next_frame_without_another_verdict) {
    hide_at({1, 1});
    point(79, 72);
    game.press();
    // One frame with the button down over the hidden spider decides.
    game.step();
    EXPECT_EQ(juego->fin, 1);
    game.step(5);
    EXPECT_EQ(game.output(), "BIEN\r\n");
    // Five more frames leave one live microgame, a new one, and the output still holds a single
    // verdict.
    ASSERT_EQ(tjuego::lista_juegos.size(), 1u);
    EXPECT_NE(tjuego::lista_juegos.front(), juego);
    EXPECT_EQ(tjuego::siguienteJuego, 10) << "the kind after the spiders was made";
}

TEST_F(invertido, a_held_button_acts_once_and_sliding_onto_a_spider_does_nothing) {
    // (79, 56) falls between rows 0 and 1, so this press takes the latch but touches no spider.
    point(79, 56);
    game.press();
    game.step();
    EXPECT_EQ(juego->click, 1) << "a press between spiders takes the latch";
    for (int column = 0; column < 3; ++column) {
        point(centre_x(column), centre_y(1));
        game.step(10);
    }
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
    // Leaving the window frees the latch even with the button held.
    away();
    game.step();
    EXPECT_EQ(juego->click, 0);
    // Still holding the button, the pointer comes back onto a spider; with the latch free, the
    // next frame decides.
    point(centre_x(1), centre_y(1));
    game.step();
    EXPECT_EQ(juego->fin, 1);
    // The verdict depends on which spider the seed hid.
    EXPECT_EQ(game.output(), juego->arana[1][1].seleccion ? "BIEN\r\n" : "MAL\r\n");
}

TEST_F(invertido, a_release_rearms_the_press_after_a_miss) {
    // A miss on the margin; the tap ends with the button up, so the next frame frees the latch.
    point(3, 3);
    game.tap();
    game.step();
    EXPECT_EQ(juego->click, 0);
    hide_at({0, 2});
    point(centre_x(0), centre_y(2));
    game.tap();
    EXPECT_EQ(game.output(), "BIEN\r\n");
}

TEST(invertido_start, a_button_held_when_the_microgame_is_made_does_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = 8;
    // Canvas (79, 72), the centre spider.
    game.to_play_holding(161 + 2 * 79, 161 + 2 * 72);
    const auto juego = live<tinvertido>();
    ASSERT_NE(juego, nullptr);
    game.step(30);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), juego->arana[1][1].seleccion ? "BIEN\r\n" : "MAL\r\n");
}

// Row y moves to row height − 1 − y, mirroring the picture top to bottom.
platform::pixmap upside_down(const platform::pixmap& picture) {
    platform::pixmap flipped(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) flipped.write(x, picture.height() - 1 - y, picture.read(x, y));
    return flipped;
}

TEST_F(invertido, the_hidden_spider_is_drawn_mirrored_in_the_box_of_an_upright_one) {
    hide_at({0, 1});
    game.step();
    const auto screen = game.screen();
    const auto spider = built_in_picture(game.host(), "invertido/arana.png");
    const auto flipped = upside_down(spider);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const bool hidden = i == 0 && j == 1;
            // Each box must match its own picture exactly and differ from the other, so the two
            // pictures cannot be the same.
            const auto& drawn = hidden ? flipped : spider;
            const auto& other = hidden ? spider : flipped;
            const int sx = 160 + 2 * centre_x(i);
            const int sy = 160 + 2 * centre_y(j);
            EXPECT_EQ(picture_mismatches(screen, drawn, sx, sy, 8), 0) << "spider " << i << "," << j;
            EXPECT_GT(picture_mismatches(screen, other, sx, sy, 8), 0) << "spider " << i << "," << j;
        }
    }
    // The background shows between the rows and in the margins.
    const auto fondo = built_in_picture(game.host(), "invertido/fondo.png");
    for (const auto& at : {place{79, 56}, place{3, 72}, place{156, 88}, place{40, 118}}) {
        const std::uint32_t shown = rgb(screen.read(160 + 2 * at.column, 160 + 2 * at.row));
        // The background picture is drawn 4 canvas units per pixel.
        EXPECT_EQ(shown, rgb(fondo.read(at.column / 4, at.row / 4))) << "canvas " << at.column << "," << at.row;
    }
}

TEST_F(invertido, the_instruction_shakes_with_the_dice_left_after_the_three_draws_of_crea) {
    // The run's first microgame was seeded with the clock, still at 0.
    platform::random dice;
    dice.seed(0);
    dice.between(0, 2);
    const int c = dice.between(0, 2);
    const int r = dice.between(0, 2);
    // Confirms that the dice replay matches crea before the shakes are read.
    EXPECT_EQ(juego->arana[std::size_t(c)][std::size_t(r)].seleccion, 1);
    // The factory's own renderiza shook it once.
    dice.between(-1, 1);
    dice.between(-1, 1);
    const auto texto = built_in_picture(game.host(), "invertido/texto.png");
    // Four frames in a row, each drawing its vertical shake and then its horizontal one from the
    // same sequence.
    for (int frame = 1; frame <= 4; ++frame) {
        game.step();
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        EXPECT_EQ(picture_mismatches(game.screen(), texto, 160 + 2 * (80 + h), 160 + 2 * (15 + v), 8), 0)
            << "frame " << frame;
    }
}

}  // namespace
