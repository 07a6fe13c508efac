// The host's smaller services: the catalogue of built-in files and the
// loaders by URL, the start-up question, random numbers and the clock.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/system.h"
#include "support/headless_settings.h"
#include "platform_png.h"

namespace {

using png_fixture::byte_vector;

// Two different arrays, so the data pointer returned by open shows which registration was kept.
const byte_vector first_bytes = {1, 2, 3};
const byte_vector second_bytes = {9, 9};

// add returns 1 for a new name and 0 when the exact name is already present. The duplicate leaves
// the first bytes in place. A name that differs only in case counts as new, which makes two
// entries.
TEST(catalogue, the_first_registration_of_a_name_wins) {
    platform::catalogue files;
    EXPECT_EQ(files.add("sonidos/_ok.wav", first_bytes), 1);
    EXPECT_EQ(files.add("sonidos/_ok.wav", second_bytes), 0);
    EXPECT_EQ(files.add("sonidos/_OK.wav", second_bytes), 1) << "names differ by case";
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.name(0), "sonidos/_ok.wav");
    const auto found = files.open("incbin::sonidos/_ok.wav");
    ASSERT_TRUE(found);
    // The view points into first_bytes itself, so the catalogue refers to the caller's storage
    // rather than a copy.
    EXPECT_EQ(found->data(), first_bytes.data());
    EXPECT_EQ(found->size(), first_bytes.size());
}

// The "incbin::" scheme matches in any case. The name must match byte for byte: no leading slash,
// no trailing space, and the double colon is required. An empty name or an empty URL opens
// nothing.
TEST(catalogue, urls_compare_the_scheme_without_case_and_the_name_exactly) {
    platform::catalogue files;
    files.add("interfaz/numeros.png", first_bytes);
    const std::map<std::string, bool> urls = {
        {"incbin::interfaz/numeros.png", true},
        {"Incbin::interfaz/numeros.png", true},
        {"INCBIN::interfaz/numeros.png", true},
        {"incbin::Interfaz/numeros.png", false},
        {"incbin::interfaz/numeros.PNG", false},
        {"incbin::/interfaz/numeros.png", false},
        {"incbin::interfaz/numeros.png ", false},
        {"incbin:interfaz/numeros.png", false},
        {"interfaz/numeros.png", false},
        {"file::interfaz/numeros.png", false},
        {"incbinx::interfaz/numeros.png", false},
        {"incbin::", false},
        {"", false},
    };
    for (const auto& [url, opens] : urls) {
        const auto found = files.open(url);
        EXPECT_EQ(found.has_value(), opens) << url;
        if (found) {
            EXPECT_EQ(found->data(), first_bytes.data()) << url;
        }
    }
}


// Runs load and returns the message of the platform::failure it throws, or "no failure". Any other
// exception propagates and fails the test.
std::string failure_of(const std::function<void()>& load) {
    try {
        load();
    } catch (const platform::failure& e) {
        return e.what();
    }
    return "no failure";
}

// strip is a 6×5 picture of one opaque colour. broken is its first 40 bytes only. noise is 64
// bytes of 0x55 stored under a .wav name.
TEST(loaders, load_by_url_and_name_the_file_they_cannot_use) {
    const byte_vector strip = png_fixture::write_argb(6, 5, std::vector<std::uint32_t>(30, 0xff102030));
    const byte_vector broken(strip.begin(), strip.begin() + 40);
    const byte_vector noise(64, 0x55);
    platform::system host{headless_settings()};
    host.files.add("interfaz/numeros.png", strip);
    host.files.add("interfaz/roto.png", broken);
    host.files.add("sonidos/_ruido.wav", noise);

    // Before open_display, a picture load fails, and the message quotes the URL exactly as given,
    // case included.
    EXPECT_EQ(failure_of([&] { host.load_picture("Incbin::interfaz/numeros.png"); }),
              "cannot load picture Incbin::interfaz/numeros.png: the display is not open");
    host.open_display(false).set_centre_handles(true);

    const auto picture = host.load_picture("Incbin::interfaz/numeros.png");
    EXPECT_EQ(picture->cell_width(), 6);
    EXPECT_EQ(picture->cells(), 1);
    const auto cells = host.load_strip("Incbin::interfaz/numeros.png", 3, 5, 0, 2);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->cells(), 2);
    // Centred handles put the handle mid-cell, so a 3-pixel cell gives 1.5.
    EXPECT_EQ(cells->handle_x(), 1.5f);
    // A 6-pixel-wide picture holds two 3-pixel cells. Asking for three gives an empty result, not
    // a failure.
    EXPECT_FALSE(host.load_strip("Incbin::interfaz/numeros.png", 3, 5, 0, 3)) << "only two cells fit";
    // (5,4) is the bottom-right pixel. It reads back as the 0xAARRGGBB value written.
    EXPECT_EQ(host.load_pixmap("incbin::interfaz/numeros.png").read(5, 4), 0xff102030u);

    // The name differs only in case, so the catalogue finds no file.
    EXPECT_EQ(failure_of([&] { host.load_picture("Incbin::interfaz/Numeros.png"); }),
              "cannot open Incbin::interfaz/Numeros.png: no such built-in file");
    EXPECT_EQ(failure_of([&] { host.load_sound("incbin::sonidos/_nada.wav", false); }),
              "cannot open incbin::sonidos/_nada.wav: no such built-in file");
    EXPECT_EQ(failure_of([&] { host.prefetch_sounds({"incbin::sonidos/_nada.wav"}); }),
              "cannot open incbin::sonidos/_nada.wav: no such built-in file");
    // Each of the three picture loaders must fail on the truncated PNG. rfind(prefix, 0) == 0
    // checks that the message starts with the prefix.
    for (const auto& load : std::vector<std::function<void()>>{
             [&] { host.load_picture("Incbin::interfaz/roto.png"); },
             [&] { host.load_strip("Incbin::interfaz/roto.png", 3, 5, 0, 2); },
             [&] { host.load_pixmap("incbin::interfaz/roto.png"); }})
        EXPECT_EQ(failure_of(load).rfind("cannot decode picture ", 0), 0u) << failure_of(load);
    // Only the prefix is fixed. The reason after the colon comes from the decoder.
    EXPECT_EQ(failure_of([&] { host.load_sound("incbin::sonidos/_ruido.wav", false); })
                  .rfind("cannot decode sound incbin::sonidos/_ruido.wav: ", 0),
              0u);
}

// The callback's return value becomes 1 only when it is 1; 0, -1 and 2 all give 0. The question
// reaches the callback unchanged.
TEST(question, the_answer_is_1_for_ok_and_0_otherwise) {
    const std::map<int, int> answers = {{1, 1}, {0, 0}, {-1, 0}, {2, 0}};
    for (auto [given, expected] : answers) {
        platform::settings s = headless_settings();
        std::string asked;
        // given is captured by value because it is the loop's own variable.
        s.answer = [&asked, given](const std::string& message) {
            asked = message;
            return given;
        };
        platform::system host{s};
        EXPECT_EQ(host.ask("Full screen?"), expected) << "answered " << given;
        EXPECT_EQ(asked, "Full screen?");
    }
}

TEST(question, a_run_on_a_driver_that_shows_nothing_answers_0) {
    // Taking DISPLAY away makes sure it never waits for a person.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // headless_settings still names a video driver here, so ask returns 0 at once.
    platform::system host{headless_settings()};
    host.set_title("Tombolix");
    EXPECT_EQ(host.ask("Full screen?"), 0);
}

// With no window system SDL would fall back to a driver that shows nothing,
// and the game would run on unseen; instead the alert cannot open and the
// display fails with the reason.
TEST(question, with_no_window_system_the_alert_answers_0_and_the_display_fails) {
    // Here the driver is cleared both in the settings and in SDL_VIDEODRIVER, so nothing forces
    // one. The old environment value is saved first and put back at the end, so later tests in the
    // same process keep it. DISPLAY is not restored.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("SDL_VIDEODRIVER");
    {
        platform::settings s = headless_settings();
        s.video_driver.clear();
        platform::system host{s};
        host.set_title("Tombolix");
        EXPECT_EQ(host.ask("Full screen?"), 0);
        try {
            host.open_display(false);
            // Reached only if open_display returns. The catch requires the exact message.
            ADD_FAILURE() << "opened a display that nobody sees";
        } catch (const platform::failure& e) {
            EXPECT_STREQ(e.what(), "cannot open the display: no window system can be reached (is DISPLAY set?)");
        }
    }
    if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

TEST(output, goes_where_the_settings_say) {
    std::ostringstream captured;
    platform::settings s = headless_settings();
    s.out = &captured;
    platform::system host{s};
    // The bytes arrive unchanged, line ending included.
    host.out() << "BIEN\r\n";
    EXPECT_EQ(captured.str(), "BIEN\r\n");
}

// Two generators with one seed must agree draw for draw. A different seed may repeat fewer than 3
// of 100 values. The pinned values for seed 1 are fixed, so any change to the generator or to
// between breaks this test.
TEST(random, a_seed_gives_the_same_sequence_on_every_run) {
    platform::random a;
    platform::random b;
    a.seed(12345);
    b.seed(12345);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.between(0, 1000000));
        EXPECT_EQ(first.back(), b.between(0, 1000000));
    }
    a.seed(12346);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += a.between(0, 1000000) == first[static_cast<std::size_t>(i)];
    EXPECT_LT(same, 3) << "another seed, another sequence";
    // The sequence is part of the game: scripted runs rely on it.
    a.seed(1);
    std::vector<int> pinned;
    for (int i = 0; i < 6; ++i) pinned.push_back(a.between(1, 100));
    EXPECT_EQ(pinned, (std::vector<int>{100, 47, 9, 96, 15, 9}));
}

// 30000 draws over -1..1 must give exactly three values, each within 600 of 10000. A one-value
// range gives that value. Reversed bounds (3,1) stay within 1..3. The full int range gives roughly
// half negatives, and a range ending at INT_MAX never goes past its ends.
TEST(random, between_covers_both_ends_evenly_and_nothing_else) {
    platform::random dice;
    dice.seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 30000; ++i) ++seen[dice.between(-1, 1)];
    ASSERT_EQ(seen.size(), 3u);
    for (int v : {-1, 0, 1}) EXPECT_NEAR(seen[v], 10000, 600) << v;

    EXPECT_EQ(dice.between(5, 5), 5);
    int negative = 0;
    for (int i = 0; i < 100; ++i) {
        negative += dice.between(INT_MIN, INT_MAX) < 0;
        const int reversed = dice.between(3, 1);
        EXPECT_TRUE(reversed >= 1 && reversed <= 3) << reversed;
        const int top = dice.between(INT_MAX - 1, INT_MAX);
        EXPECT_GE(top, INT_MAX - 1);
    }
    EXPECT_TRUE(negative > 20 && negative < 80) << "the whole range of int: " << negative << " of 100 below 0";
}

// In manual mode two reads without advance give the same time. Advancing 0x20 from 0xfffffff0
// wraps to 0x10, yet the unsigned difference is still 0x20, so elapsed time taken by subtraction
// survives the wrap.
TEST(clock, a_manual_clock_moves_only_when_told_and_wraps_at_32_bits) {
    platform::clock time;
    time.set_manual(true);
    time.set(0xfffffff0u);
    EXPECT_EQ(time.millisecs(), 0xfffffff0u);
    EXPECT_EQ(time.millisecs(), 0xfffffff0u);
    const std::uint32_t before = time.millisecs();
    time.advance(0x20);
    EXPECT_EQ(time.millisecs(), 0x10u);
    EXPECT_EQ(time.millisecs() - before, 0x20u);
}

}  // namespace
