// Drawing on the headless display, checked by reading the back buffer:
// where pictures land when scaled, mirrored and turned, transparency,
// strips, lines and captures drawn back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/system.h"
#include "support/headless_settings.h"
#include "platform_png.h"

namespace {

// blue is the clear colour (0, 0, 200) that tests set, since 200 is 0xc8, and black is the
// fixture's clear colour.
constexpr std::uint32_t black = 0xff000000;
constexpr std::uint32_t white = 0xffffffff;
constexpr std::uint32_t red = 0xffff0000;
constexpr std::uint32_t blue = 0xff0000c8;

// Every pixel of a test picture has its own colour, so a misplaced or
// mirrored pixel shows.
std::uint32_t pattern(int u, int v) { return 0xff000099u | std::uint32_t(10 + 6 * u) << 16 | std::uint32_t(10 + 8 * v) << 8; }

// The red channel is 10+6u and the green 10+8v, so the largest picture, 40x30, reaches 244 and 242
// and stays below 256, keeping every pixel distinct.
platform::pixmap patterned(int w, int h) {
    platform::pixmap pixels(w, h);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) pixels.write(u, v, pattern(u, v));
    return pixels;
}

// answer is replaced by a function that returns 0 whatever text it gets.
platform::settings headless() {
    platform::settings s = headless_settings();
    s.answer = [](const std::string&) { return 0; };
    return s;
}

class screen_test : public ::testing::Test {
protected:
    // Each test starts with blending on, centre handles on and a black screen; cases that need
    // other settings change them before drawing.
    screen_test() {
        host.set_title("Tombolix");
        screen.set_alpha_blending(true);
        screen.set_centre_handles(true);
        screen.set_clear_colour(0, 0, 0);
        screen.clear();
    }

    // host must stay declared before screen, because screen's initialiser calls host.open_display,
    // and members are built in declaration order.
    platform::system host{headless()};
    platform::display& screen = host.open_display(false);
};

// A negative sx or sy mirrors the picture; centre chooses centre handles over top-left ones for
// the picture made from the case.
struct draw_case {
    const char* name;
    int w, h;
    float x, y, sx, sy, degrees;
    bool centre;
};

// Where a pixel of the screen should come from, worked out backwards from
// the pixel's centre: undo the turn (clockwise on screen), then the scale.
// The pictures are opaque and the screen around them blue, so a picture
// that is copied rather than blended shows if it paints beyond itself.
std::uint32_t expected_at(const draw_case& c, int px, int py) {
    // acos(-1) is pi. Example: "the car turned 90" at (80, 100), scale 4; pixel (80, 100) has dx =
    // dy = 0.5, cos is 0 and sin is -1, so rx = 0.5 and ry = -0.5, and u = 0.125 + 2, v = -0.125 +
    // 1.5 give pattern(2, 1).
    const double angle = -c.degrees * std::acos(-1.0) / 180.0;
    const double dx = px + 0.5 - c.x;
    const double dy = py + 0.5 - c.y;
    const double rx = dx * std::cos(angle) - dy * std::sin(angle);
    const double ry = dx * std::sin(angle) + dy * std::cos(angle);
    const double u = rx / c.sx + (c.centre ? c.w / 2.0 : 0.0);
    const double v = ry / c.sy + (c.centre ? c.h / 2.0 : 0.0);
    // Dividing by a negative scale flips u or v about the handle. Anything outside the picture
    // expects the blue clear colour.
    if (u < 0 || u >= c.w || v < 0 || v >= c.h) return blue;
    // u and v are non-negative here, so the cast rounds down.
    return pattern(static_cast<int>(u), static_cast<int>(v));
}

std::string hex(std::uint32_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

TEST_F(screen_test, pictures_land_scaled_mirrored_and_turned_about_their_handle) {
    const draw_case cases[] = {
        {"5x3 at scale 4 covers x 70-90, y 104-116", 5, 3, 80, 110, 4, 4, 0, true},
        {"mirrored left to right", 5, 3, 80, 110, -4, 4, 0, true},
        {"mirrored top to bottom", 5, 3, 80, 110, 4, -4, 0, true},
        {"mirrored both ways", 5, 3, 80, 110, -4, -4, 0, true},
        {"the car turned 90", 4, 3, 80, 100, 4, 4, 90, true},
        {"the car turned 180", 4, 3, 80, 100, 4, 4, 180, true},
        {"the car turned 270", 4, 3, 80, 100, 4, 4, 270, true},
        {"the car mirrored, then turned 90", 4, 3, 80, 100, -4, 4, 90, true},
        {"40x30 at scale 16 fills the screen", 40, 30, 320, 240, 16, 16, 0, true},
        {"corner handle", 5, 3, 10, 20, 3, 2, 0, false},
        {"corner handle, mirrored", 5, 3, 30, 20, -3, -2, 0, false},
        {"corner handle, turned 90", 5, 3, 30, 20, 2, 2, 90, false},
    };
    // Centre handles are set before make_picture, because a picture keeps the handle mode it was
    // made with.
    for (const draw_case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.set_centre_handles(c.centre);
        const auto image = screen.make_picture(patterned(c.w, c.h));
        screen.set_clear_colour(0, 0, 200);
        screen.clear();
        screen.set_scale(c.sx, c.sy);
        screen.set_rotation(c.degrees);
        screen.draw(*image, c.x, c.y);
        const platform::pixmap shot = screen.grab(0, 0, platform::display::width, platform::display::height);
        int wrong = 0;
        // Only the first wrong pixel is described, while the count covers the whole screen.
        for (int py = 0; py < shot.height(); ++py)
            for (int px = 0; px < shot.width(); ++px)
                if (shot.read(px, py) != expected_at(c, px, py) && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel (" << px << ", " << py << "): " << hex(shot.read(px, py))
                                  << " instead of " << hex(expected_at(c, px, py));
        EXPECT_EQ(wrong, 0);
    }
}

// A 5x3 picture centred at (80, 110) has handle (2.5, 1.5), which becomes (10, 6) at scale 4, so
// it covers x 70-89 and y 104-115. No pattern pixel is black, since blue is always 0x99.
TEST_F(screen_test, the_5x3_at_scale_4_has_the_extent_the_game_counts_on) {
    const auto ship = screen.make_picture(patterned(5, 3));
    screen.set_scale(4, 4);
    screen.draw(*ship, 80, 110);
    const platform::pixmap shot = screen.grab(0, 0, 160, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool inside = x >= 70 && x < 90 && y >= 104 && y < 116;
            ASSERT_EQ(shot.read(x, y) != black, inside) << "pixel (" << x << ", " << y << ")";
        }
}

TEST_F(screen_test, transparent_pixels_leave_the_background_only_when_blending) {
    platform::pixmap pixels(3, 1);
    pixels.write(0, 0, red);
    pixels.write(1, 0, 0x00ffffff);
    pixels.write(2, 0, 0x00000000);
    // Centred at (18, 20) at scale 4, the 3x1 picture covers x 12-23 and y 18-21, so grabbed
    // columns 0, 4 and 8 fall on its red, clear-white and clear-black pixels.
    const auto image = screen.make_picture(pixels);
    // No pixel of it is wholly transparent, yet it is not opaque.
    platform::pixmap half(1, 1);
    half.write(0, 0, 0x80ffffff);
    // The 1x1 picture at (26, 20) covers x 24-27, which is grabbed column 12.
    const auto faint = screen.make_picture(half);
    screen.set_scale(4, 4);
    for (bool blending : {true, false}) {
        SCOPED_TRACE(blending ? "blending" : "not blending");
        screen.set_alpha_blending(blending);
        screen.set_clear_colour(0, 0, 200);
        screen.clear();
        screen.draw(*image, 18, 20);
        screen.draw(*faint, 26, 20);
        const platform::pixmap shot = screen.grab(12, 18, 16, 4);
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(shot.read(0, y), red);
            // Without blending, the transparent white reads back as opaque white, because a grab
            // is always opaque.
            EXPECT_EQ(shot.read(4, y), blending ? blue : white);
            EXPECT_EQ(shot.read(8, y), blending ? blue : black);
            // Half transparent: white and blue mixed.
            if (blending) {
                EXPECT_NE(shot.read(12, y), white);
                EXPECT_NE(shot.read(12, y), blue);
            } else {
                EXPECT_EQ(shot.read(12, y), white);
            }
        }
    }
}

// The sheet row for pixel y is y/2 and the column is x/2, so cell k has colour 10+k and cells 2-4
// hold 12, 13 and 14.
TEST_F(screen_test, strip_cells_are_cut_left_to_right_then_down) {
    // A 6x4 sheet of 2x2 cells, three across and two down; cell k is
    // filled with the colour 0xff0000(10+k).
    std::vector<std::uint32_t> sheet(6 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) sheet[static_cast<std::size_t>(y * 6 + x)] = 0xff000000u | std::uint32_t(10 + (y / 2) * 3 + x / 2);
    const auto png = png_fixture::write_argb(6, 4, sheet);
    screen.set_centre_handles(false);
    // The two 2s are the cell size, then come the first cell and the count; cells 2 to 4 are
    // expected, as the colours 12+k read back show.
    const auto strip = screen.load_strip(png, 2, 2, 2, 3);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->cells(), 3);
    EXPECT_EQ(strip->cell_width(), 2);
    EXPECT_EQ(strip->cell_height(), 2);
    // With corner handles, cell k covers x 10k and 10k+1, so x 10k+2 must stay black.
    for (int k = 0; k < 3; ++k) screen.draw(*strip, 10.0f * k, 0, k);
    screen.draw(*strip, 40, 0, 3);  // no such cell: nothing drawn
    const platform::pixmap shot = screen.grab(0, 0, 50, 2);
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(shot.read(10 * k, y), 0xff000000u | std::uint32_t(12 + k)) << "cell " << k;
            EXPECT_EQ(shot.read(10 * k + 1, y), 0xff000000u | std::uint32_t(12 + k)) << "cell " << k;
            EXPECT_EQ(shot.read(10 * k + 2, y), black) << "cell " << k;
        }
    EXPECT_EQ(shot.read(40, 0), black);

    // The sheet holds six 2x2 cells, 0 to 5. At 4x4, 6/4 and 4/4 give one cell, and a zero cell
    // width is refused.
    EXPECT_FALSE(screen.load_strip(png, 2, 2, 4, 3)) << "asks for cells 4 to 6 of 6";
    EXPECT_FALSE(screen.load_strip(png, 4, 4, 0, 2)) << "4x4 cells: only one fits";
    EXPECT_FALSE(screen.load_strip(png, 0, 2, 0, 1));
    EXPECT_TRUE(screen.load_strip(png, 2, 2, 0, 6));
}

// The handle is fixed when a picture is made: half its size, 5x3 giving (2.5, 1.5). A strip takes
// its handle from the cell size, 3x5 giving (1.5, 2.5), not from the 6x5 sheet.
TEST_F(screen_test, centre_handles_apply_to_pictures_made_after_the_switch) {
    screen.set_centre_handles(false);
    const auto before = screen.make_picture(patterned(5, 3));
    screen.set_centre_handles(true);
    const auto after = screen.make_picture(patterned(5, 3));
    const auto strip = screen.load_strip(png_fixture::write_argb(6, 5, std::vector<std::uint32_t>(30, white)), 3, 5, 0, 2);
    EXPECT_EQ(before->handle_x(), 0.0f);
    EXPECT_EQ(before->handle_y(), 0.0f);
    EXPECT_EQ(after->handle_x(), 2.5f);
    EXPECT_EQ(after->handle_y(), 1.5f);
    EXPECT_EQ(strip->handle_x(), 1.5f);
    EXPECT_EQ(strip->handle_y(), 2.5f);
}

struct line_case {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> lit;
};

// The count of white pixels has to equal the expected list, so a line that lit anything extra also
// fails; line colour is expected to be white.
TEST_F(screen_test, lines_light_both_end_pixels) {
    const line_case cases[] = {
        {"across", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"back across", 6, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"down", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"one point", 5, 5, 5, 5, {{5, 5}}},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.clear();
        screen.line(static_cast<float>(c.x1), static_cast<float>(c.y1), static_cast<float>(c.x2),
                    static_cast<float>(c.y2));
        const platform::pixmap shot = screen.grab(0, 0, 10, 10);
        int count = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) count += shot.read(x, y) == white;
        EXPECT_EQ(count, static_cast<int>(c.lit.size()));
        for (auto [x, y] : c.lit) EXPECT_EQ(shot.read(x, y), white) << "(" << x << ", " << y << ")";
    }
}

// The grab reaches one pixel past 159 and 119, and those pixels must stay black.
TEST_F(screen_test, the_canvas_outline_covers_its_corners_and_nothing_outside) {
    screen.line(0, 0, 159, 0);
    screen.line(159, 0, 159, 119);
    screen.line(159, 119, 0, 119);
    screen.line(0, 119, 0, 0);
    const platform::pixmap shot = screen.grab(0, 0, 161, 121);
    for (int y = 0; y <= 120; ++y)
        for (int x = 0; x <= 160; ++x) {
            const bool edge = (x == 0 || x == 159 || y == 0 || y == 119) && x <= 159 && y <= 119;
            ASSERT_EQ(shot.read(x, y), edge ? white : black) << "(" << x << ", " << y << ")";
        }
}

// The picture is drawn at (0, 0), which is grabbed cells 1-2 because the grab starts at (-1, -1).
// Its zero alpha, copied without blending, reads back as 0xff336699. A grab wholly off screen
// reads nine opaque black pixels, and a negative width gives an empty pixmap.
TEST_F(screen_test, a_grab_is_opaque_and_reads_opaque_black_outside_the_screen) {
    platform::pixmap see_through(2, 2);
    for (int i = 0; i < 4; ++i) see_through.write(i % 2, i / 2, 0x00336699);
    screen.set_alpha_blending(false);
    screen.set_centre_handles(false);
    screen.draw(*screen.make_picture(see_through), 0, 0);
    const platform::pixmap shot = screen.grab(-1, -1, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool drawn = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(shot.read(x, y), drawn ? 0xff336699u : black) << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(screen.grab(700, 0, 3, 3).pixels(), std::vector<std::uint32_t>(9, black));
    EXPECT_EQ(screen.grab(0, 0, -5, 3).width(), 0);
}

// A microgame's frame: the 160x120 corner captured and drawn back at scale
// 2 about its centre, at the window corner plus (160, 120).
TEST_F(screen_test, a_captured_frame_drawn_at_scale_2_fills_its_window_from_the_corner) {
    // 40x30 at scale 4 from the corner fills the 160x120 capture, and the diagonal line adds
    // white.
    screen.set_centre_handles(false);
    const auto scene = screen.make_picture(patterned(40, 30));
    screen.set_scale(4, 4);
    screen.draw(*scene, 0, 0);
    screen.set_scale(1, 1);
    screen.line(0, 0, 159, 119);
    // Centre handles go on before the frame is made, so its handle is (80, 60), which becomes
    // (160, 120) at scale 2; drawing at corner + (160, 120) puts its top-left at the corner.
    screen.set_centre_handles(true);
    const platform::pixmap capture = screen.grab(0, 0, 160, 120);
    const auto frame = screen.make_picture(capture);

    // The expected frame starts at the floor of each corner, so (123.875, 200.25) lands at (123,
    // 200), and (320, 240) ends it at (640, 480).
    const std::pair<float, float> corners[] = {{0, 100}, {320, 240}, {123.875f, 200.25f}, {17.5f, 100.5f}};
    for (auto [cx, cy] : corners) {
        SCOPED_TRACE("corner (" + std::to_string(cx) + ", " + std::to_string(cy) + ")");
        screen.clear();
        screen.set_scale(2, 2);
        screen.draw(*frame, cx + 160, cy + 120);
        const int left = static_cast<int>(std::floor(cx));
        const int top = static_cast<int>(std::floor(cy));
        const platform::pixmap shot = screen.grab(left - 1, top - 1, 322, 242);
        int wrong = 0;
        for (int y = 0; y < 242; ++y)
            for (int x = 0; x < 322; ++x) {
                const bool inside = x >= 1 && x <= 320 && y >= 1 && y <= 240;
                // Grabbed pixel x from 1 to 320 shows capture column (x-1)/2: each captured pixel
                // is doubled.
                const std::uint32_t want = inside ? capture.read((x - 1) / 2, (y - 1) / 2) : black;
                wrong += shot.read(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(screen_test, pictures_at_fractional_places_meet_without_a_gap) {
    platform::pixmap bar(10, 1);
    for (int x = 0; x < 10; ++x) bar.write(x, 0, white);
    screen.set_centre_handles(false);
    const auto image = screen.make_picture(bar);
    // The expectation matches taking the whole part of each place: 5.5 covers 5-14, 15.5 covers
    // 15-24 and 25.25 covers 25-34, so white runs unbroken from 5 to 34, in row 3 for y 3.75.
    for (float left : {5.5f, 15.5f, 25.25f}) screen.draw(*image, left, 3.75f);
    const platform::pixmap shot = screen.grab(0, 3, 40, 1);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(shot.read(x, 0), x >= 5 && x < 35 ? white : black) << "x " << x;
}

TEST_F(screen_test, present_keeps_drawing_into_the_back_buffer) {
    EXPECT_EQ(screen.zoom(), 1);
    EXPECT_EQ(screen.origin_x(), 0);
    EXPECT_EQ(screen.origin_y(), 0);
    screen.set_clear_colour(10, 20, 30);
    screen.clear();
    // After present, the clear colour 0xff0a141e is still read back and the line adds one white
    // pixel at (1, 1), so the back buffer keeps what was drawn.
    screen.present();
    screen.line(1, 1, 1, 1);
    EXPECT_EQ(screen.grab(0, 0, 2, 2).pixels(), (std::vector<std::uint32_t>{0xff0a141e, 0xff0a141e, 0xff0a141e, white}));
}

TEST(display, full_screen_shows_the_buffer_at_a_whole_factor_centred) {
    platform::system host{headless()};
    platform::display& screen = host.open_display(true);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(screen.window(), &w, &h);
    EXPECT_TRUE(screen.fullscreen());
    EXPECT_GE(screen.zoom(), 1);
    // The zoom is the whole factor that fits, and each origin is half the space left over.
    EXPECT_LE(screen.zoom() * platform::display::width, w);
    EXPECT_EQ(screen.origin_x(), (w - screen.zoom() * platform::display::width) / 2);
    EXPECT_EQ(screen.origin_y(), (h - screen.zoom() * platform::display::height) / 2);
    int x = 0;
    int y = 0;
    screen.window_to_buffer(screen.origin_x() + 3 * screen.zoom(), screen.origin_y() + 5 * screen.zoom(), x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 5);
    // For any zoom above 1, dividing -1 by the zoom and dropping the fraction would give 0, so -1
    // here requires rounding down.
    screen.window_to_buffer(screen.origin_x() - 1, screen.origin_y() - 1, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    screen.close();
}

// A resize read in the same event pump as a pointer motion lays the buffer
// out again before the motion is mapped.
TEST(display, the_layout_follows_the_window_size_before_the_pointer_is_mapped) {
    // 1300 by 1000 fits zoom 2 (1280 by 960, while 3 times 640 is too wide), leaving origins
    // (1300-1280)/2 = 10 and (1000-960)/2 = 20; 800 by 600 gives zoom 1 with origins 80 and 60.
    platform::system host{headless()};
    platform::display& screen = host.open_display(false);
    const struct {
        int w, h, zoom, origin_x, origin_y;
    } sizes[] = {{800, 600, 1, 80, 60}, {1300, 1000, 2, 10, 20}, {640, 480, 1, 0, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_SetWindowSize(screen.window(), size.w, size.h);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        // The motion points at buffer (100, 50) under the new layout, so it only maps back to
        // (100, 50) if the resize is applied first.
        motion.motion.x = size.origin_x + 100 * size.zoom;
        motion.motion.y = size.origin_y + 50 * size.zoom;
        SDL_PushEvent(&motion);
        host.pump_events();
        EXPECT_EQ(screen.zoom(), size.zoom);
        EXPECT_EQ(screen.origin_x(), size.origin_x);
        EXPECT_EQ(screen.origin_y(), size.origin_y);
        EXPECT_EQ(host.keys.pointer_x(), 100);
        EXPECT_EQ(host.keys.pointer_y(), 50);
    }
}

TEST(display, a_picture_may_be_released_after_the_display_and_system_are_gone) {
    auto host = std::make_unique<platform::system>(headless());
    std::shared_ptr<platform::picture> kept = host->open_display(false).make_picture(patterned(3, 3));
    host.reset();
    // kept is still usable after host is destroyed, and releasing it afterwards must not fail.
    EXPECT_EQ(kept->cell_width(), 3);
    kept.reset();
}

TEST(display, a_display_that_cannot_open_fails_with_the_reason) {
    platform::settings s = headless();
    s.video_driver = "no-such-driver";
    platform::system host{s};
    try {
        host.open_display(false);
        FAIL() << "opened a display";
    } catch (const platform::failure& e) {
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("cannot open the display: ", 0), 0u) << e.what();
    }
}

}  // namespace
