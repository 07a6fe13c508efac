// The drawing helpers on the real back buffer.
#include <gtest/gtest.h>

#include "shell/drawing.h"
#include "shell/globals.h"
#include "support/headless_game.h"

namespace {

// The digits expected on screen, each with the x of its centre.
struct number_case {
    int valor;
    int x;
    std::vector<std::pair<int, int>> digits;  // digit, centre x
};

// Lets googletest print a case as its value.
std::ostream& operator<<(std::ostream& out, const number_case& c) { return out << c.valor; }

class dibuja_numero : public ::testing::TestWithParam<number_case> {
protected:
    headless_game game;
};

// With scale 16, digit centres lie 64 apart. Each expected digit must match its cell, and any
// non-black pixel outside the 48 by 80 box around a centre (x within 24, y from 200 to 279) counts
// as stray. So -5 must show just a 5, at 164, and no sign.
TEST_P(dibuja_numero, writes_each_digit_four_scales_apart_and_nothing_else) {
    const auto& c = GetParam();
    auto& screen = game.host().screen();
    screen.set_clear_colour(0, 0, 0);
    screen.clear();
    screen.set_scale(16, 16);
    dibujaNumero(c.valor, c.x, 240, 16);
    const auto shot = game.screen();
    for (const auto& [d, x] : c.digits)
        EXPECT_EQ(picture_mismatches(shot, digit_cell(game.host(), d), x, 240, 16), 0) << "digit " << d << " at " << x;
    int stray = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool in_a_digit = false;
            for (const auto& [d, centre] : c.digits) in_a_digit |= x >= centre - 24 && x < centre + 24 && y >= 200 && y < 280;
            stray += !in_a_digit && rgb(shot.read(x, y)) != 0;
        }
    }
    EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(values, dibuja_numero,
                         ::testing::Values(number_case{0, 100, {{0, 100}}}, number_case{-5, 100, {{5, 164}}},
                                           number_case{407, 540, {{4, 540}, {0, 604}}},
                                           number_case{1234567890, 24, {{1, 24}, {2, 88}, {3, 152}, {4, 216}, {5, 280}, {6, 344}, {7, 408}, {8, 472}, {9, 536}, {0, 600}}}));

TEST(dibuja_marco, outlines_the_canvas_corners_included_and_nothing_outside) {
    headless_game game;
    auto& screen = game.host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(1, 1);
    dibujaMarco();
    const auto shot = game.screen();
    // The checked area runs 10 pixels past the 160 by 120 canvas, so the white edge must stop
    // exactly at x 159 and y 119, with the grey clear colour (50 each) beyond.
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 170; ++x) {
            const bool edge = x < 160 && y < 120 && (x == 0 || x == 159 || y == 0 || y == 119);
            ASSERT_EQ(rgb(shot.read(x, y)), edge ? 0xffffffu : 0x323232u) << x << "," << y;
        }
    }
}

TEST(get_rgb, splits_a_pixel_and_ignores_alpha) {
    struct split_case {
        std::uint32_t argb;
        std::uint8_t r, g, b;
    };
    for (const auto& c : {split_case{0xff102030u, 16, 32, 48}, split_case{0x00ffffffu, 255, 255, 255},
                          split_case{0x80000000u, 0, 0, 0}, split_case{0x12ff0001u, 255, 0, 1}}) {
        // Starting at 7 shows that getRGB writes all three outputs, including the zeros.
        std::uint8_t r = 7, g = 7, b = 7;
        EXPECT_EQ(getRGB(c.argb, r, g, b), 0);
        EXPECT_EQ(r, c.r) << std::hex << c.argb;
        EXPECT_EQ(g, c.g) << std::hex << c.argb;
        EXPECT_EQ(b, c.b) << std::hex << c.argb;
    }
}

}  // namespace
