// The picture generator: its source parser, its font and its PNG writer.
// The pictures it made are checked in pictures_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/font.h"
#include "pictures/png_writer.h"
#include "pictures/source.h"
#include "platform/pixmap.h"

namespace {

// The build passes the font's path (tests/pictures_regen.cmake).
pictures::font game_font() { return pictures::font::load(TOMBOLIX_PICTURE_FONT); }

// The generator's parser: a good source gives exactly its pixels, and each
// kind of mistake fails naming the file and line.
TEST(picture_source, makes_grid_and_word_pictures) {
    const pictures::font font = game_font();
    // The 3x2 grid uses the colours a and Z. A dot gives a fully transparent pixel, and the
    // comment and blank lines are skipped. Row "a.Z" reads (1,2,3), clear, (250,0,9), and row
    // "Za." starts with Z.
    const pictures::image grid = pictures::parse_source(
        "# a comment\nsize 3 2\ncolour a 1 2 3\n\ncolour Z 250 0 9\ngrid\na.Z\nZa.\n", "t.txt", font);
    ASSERT_EQ(grid.width(), 3);
    ASSERT_EQ(grid.height(), 2);
    EXPECT_EQ(grid.at(0, 0), (pictures::rgba{1, 2, 3, 255}));
    EXPECT_EQ(grid.at(1, 0), (pictures::rgba{0, 0, 0, 0}));
    EXPECT_EQ(grid.at(2, 0), (pictures::rgba{250, 0, 9, 255}));
    EXPECT_EQ(grid.at(0, 1), (pictures::rgba{250, 0, 9, 255}));

    // CRLF line ends are accepted. The size 7x5 has to match the rendered width of "HI" and the
    // font's five rows, as the 8x5 and 7x4 cases below show.
    const pictures::image word = pictures::parse_source("size 7 5\r\nword HI 9 8 7\r\n", "t.txt", font);
    EXPECT_EQ(word.at(0, 0), (pictures::rgba{9, 8, 7, 255}));
    EXPECT_EQ(word.at(3, 0), (pictures::rgba{0, 0, 0, 0})) << "the column between the letters";
}

struct bad_source {
    const char* mistake;
    const char* text;
    int line;
};

void PrintTo(const bad_source& b, std::ostream* out) { *out << b.mistake; }

const bad_source bad_sources[] = {
    {"no size", "colour a 1 2 3\ngrid\n", 2},
    {"size twice", "size 1 1\nsize 1 1\n", 2},
    {"size of nothing", "size 0 4\n", 1},
    {"size not a number", "size 4x 4\n", 1},
    {"absurd size", "size 100000 1\n", 1},
    {"colour above 255", "size 1 1\ncolour a 1 2 256\n", 2},
    {"negative colour", "size 1 1\ncolour a -1 2 3\n", 2},
    {"colour named by a dot", "size 1 1\ncolour . 1 2 3\n", 2},
    {"colour named by a hash", "size 1 1\ncolour # 1 2 3\n", 2},
    {"colour named twice", "size 1 1\ncolour a 1 2 3\ncolour a 1 2 3\n", 3},
    {"colour with a long name", "size 1 1\ncolour ab 1 2 3\n", 2},
    {"grid row too short", "size 2 2\ncolour a 1 2 3\ngrid\naa\na\n", 5},
    {"grid row too long", "size 2 1\ncolour a 1 2 3\ngrid\naaa\n", 4},
    {"grid cut short", "size 2 3\ncolour a 1 2 3\ngrid\naa\naa\n", 5},
    {"grid before size", "grid\n", 1},
    {"unknown colour in the grid", "size 2 1\ncolour a 1 2 3\ngrid\nab\n", 4},
    {"text after the grid", "size 1 1\ncolour a 1 2 3\ngrid\na\nsize 1 1\n", 5},
    {"no grid or word", "size 1 1\ncolour a 1 2 3\n", 2},
    {"unknown line", "size 1 1\npalette a\n", 2},
    {"word of the wrong width", "size 8 5\nword HI 1 2 3\n", 2},
    {"word not 5 high", "size 7 4\nword HI 1 2 3\n", 2},
    {"word with a letter the font lacks", "size 7 5\nword Hi 1 2 3\n", 2},
    {"word with a palette", "size 7 5\ncolour a 1 2 3\nword HI 1 2 3\n", 3},
    {"empty file", "", 1},
};

class bad_picture_source : public testing::TestWithParam<bad_source> {};

TEST_P(bad_picture_source, fails_naming_file_and_line) {
    const pictures::font font = game_font();
    // parse_source must throw std::runtime_error with a message starting "bad.txt:<line>: ".
    // Returning normally counts as a failure, and any other exception type escapes the catch and
    // fails the test as thrown.
    try {
        pictures::parse_source(GetParam().text, "bad.txt", font);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("bad.txt:" + std::to_string(GetParam().line) + ": "))
            << e.what();
    }
}

// Without a name generator the instances are numbered, so PrintTo's mistake text is what
// identifies a failing case in the output.
INSTANTIATE_TEST_SUITE_P(mistakes, bad_picture_source, testing::ValuesIn(bad_sources));

TEST(picture_font, rejects_malformed_glyphs) {
    // Each text holds one flaw: too few rows, rows of unequal width, a mark other than X or dot, a
    // two-letter glyph name, or a letter defined twice.
    for (const char* text : {"glyph A\nX.X\nX.X\n", "glyph A\nXX\nX.X\nX\nX\nX\n", "glyph A\nX\nX\nX\nX\nO\n",
                             "glyph AB\n", "glyph A\nX\nX\nX\nX\nX\nglyph A\nX\nX\nX\nX\nX\n"})
        EXPECT_THROW(pictures::font::parse(text, "font.txt"), std::runtime_error) << text;
}

// What the generator writes, the game's decoder reads back unchanged.
TEST(picture_writer, round_trips_through_the_games_decoder) {
    pictures::image original(3, 2);
    original.set(0, 0, {255, 0, 0, 255});
    original.set(2, 1, {1, 2, 3, 255});
    // Encoding the same image twice must give identical bytes, so the output depends only on the
    // pixels.
    const std::vector<std::uint8_t> png = pictures::encode_png(original);
    EXPECT_EQ(png, pictures::encode_png(original)) << "the same picture gives the same bytes";
    // decode_png yields ARGB words, so rgba {255,0,0,255} reads back as 0xffff0000.
    const platform::pixmap decoded = platform::decode_png(png);
    ASSERT_EQ(decoded.width(), 3);
    ASSERT_EQ(decoded.height(), 2);
    EXPECT_EQ(decoded.read(0, 0), 0xffff0000u);
    EXPECT_EQ(decoded.read(2, 1), 0xff010203u);
    // The pixel never set reads 0, so a new image starts fully transparent black, and that
    // survives the round trip.
    EXPECT_EQ(decoded.read(1, 0), 0u);
}

}  // namespace
