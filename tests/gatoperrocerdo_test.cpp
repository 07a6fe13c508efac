// Click the named animal, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <vector>

#include "microgames/gatoperrocerdo.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"
#include "support/sound_counter.h"

namespace {

// The kind number given to siguienteJuego so that the run's first microgame is this one.
constexpr int kind_gatoperrocerdo = 4;
// Indices into animal: cat, dog, pig.
enum { gato, perro, cerdo };

class gatoperrocerdo : public ::testing::Test {
protected:
    // Every test starts from a freshly made microgame of this kind.
    void SetUp() override {
        tjuego::siguienteJuego = kind_gatoperrocerdo;
        game.to_play();
        juego = live<tgatoperrocerdo>();
        ASSERT_NE(juego, nullptr);
    }

    // Exactly one animal is named, the one given.
    void name(int k) {
        for (int i = 0; i < 3; ++i) juego->animal[std::size_t(i)].seleccion = i == k ? 1 : 0;
    }

    // A press at canvas (x, y) held through the coming frame.
    void tap(int x, int y) {
        // If the last frame left the latch taken, one frame with the button up frees it, so this
        // press counts.
        game.release();
        if (juego->click == 1) game.step();
        game.move(161 + 2 * x, 161 + 2 * y);
        game.tap();
    }

    // Offsets are measured from the animal's current place, whichever one the shuffle gave it.
    void tap_near(int i, int dx, int dy) {
        const auto& a = juego->animal[std::size_t(i)];
        tap(a.x + dx, a.y + dy);
    }

    headless_game game;
    // One counter per animal voice, in the same order as animal.
    const sound_counter voices[3]{sound_counter{snd_animal[0]}, sound_counter{snd_animal[1]},
                                  sound_counter{snd_animal[2]}};
    // The win and loss sounds, which start in the same frame as the voice.
    const sound_counter ok{snd_ok};
    const sound_counter mal{snd_mal};
    std::shared_ptr<tgatoperrocerdo> juego;
};

// For seeds 0 to 59, a private dice with the same seed predicts crea's two draws: first the named
// animal, then the shuffle.
TEST_F(gatoperrocerdo, creation_names_one_animal_then_shuffles_the_three_places) {
    // Where the cat, the dog and the pig stand for each shuffle.
    const int where[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    const int place_x[3] = {40, 120, 80};
    const int place_y[3] = {90, 90, 50};
    // All nine name and shuffle pairs must appear among the 60 seeds.
    bool seen[3][3] = {};
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        game.host().dice.seed(seed);
        const auto made = tgatoperrocerdo::crea(img_gatoperrocerdo, 200, 180);
        platform::random dice;
        dice.seed(seed);
        const int k = dice.between(0, 2);
        const int p = dice.between(0, 2);
        seen[k][p] = true;
        // Instruction pictures follow the three animal pictures, at 3 + k.
        EXPECT_EQ(made->texto, img_gatoperrocerdo[std::size_t(3 + k)]) << "seed " << seed;
        for (int i = 0; i < 3; ++i) {
            const auto& a = made->animal[std::size_t(i)];
            EXPECT_EQ(a.seleccion, i == k ? 1 : 0) << "seed " << seed << ", animal " << i;
            EXPECT_EQ(a.img, img_gatoperrocerdo[std::size_t(i)]);
            EXPECT_EQ(a.x, place_x[where[p][i]]) << "seed " << seed << ", animal " << i;
            EXPECT_EQ(a.y, place_y[where[p][i]]) << "seed " << seed << ", animal " << i;
        }
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        // Made with the latch taken, like every microgame here.
        EXPECT_EQ(made->click, 1);
    }
    for (int k = 0; k < 3; ++k) {
        for (int p = 0; p < 3; ++p) EXPECT_TRUE(seen[k][p]) << "named " << k << ", shuffle " << p << " never dealt";
    }
}

// A press at an offset from one animal, and whether it should decide the game.
struct press_case {
    const char* name;
    int animal;
    int dx, dy;  // from its centre, canvas units
    bool hits;
};

std::ostream& operator<<(std::ostream& out, const press_case& c) { return out << c.name; }

class gatoperrocerdo_presses : public gatoperrocerdo, public ::testing::WithParamInterface<press_case> {};

// The dog is always the named animal, so a hit on it wins and a hit on any other animal loses.
TEST_P(gatoperrocerdo_presses, a_press_within_16_units_decides_with_the_pressed_animals_voice) {
    const press_case c = GetParam();
    name(perro);
    tap_near(c.animal, c.dx, c.dy);
    const bool won = c.hits && c.animal == perro;
    const bool lost = c.hits && c.animal != perro;
    EXPECT_EQ(juego->fin, c.hits ? 1 : 0);
    EXPECT_EQ(game.output(), won ? "BIEN\r\n" : lost ? "MAL\r\n" : "");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(voices[i].starts(), c.hits && i == c.animal ? 1 : 0) << "voice " << i;
    }
    // The verdict's sound starts in the same frame as the voice.
    EXPECT_EQ(ok.starts(), won ? 1 : 0);
    EXPECT_EQ(mal.starts(), lost ? 1 : 0);
    // The press takes the latch whether or not it decides.
    EXPECT_EQ(juego->click, 1);
}

// The hit square reaches 16 units from the centre on each axis, edges included; 17 misses.
INSTANTIATE_TEST_SUITE_P(
    squares, gatoperrocerdo_presses,
    ::testing::Values(press_case{"named dog, centre", perro, 0, 0, true},
                      press_case{"named dog, corner", perro, 16, 16, true},
                      press_case{"named dog, other corner", perro, -16, -16, true},
                      press_case{"cat, corner", gato, -16, 16, true}, press_case{"pig, corner", cerdo, 16, -16, true},
                      press_case{"dog, 17 right", perro, 17, 0, false},
                      press_case{"dog, 17 up", perro, 0, -17, false},
                      press_case{"cat, 17 left", gato, -17, 16, false},
                      press_case{"pig, 17 down", cerdo, 16, 17, false},
                      press_case{"cat's ear", gato, -20, -20, false}));

TEST_F(gatoperrocerdo, presses_that_miss_leave_it_waiting_for_the_next_press) {
    name(cerdo);
    // All three places lie 40 units from (80, 90), far outside any hit square, so this press
    // misses whatever the shuffle.
    tap(80, 90);  // between the two lower places
    tap(5, 5);
    tap(150, 20);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
    tap_near(cerdo, 3, -3);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), "BIEN\r\n");
    // The run's first and only win gives its first point.
    EXPECT_EQ(tjuego::puntos, 1);
    game.step();
    // The next frame replaces the microgame.
    EXPECT_NE(live<tgatoperrocerdo>(), juego) << "replaced the frame after the verdict";
}

TEST_F(gatoperrocerdo, a_wrong_animal_loses_with_its_own_voice) {
    name(gato);
    tap_near(perro, 0, 0);
    EXPECT_EQ(game.output(), "MAL\r\n");
    EXPECT_EQ(voices[perro].starts(), 1);
    EXPECT_EQ(voices[gato].starts(), 0);
    // The loss takes one second off the run's time.
    EXPECT_EQ(tjuego::segundos, 39);
}

TEST(gatoperrocerdo_start, a_button_held_when_the_microgame_is_made_does_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = kind_gatoperrocerdo;
    // Canvas (120, 90), the lower right place, where some animal always stands.
    game.to_play_holding(161 + 2 * 120, 161 + 2 * 90);  // the lower right place
    const auto juego = live<tgatoperrocerdo>();
    ASSERT_NE(juego, nullptr);
    // Thirty frames with the button held over an animal give no verdict.
    game.step(30);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->fin, 1);
}

// The canvas as the animals should leave it: sand, then each animal's
// opaque pixels at scale 4 in the order cat, dog, pig, so that a later one
// covers an earlier one where they overlap.
platform::pixmap expected_scene(headless_game& game, const tgatoperrocerdo& juego) {
    const char* pictures[3] = {"gatoperrocerdo/gato.png", "gatoperrocerdo/perro.png", "gatoperrocerdo/cerdo.png"};
    // One pixel per canvas unit.
    platform::pixmap scene(160, 120);
    for (int y = 0; y < 120; ++y) {
        // Every pixel starts as the sand colour.
        for (int x = 0; x < 160; ++x) scene.write(x, y, 0xfff0dda8u);
    }
    for (int i = 0; i < 3; ++i) {
        const auto& a = juego.animal[std::size_t(i)];
        const auto picture = built_in_picture(game.host(), pictures[i]);
        // The picture is drawn at scale 4 and centred, so its half-width on the canvas is 2 ×
        // width.
        const int left = a.x - 2 * picture.width();
        const int top = a.y - 2 * picture.height();
        for (int y = 0; y < 4 * picture.height(); ++y) {
            for (int x = 0; x < 4 * picture.width(); ++x) {
                const std::uint32_t p = picture.read(x / 4, y / 4);
                // A pixel is copied if its alpha byte is anything but zero, and fully transparent
                // pixels leave the sand.
                if ((p >> 24) != 0) scene.write(left + x, top + y, p);
            }
        }
    }
    return scene;
}

TEST_F(gatoperrocerdo, draws_the_animals_on_sand_in_order_the_call_shaken_by_the_dice_and_the_outline) {
    // Seeded with the clock, still 0: crea took the name and the shuffle,
    // and each frame's instruction takes its vertical shake, then its
    // horizontal one.
    platform::random dice;
    dice.seed(0);
    // The named animal picks the instruction picture; the shuffle draw after it is not needed.
    const int k = dice.between(0, 2);
    dice.between(0, 2);
    // The pair of shakes used by the frame already drawn before the test begins.
    dice.between(-1, 1);
    dice.between(-1, 1);
    const char* calls[3] = {"gatoperrocerdo/texto_gato.png", "gatoperrocerdo/texto_perro.png",
                            "gatoperrocerdo/texto_cerdo.png"};
    const auto call = built_in_picture(game.host(), calls[k]);
    // Every shuffle, so that each overlap of the upper animal with a lower
    // one is seen.
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < 3; ++i) {
            const int places[3][2] = {{40, 90}, {120, 90}, {80, 50}};
            // (i − p + 3) % 3 rotates the three places by p, so across the loop every animal
            // stands once in the upper place.
            juego->animal[std::size_t(i)].x = places[(i - p + 3) % 3][0];
            juego->animal[std::size_t(i)].y = places[(i - p + 3) % 3][1];
        }
        // The pointer is kept outside the window so no press decides the game mid-test.
        game.move(600, 450);
        game.step();
        const auto screen = game.screen();
        const auto scene = expected_scene(game, *juego);
        int mismatches = 0;
        // Below the instruction's reach and inside the outline.
        for (int y = 27; y < 119; ++y) {
            for (int x = 1; x < 159; ++x) {
                if (rgb(screen.read(160 + 2 * x, 160 + 2 * y)) != rgb(scene.read(x, y))) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << "shuffle " << p;
        // The shakes for this frame, in the order the drawing takes them.
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        EXPECT_EQ(picture_mismatches(screen, call, 160 + 2 * (80 + h), 160 + 2 * (15 + v), 8), 0) << "shuffle " << p;
        EXPECT_EQ(outline_mismatches(screen, 160, 160), 0) << "the white outline over the sand, shuffle " << p;
    }
}

}  // namespace
