// The 52 built-in pictures against the game's picture tables: PNG format,
// size and cells, clean transparency, every pixel some part of the game
// relies on (the driving mask, the window places, the pointer, the car...),
// and the contrast of what a player must find at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "pictures/font.h"
#include "platform/embedded.h"
#include "platform/pixmap.h"

namespace {

// What a picture's ground must be: every pixel opaque, or a drawing on a
// transparent ground (some pixels clear), or either.
enum class ground { opaque, clear, any };

struct expected_picture {
    const char* name;
    int width;
    int height;
    int cells;         // 1 for a single picture, else the strip's cell count
    ground kind;
    const char* word;  // the one-word pictures: what they spell
};

void PrintTo(const expected_picture& p, std::ostream* out) { *out << p.name; }

const expected_picture picture_table[] = {
    {"interfaz/numeros.png", 30, 5, 10, ground::clear, nullptr},
    {"interfaz/puntero.png", 7, 7, 1, ground::clear, nullptr},
    {"interfaz/titulo.png", 36, 9, 1, ground::clear, nullptr},
    {"interfaz/opciones.png", 40, 30, 1, ground::clear, nullptr},
    {"interfaz/grelk.png", 10, 13, 1, ground::any, nullptr},
    {"interfaz/score.png", 21, 5, 1, ground::clear, "SCORE:"},
    {"interfaz/gameover.png", 20, 11, 1, ground::clear, nullptr},
    {"interfaz/instrucciones.png", 40, 30, 1, ground::opaque, nullptr},
    {"interfaz/logo.png", 40, 30, 1, ground::opaque, nullptr},
    {"interfaz/cartel1.png", 40, 30, 1, ground::opaque, nullptr},
    {"interfaz/cartel2.png", 40, 30, 1, ground::opaque, nullptr},
    {"dispara/nave.png", 5, 3, 1, ground::any, nullptr},
    {"dispara/laser.png", 1, 2, 1, ground::any, nullptr},
    {"dispara/marciano.png", 5, 5, 1, ground::any, nullptr},
    {"dispara/texto.png", 21, 5, 1, ground::clear, "SHOOT!"},
    {"copia/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"copia/ventana.png", 6, 4, 2, ground::any, nullptr},
    {"copia/texto.png", 17, 5, 1, ground::clear, "COPY!"},
    {"conduce/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"conduce/coche.png", 4, 3, 1, ground::clear, nullptr},
    {"conduce/texto.png", 21, 5, 1, ground::clear, "DRIVE!"},
    {"conduce/mascara.png", 40, 30, 1, ground::opaque, nullptr},
    {"gatoperrocerdo/gato.png", 13, 12, 1, ground::any, nullptr},
    {"gatoperrocerdo/perro.png", 15, 11, 1, ground::any, nullptr},
    {"gatoperrocerdo/cerdo.png", 15, 11, 1, ground::any, nullptr},
    {"gatoperrocerdo/texto_gato.png", 21, 5, 1, ground::clear, "MIAW!"},
    {"gatoperrocerdo/texto_perro.png", 19, 5, 1, ground::clear, "WOUF!"},
    {"gatoperrocerdo/texto_cerdo.png", 19, 5, 1, ground::clear, "OINK!"},
    {"caga/cagon.png", 24, 17, 2, ground::any, nullptr},
    {"caga/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"caga/texto.png", 17, 5, 1, ground::clear, "SHIT!"},
    {"invertido/arana.png", 12, 6, 1, ground::any, nullptr},
    {"invertido/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"invertido/texto.png", 31, 5, 1, ground::clear, "INVERSE!"},
    {"mata/bueno.png", 48, 18, 2, ground::any, nullptr},
    {"mata/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"mata/texto.png", 18, 5, 1, ground::clear, "KILL!"},
    {"mata/malo.png", 14, 13, 1, ground::any, nullptr},
    {"cruje/topo.png", 33, 11, 3, ground::any, nullptr},
    {"cruje/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"cruje/texto.png", 26, 5, 1, ground::clear, "CRUNCH!"},
    {"explota/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"explota/grande.png", 10, 10, 1, ground::any, nullptr},
    {"explota/mediana.png", 7, 7, 1, ground::any, nullptr},
    {"explota/pequena.png", 5, 5, 1, ground::any, nullptr},
    {"explota/texto_grande.png", 13, 5, 1, ground::clear, "BIG!"},
    {"explota/texto_mediano.png", 29, 5, 1, ground::clear, "MEDIUM!"},
    {"explota/texto_pequeno.png", 17, 5, 1, ground::clear, "LITE!"},
    {"coge/dolm.png", 8, 8, 2, ground::any, nullptr},
    {"coge/fondo.png", 40, 30, 1, ground::opaque, nullptr},
    {"coge/texto.png", 29, 5, 1, ground::clear, "COLLECT!"},
    {"coge/moneda.png", 4, 4, 1, ground::any, nullptr},
};

platform::bytes embedded(const std::string& name) {
    for (const platform::embedded_file& f : platform::embedded_files())
        if (f.name == name)
            return f.bytes;
    ADD_FAILURE() << name << " is not built into the program";
    return {};
}

platform::pixmap picture(const std::string& name) { return platform::decode_png(embedded(name)); }

std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }
int red(std::uint32_t argb) { return (argb >> 16) & 0xff; }
int green(std::uint32_t argb) { return (argb >> 8) & 0xff; }
int blue(std::uint32_t argb) { return argb & 0xff; }
bool opaque(std::uint32_t argb) { return alpha(argb) == 255; }

bool is_black(std::uint32_t p) { return opaque(p) && red(p) <= 40 && green(p) <= 40 && blue(p) <= 40; }
bool is_white(std::uint32_t p) { return opaque(p) && red(p) >= 240 && green(p) >= 240 && blue(p) >= 240; }
bool is_red(std::uint32_t p) { return opaque(p) && red(p) >= 180 && green(p) <= 80 && blue(p) <= 80; }
bool is_blue(std::uint32_t p) { return opaque(p) && blue(p) >= 180 && red(p) <= 100 && green(p) <= 140; }
bool is_grey(std::uint32_t p) {
    const int low = std::min({red(p), green(p), blue(p)}), high = std::max({red(p), green(p), blue(p)});
    return opaque(p) && high - low <= 24 && low >= 48 && high <= 208;
}
bool is_green(std::uint32_t p) { return opaque(p) && green(p) > red(p) && green(p) > blue(p); }
int brightness(std::uint32_t p) { return red(p) + green(p) + blue(p); }

std::uint32_t big_endian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

// The build passes the font's path (tests/pictures_regen.cmake).
pictures::font game_font() { return pictures::font::load(TOMBOLIX_PICTURE_FONT); }

TEST(picture_catalogue, holds_exactly_the_52_pictures) {
    std::set<std::string> expected, built;
    for (const expected_picture& p : picture_table)
        expected.insert(p.name);
    for (const platform::embedded_file& f : platform::embedded_files())
        if (f.name.ends_with(".png"))
            built.insert(f.name);
    EXPECT_EQ(expected.size(), 52u);
    EXPECT_EQ(built, expected);
}

class each_picture : public testing::TestWithParam<expected_picture> {};

// The header as stored, read apart from the game's decoder, which would
// convert other formats without a word.
TEST_P(each_picture, is_an_8_bit_rgba_png_of_its_size) {
    const platform::bytes png = embedded(GetParam().name);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GE(png.size(), 33u);
    ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));
    ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(big_endian(&png[16]), std::uint32_t(GetParam().width));
    EXPECT_EQ(big_endian(&png[20]), std::uint32_t(GetParam().height));
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 6) << "colour type";
    EXPECT_EQ(png[28], 0) << "interlace";
}

// The files carry the colour and size chunks a paint program writes (which
// the game must not apply) and no time stamp, so regenerating is exact.
TEST_P(each_picture, carries_gamma_chromaticity_and_size_chunks_but_no_time) {
    const platform::bytes png = embedded(GetParam().name);
    std::vector<std::string> chunks;
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + big_endian(&png[at]))
        chunks.emplace_back(png.begin() + at + 4, png.begin() + at + 8);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.back(), "IEND");
    for (const char* wanted : {"gAMA", "cHRM", "pHYs"})
        EXPECT_EQ(std::count(chunks.begin(), chunks.end(), wanted), 1) << wanted;
    EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "tIME"), 0);
}

TEST_P(each_picture, has_clean_alpha_and_the_ground_its_table_says) {
    const platform::pixmap p = picture(GetParam().name);
    ASSERT_EQ(p.width(), GetParam().width);
    ASSERT_EQ(p.height(), GetParam().height);
    int clear = 0;
    for (std::uint32_t argb : p.pixels()) {
        ASSERT_TRUE(alpha(argb) == 0 || alpha(argb) == 255) << "alpha " << alpha(argb);
        clear += alpha(argb) == 0;
    }
    if (GetParam().kind == ground::opaque) {
        EXPECT_EQ(clear, 0);
    } else if (GetParam().kind == ground::clear) {
        EXPECT_GT(clear, 0);
    }
}

// A strip cut into the wrong grid shows up as an empty cell.
TEST_P(each_picture, draws_something_in_every_cell) {
    const platform::pixmap p = picture(GetParam().name);
    const int cells = GetParam().cells, cell_width = p.width() / cells;
    ASSERT_EQ(cell_width * cells, p.width());
    for (int cell = 0; cell < cells; ++cell) {
        int inked = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = cell * cell_width; x < (cell + 1) * cell_width; ++x)
                inked += opaque(p.read(x, y));
        EXPECT_GT(inked, 0) << "cell " << cell;
    }
}

std::string picture_name(const testing::TestParamInfo<expected_picture>& info) {
    std::string name = info.param.name;
    name = name.substr(0, name.size() - 4);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(picture_table, each_picture, testing::ValuesIn(picture_table), picture_name);

class each_word : public testing::TestWithParam<expected_picture> {};

std::vector<expected_picture> word_pictures() {
    std::vector<expected_picture> words;
    for (const expected_picture& p : picture_table)
        if (p.word)
            words.push_back(p);
    return words;
}

// Letters of one colour on a transparent ground, with no empty column at
// either end; where the font sets the word at the picture's width, exactly
// the font's letters.
TEST_P(each_word, is_fitted_in_one_colour) {
    const platform::pixmap p = picture(GetParam().name);
    std::set<std::uint32_t> colours;
    for (std::uint32_t argb : p.pixels())
        if (opaque(argb))
            colours.insert(argb);
    EXPECT_EQ(colours.size(), 1u);
    for (int x : {0, p.width() - 1}) {
        bool inked = false;
        for (int y = 0; y < p.height(); ++y)
            inked = inked || opaque(p.read(x, y));
        EXPECT_TRUE(inked) << "column " << x << " is empty";
    }
    const pictures::font font = game_font();
    const std::string word = GetParam().word;
    if (font.width_of(word) != p.width())
        return;
    const pictures::image letters = font.render(word, {255, 255, 255, 255});
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            EXPECT_EQ(opaque(p.read(x, y)), letters.at(x, y).a == 255) << "pixel (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(picture_table, each_word, testing::ValuesIn(word_pictures()), picture_name);

TEST(fixed_pixels, digits_are_the_fonts_digits_in_white) {
    const platform::pixmap p = picture("interfaz/numeros.png");
    const pictures::font font = game_font();
    for (int digit = 0; digit <= 9; ++digit) {
        const pictures::glyph& g = *font.find(char('0' + digit));
        ASSERT_EQ(g.width, 3);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t argb = p.read(3 * digit + x, y);
                if (g.ink(x, y))
                    EXPECT_TRUE(is_white(argb)) << "digit " << digit << " at (" << x << ", " << y << ")";
                else
                    EXPECT_EQ(alpha(argb), 0u) << "digit " << digit << " at (" << x << ", " << y << ")";
            }
    }
}

TEST(fixed_pixels, pointer_is_a_red_x_of_five_pixels_in_the_middle) {
    const platform::pixmap p = picture("interfaz/puntero.png");
    const std::set<std::pair<int, int>> cross = {{2, 2}, {4, 2}, {3, 3}, {2, 4}, {4, 4}};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            if (cross.count({x, y}))
                EXPECT_TRUE(is_red(p.read(x, y))) << "(" << x << ", " << y << ")";
            else
                EXPECT_EQ(alpha(p.read(x, y)), 0u) << "(" << x << ", " << y << ")";
        }
}

TEST(fixed_pixels, car_faces_right_with_wheels_body_and_cockpit) {
    const platform::pixmap p = picture("conduce/coche.png");
    // W wheel, R body, B cockpit, '.' transparent.
    const char* const layout[] = {"W.W.", "RBRR", "W.W."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t argb = p.read(x, y);
            switch (layout[y][x]) {
            case 'W': EXPECT_TRUE(is_black(argb)) << "(" << x << ", " << y << ")"; break;
            case 'R': EXPECT_TRUE(is_red(argb)) << "(" << x << ", " << y << ")"; break;
            case 'B': EXPECT_TRUE(is_blue(argb)) << "(" << x << ", " << y << ")"; break;
            default: EXPECT_EQ(alpha(argb), 0u) << "(" << x << ", " << y << ")";
            }
        }
}

// The words are of one colour (checked above), so their first inked pixel
// tells it.
std::uint32_t ink_of(const std::string& name) {
    const platform::pixmap p = picture(name);
    for (std::uint32_t argb : p.pixels())
        if (opaque(argb))
            return argb;
    return 0;
}

TEST(fixed_pixels, words_in_their_given_colours) {
    EXPECT_EQ(ink_of("conduce/texto.png"), 0xfff9f9f8u);
    for (const char* name : {"gatoperrocerdo/texto_gato.png", "gatoperrocerdo/texto_perro.png",
                             "gatoperrocerdo/texto_cerdo.png"})
        EXPECT_TRUE(is_black(ink_of(name))) << name;
}

// The driving mask, written out from its table: for each row, the runs of
// non-black cells as first column, last column and colour.
struct mask_run {
    int first_row, last_row, first_column, last_column;
    std::uint32_t colour;
};

constexpr std::uint32_t mask_white = 0xffffffff, mask_red = 0xffff0000, mask_green = 0xff00ff00,
                        mask_blue = 0xff0000ff, mask_black = 0xff000000;

const mask_run mask_table[] = {
    {2, 2, 4, 35, mask_white},   {3, 5, 3, 36, mask_white},   {6, 6, 3, 7, mask_white},
    {6, 6, 32, 36, mask_white},  {7, 12, 3, 6, mask_white},   {7, 12, 33, 36, mask_white},
    {13, 17, 3, 6, mask_red},    {13, 17, 33, 36, mask_green}, {18, 22, 3, 6, mask_white},
    {18, 22, 33, 36, mask_white}, {23, 23, 3, 7, mask_white},  {23, 23, 32, 36, mask_white},
    {24, 26, 3, 13, mask_white}, {24, 26, 14, 18, mask_blue},  {24, 26, 19, 36, mask_white},
    {27, 27, 4, 13, mask_white}, {27, 27, 14, 18, mask_blue},  {27, 27, 19, 35, mask_white},
};

std::uint32_t mask_cell(int column, int row) {
    for (const mask_run& run : mask_table)
        if (row >= run.first_row && row <= run.last_row && column >= run.first_column && column <= run.last_column)
            return run.colour;
    return mask_black;
}

TEST(driving_mask, matches_its_table_pixel_by_pixel) {
    const platform::pixmap p = picture("conduce/mascara.png");
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(p.read(x, y), mask_cell(x, y)) << "cell (" << x << ", " << y << ")";
            ++counts[p.read(x, y)];
        }
    const std::map<std::uint32_t, int> expected = {
        {mask_black, 784}, {mask_white, 356}, {mask_red, 20}, {mask_green, 20}, {mask_blue, 20}};
    EXPECT_EQ(counts, expected);
}

// Where the visible road must be: every non-black mask cell, and the strip
// one cell wide along the ring's inner edge where the mask is black, so the
// car crashes on the innermost road the player can see.
bool on_visible_road(int column, int row) {
    if (mask_cell(column, row) != mask_black)
        return true;
    const bool inner_columns = (column == 7 || column == 32) && row >= 7 && row <= 22;
    const bool inner_rows = (row == 6 || row == 23) && column >= 8 && column <= 31;
    const bool corners = (column == 8 || column == 31) && (row == 7 || row == 22);
    return inner_columns || inner_rows || corners;
}

TEST(track, road_covers_exactly_the_mask_road_and_its_inner_strip) {
    const platform::pixmap p = picture("conduce/fondo.png");
    std::set<std::uint32_t> road_colours;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (on_visible_road(x, y))
                road_colours.insert(p.read(x, y));
    EXPECT_LE(road_colours.size(), 3u) << "road, tyre streaks and start line";
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (!on_visible_road(x, y)) {
                EXPECT_FALSE(road_colours.count(p.read(x, y))) << "road colour off the road at (" << x << ", " << y << ")";
            }
}

TEST(track, start_line_crosses_the_bottom_straight) {
    const platform::pixmap p = picture("conduce/fondo.png");
    for (int y = 23; y <= 27; ++y) {
        EXPECT_TRUE(is_white(p.read(18, y))) << "column 18, row " << y;
        // Column 16 is white on every other row: rows 23, 25 and 27, or 24 and 26.
        EXPECT_NE(is_white(p.read(16, y)), is_white(p.read(16, y + 1))) << "column 16, rows " << y << "-" << y + 1;
        EXPECT_FALSE(is_white(p.read(17, y))) << "column 17, row " << y;
    }
}

// The game draws its windows over these places; a place that differs from
// the dark window would show around a lit one.
TEST(copy_windows, background_holds_a_dark_window_at_each_of_the_18_places) {
    const platform::pixmap background = picture("copia/fondo.png");
    const platform::pixmap window = picture("copia/ventana.png");
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 4; ++y) {
            const bool pane = x == 1 && (y == 1 || y == 2);
            EXPECT_TRUE(pane ? is_black(window.read(x, y)) : is_grey(window.read(x, y))) << "dark cell (" << x << ", " << y << ")";
            EXPECT_TRUE(opaque(window.read(3 + x, y))) << "lit cell (" << x << ", " << y << ")";
        }
    EXPECT_NE(window.read(4, 1), window.read(1, 1)) << "the lit pane";
    for (int left : {6, 10, 14, 23, 27, 31})
        for (int top : {7, 12, 17})
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(background.read(left + x, top + y), window.read(x, y))
                        << "place at column " << left << ", row " << top;
}

TEST(strike_pictures, sword_tip_reaches_the_last_column_of_the_striking_cell) {
    const platform::pixmap hero = picture("mata/bueno.png");
    bool tip = false;
    for (int y = 0; y < hero.height(); ++y)
        tip = tip || opaque(hero.read(47, y));
    EXPECT_TRUE(tip);
}

TEST(strike_pictures, grass_fills_the_bottom_five_rows) {
    const platform::pixmap field = picture("mata/fondo.png");
    const auto green_in_row = [&](int y) {
        int n = 0;
        for (int x = 0; x < 40; ++x)
            n += is_green(field.read(x, y));
        return n;
    };
    for (int y = 25; y < 30; ++y)
        EXPECT_GT(green_in_row(y), 20) << "row " << y;
    EXPECT_LE(green_in_row(24), 20) << "row 24 is above the grass";
}

TEST(coin_pictures, floor_line_is_row_23_level_with_the_standing_hero) {
    const platform::pixmap floor = picture("coge/fondo.png");
    for (int x = 0; x < 40; ++x) {
        EXPECT_GT(brightness(floor.read(x, 23)), brightness(floor.read(x, 22))) << "column " << x;
        EXPECT_GT(brightness(floor.read(x, 23)), brightness(floor.read(x, 24))) << "column " << x;
    }
    // Standing at y 80, the 8-row cell drawn at scale 4 ends at canvas y 95:
    // its last row lies on background row 23.
    const platform::pixmap hero = picture("coge/dolm.png");
    bool boots = false;
    for (int x = 0; x < 4; ++x)
        boots = boots || opaque(hero.read(x, 7));
    EXPECT_TRUE(boots);
}

// Relative luminance of an sRGB colour and the contrast ratio of two, as
// accessibility guidelines measure them.
double luminance(std::uint32_t argb) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red(argb)) + 0.7152 * linear(green(argb)) + 0.0722 * linear(blue(argb));
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct area {
    int left, top, right, bottom;  // inclusive
};

constexpr area whole_picture{0, 0, 999, 999};

// An instruction w pixels wide at scale 4, shaken one canvas unit either
// way about (80, 15).
constexpr area instruction(int width) { return {80 - 2 * width - 1, 4, 80 + 2 * width, 25}; }

std::set<std::uint32_t> colours_in(const platform::pixmap& p, area a) {
    std::set<std::uint32_t> colours;
    for (int y = std::max(a.top, 0); y <= std::min(a.bottom, p.height() - 1); ++y)
        for (int x = std::max(a.left, 0); x <= std::min(a.right, p.width() - 1); ++x)
            if (opaque(p.read(x, y)))
                colours.insert(p.read(x, y));
    return colours;
}

// Something a player must find at a glance, against every colour of the
// 40x30 background (drawn at scale 4 over the canvas) in the canvas area
// where the game can draw it.
struct contrast_case {
    const char* name;
    const char* sprite;
    area sprite_pixels;
    const char* background;
    area canvas;
    double minimum;
};

void PrintTo(const contrast_case& c, std::ostream* out) { *out << c.name; }

const contrast_case contrast_table[] = {
    // The nine spiders: centres x 31 to 127, y 40 to 104, 48x24 units each.
    {"spider", "invertido/arana.png", whole_picture, "invertido/fondo.png", {7, 28, 150, 115}, 2.0},
    // The coin hero, both cells, anywhere across, centre y 80 (ground) to 50
    // (top of a jump): rows 0-6 cover y - 16 to y + 11, his boots y + 12 to y + 15.
    {"coin_hero", "coge/dolm.png", {0, 0, 7, 6}, "coge/fondo.png", {0, 34, 159, 91}, 2.0},
    {"coin_hero_boots", "coge/dolm.png", {0, 7, 7, 7}, "coge/fondo.png", {0, 62, 159, 95}, 2.0},
    {"kill", "mata/texto.png", whole_picture, "mata/fondo.png", instruction(18), 2.5},
    {"copy", "copia/texto.png", whole_picture, "copia/fondo.png", instruction(17), 2.5},
    // Attempts at (10, 15); a negative count puts its digit one place right.
    {"copy_counter", "interfaz/numeros.png", whole_picture, "copia/fondo.png", {4, 5, 31, 24}, 2.5},
    {"shit", "caga/texto.png", whole_picture, "caga/fondo.png", instruction(17), 2.5},
};

class each_contrast : public testing::TestWithParam<contrast_case> {};

TEST_P(each_contrast, stands_out_from_every_background_colour_under_it) {
    const contrast_case& c = GetParam();
    const area& u = c.canvas;
    const std::set<std::uint32_t> inks = colours_in(picture(c.sprite), c.sprite_pixels);
    const std::set<std::uint32_t> grounds =
        colours_in(picture(c.background), {u.left / 4, u.top / 4, u.right / 4, u.bottom / 4});
    ASSERT_FALSE(inks.empty());
    ASSERT_FALSE(grounds.empty());
    for (std::uint32_t ink : inks)
        for (std::uint32_t ground : grounds)
            EXPECT_GE(contrast(ink, ground), c.minimum)
                << std::hex << std::setfill('0') << std::setw(6) << (ink & 0xffffff) << " on " << std::setw(6)
                << (ground & 0xffffff);
}

INSTANTIATE_TEST_SUITE_P(contrast_table, each_contrast, testing::ValuesIn(contrast_table),
                         [](const testing::TestParamInfo<contrast_case>& info) { return std::string(info.param.name); });

// A press reaches 10 canvas units about a hill's centre: at scale 4, pixels
// 3 to 7 of the 11x11 cell both ways. What looks like the hill must lie
// there, and the mole out or whacked stands on that same hill.
TEST(mole_pictures, hill_lies_within_the_press_reach_in_every_cell) {
    const platform::pixmap strip = picture("cruje/topo.png");
    const auto reached = [](int at) { return at >= 3 && at <= 7; };
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                const std::uint32_t argb = strip.read(11 * cell + x, y);
                if (opaque(argb)) {
                    EXPECT_TRUE(reached(x) && (cell > 0 || reached(y))) << "cell " << cell << " (" << x << ", " << y << ")";
                }
                if (y == 7) {
                    EXPECT_EQ(argb, strip.read(x, y)) << "foot of the hill in cell " << cell << ", column " << x;
                }
            }
}

// The body rises one pixel while he farts; the seated pose keeps its top
// row clear so that the lifted one still shows the top of his hair.
TEST(fart_pictures, lifted_pose_keeps_the_whole_head) {
    const platform::pixmap strip = picture("caga/cagon.png");
    int hair = 0;
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(alpha(strip.read(x, 0)), 0u) << "seated, column " << x;
        EXPECT_EQ(strip.read(12 + x, 0), strip.read(x, 1)) << "lifted, column " << x;
        hair += opaque(strip.read(x, 1));
    }
    EXPECT_GT(hair, 0);
}

}  // namespace
