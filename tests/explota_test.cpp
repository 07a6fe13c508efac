// Pop the named bubble, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "microgames/explota.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/programa.h"
#include "support/headless_game.h"
#include "support/sound_counter.h"

namespace {

// Indices of the three sizes into burbuja; creation gives them radii 20, 15 and 10 in this order,
// as checked in the creation test.
constexpr int big = 0;
constexpr int medium = 1;
constexpr int small = 2;

// Built-in picture names indexed by size, compared against the screen in the drawing test.
const char* const bubble_files[3] = {"explota/grande.png", "explota/mediana.png", "explota/pequena.png"};
// Instruction pictures indexed by the named size, so the drawing test reads entry k - 1 for draw
// k.
const char* const instruction_files[3] = {"explota/texto_grande.png", "explota/texto_mediano.png",
                                          "explota/texto_pequeno.png"};

// A point in canvas units, 160 wide and 120 high.
struct place {
    int x;
    int y;
};

// The bubble microgame as the run's first, its window standing at
// (160, 160); the clock never moves, so no second ticks away.
class explota : public ::testing::Test {
protected:
    // Called before every test of this fixture, so each one starts from a freshly made bubble
    // microgame.
    void SetUp() override {
        tjuego::siguienteJuego = 9;
        game.to_play();
        // live<texplota>() yields null when the running microgame is of another kind, and the
        // assertion then stops the test before any member is touched.
        juego = live<texplota>();
        ASSERT_NE(juego, nullptr);
        // The window spans screen pixels 160 to 479 across and 160 to 399 down, so (600, 450) lies
        // outside it and no frame sees a press on a bubble.
        away();
    }

    // Used as the parking place for the pointer between actions.
    void away() { game.move(600, 450); }

    // The pointer on this canvas point of the window at (160, 160).
    void point_at(int cx, int cy) { game.move(160 + 2 * cx + 1, 160 + 2 * cy + 1); }

    // Puts the bubbles where the coming frame judges a press, and names one.
    void set_bubbles(place b0, place b1, place b2, int named) {
        // Copied into an array so that the loop can index the three arguments by bubble.
        const place at[3] = {b0, b1, b2};
        for (int i = 0; i < 3; ++i) {
            auto& b = juego->burbuja[std::size_t(i)];
            b.x = at[i].x;
            b.y = at[i].y;
            // Exactly one bubble ends up named, provided named is 0, 1 or 2; any other value names
            // none.
            b.seleccion = i == named ? 1 : 0;
        }
    }

    // A single run shared by every test of the fixture; its sounds and output are what the tests
    // count.
    headless_game game{0, platform::mixer::output::held};
    // Counts the pop sound's starts, so each hit can be checked to give exactly one pop.
    const sound_counter pops{snd_pompa};
    // Held as a shared pointer, so the microgame stays readable after the run replaces it, as the
    // overlap test does.
    std::shared_ptr<texplota> juego;
};

// The places of big, medium and small for each deal of the places.
const place deals[3][3] = {
    {{30, 80}, {130, 80}, {80, 40}},
    {{80, 40}, {30, 80}, {130, 80}},
    {{130, 80}, {80, 40}, {30, 80}},
};
// Velocity per direction draw d from 1 to 4; for example d = 3 gives vx = 1, vy = -1.
const int directions[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};

// For seeds 0 to 59 the host dice and a private copy get the same seed, so the private copy
// predicts crea's draws: the named size, then the deal, then one direction per bubble.
TEST_F(explota, creation_names_a_size_deals_places_and_directions_in_order) {
    bool named_seen[3] = {};
    bool deal_seen[3] = {};
    for (std::uint32_t now = 0; now < 60; ++now) {
        game.host().dice.seed(now);
        const auto made = texplota::crea(img_explota, 200, 180);
        platform::random dice;
        dice.seed(now);
        const int k = dice.between(1, 3);
        const int r = dice.between(1, 3);
        // Coverage marks: the loop at the end demands that these 60 seeds reach every size and
        // every deal.
        named_seen[k - 1] = deal_seen[r - 1] = true;
        // Instruction pictures sit at img_explota 4 to 6, so naming size k = 2 (medium) expects
        // entry 5.
        EXPECT_EQ(made->texto, img_explota[std::size_t(k + 3)]) << "seed " << now;
        EXPECT_EQ(made->fondo, img_explota[0]);
        for (int i = 0; i < 3; ++i) {
            const auto& b = made->burbuja[std::size_t(i)];
            const int d = dice.between(1, 4);
            // The shared start places in tburbuja must hold the same deal as the bubbles
            // themselves.
            EXPECT_EQ(tburbuja::posx[std::size_t(i)], deals[r - 1][i].x);
            EXPECT_EQ(tburbuja::posy[std::size_t(i)], deals[r - 1][i].y);
            EXPECT_EQ(b.x, deals[r - 1][i].x) << "seed " << now << ", bubble " << i;
            EXPECT_EQ(b.y, deals[r - 1][i].y) << "seed " << now << ", bubble " << i;
            EXPECT_EQ(b.vx, directions[d - 1][0]) << "seed " << now << ", bubble " << i;
            EXPECT_EQ(b.vy, directions[d - 1][1]) << "seed " << now << ", bubble " << i;
            // Radii 20, 15 and 10 are also the half-widths of the hit squares in the edge cases.
            EXPECT_EQ(b.radio, 20 - 5 * i);
            EXPECT_EQ(b.img, img_explota[std::size_t(i + 1)]);
            EXPECT_EQ(b.seleccion, k == i + 1 ? 1 : 0);
        }
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        // A new microgame starts with the latch taken, which is why a button already down when it
        // is made pops nothing.
        EXPECT_EQ(made->click, 1);
        EXPECT_EQ(made->fin, 0);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(named_seen[i]) << "size " << i << " never named";
        EXPECT_TRUE(deal_seen[i]) << "deal " << i + 1 << " never made";
    }
}

// The microgame from SetUp has already moved its bubbles once, so each is expected one direction
// step from its deal place; for example, deal 1 with d = 2 puts big at (31, 81).
TEST_F(explota, bubbles_shown_first_are_one_step_from_their_start_places) {
    // The run's first microgame was seeded with the clock, still at 0.
    platform::random dice;
    dice.seed(0);
    // The named-size draw is skipped only to keep the sequence aligned with crea's.
    dice.between(1, 3);
    const int r = dice.between(1, 3);
    for (int i = 0; i < 3; ++i) {
        const int d = dice.between(1, 4);
        const auto& b = juego->burbuja[std::size_t(i)];
        EXPECT_EQ(b.x, deals[r - 1][i].x + directions[d - 1][0]) << "bubble " << i;
        EXPECT_EQ(b.y, deals[r - 1][i].y + directions[d - 1][1]) << "bubble " << i;
    }
}

// Big starts near the top-left corner heading up-left, so both axes turn within the first frames.
TEST_F(explota, bubbles_turn_after_overshooting_by_one_and_never_end_the_microgame_alone) {
    auto& b = juego->burbuja[big];
    b.x = 11;
    b.y = 12;
    b.vx = -1;
    b.vy = -1;
    std::vector<place> path;
    // 600 frames are more than two full periods on either axis, so the periodicity checks below
    // run over many frames.
    for (int f = 0; f < 600; ++f) {
        game.step();
        path.push_back({b.x, b.y});
    }
    // Left from 11: 10, then 9 where it turns, then back to 10.
    EXPECT_EQ(path[0].x, 10);
    EXPECT_EQ(path[1].x, 9);
    EXPECT_EQ(path[2].x, 10);
    // y goes 11, 10, 9 and then turns: the same turn one past 10 as x, two frames later.
    EXPECT_EQ(path[2].y, 9);
    EXPECT_EQ(path[3].y, 10);
    int xmin = 200, xmax = 0, ymin = 200, ymax = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        xmin = std::min(xmin, path[i].x);
        xmax = std::max(xmax, path[i].x);
        ymin = std::min(ymin, path[i].y);
        ymax = std::max(ymax, path[i].y);
        // The bounds keep 284 x frames apart, the round trip 2 × (151 − 9); the guard keeps the
        // index inside path.
        if (i + 284 < path.size()) {
            ASSERT_EQ(path[i].x, path[i + 284].x) << "frame " << i + 1;
        }
        // 204 is the vertical round trip 2 × (111 − 9).
        if (i + 204 < path.size()) {
            ASSERT_EQ(path[i].y, path[i + 204].y) << "frame " << i + 1;
        }
    }
    EXPECT_EQ(xmin, 9);
    EXPECT_EQ(xmax, 151);
    EXPECT_EQ(ymin, 9);
    EXPECT_EQ(ymax, 111);
    // After 600 frames the same microgame is still live, with no verdict and no output.
    EXPECT_EQ(live<texplota>(), juego);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
}

// A press offset from the centre of one bubble, and whether it should count.
struct hit_case {
    int bubble;
    int dx;
    int dy;
    bool hit;
};

// Lets gtest print the case when an expectation fails.
std::ostream& operator<<(std::ostream& out, const hit_case& c) {
    return out << "bubble " << c.bubble << " at " << c.dx << "," << c.dy;
}

class explota_hits : public explota, public ::testing::WithParamInterface<hit_case> {};

// The hit square is judged where the bubble was drawn last frame, before it
// moves; its corners are outside the ring, and it reaches past the medium
// bubble's picture.
TEST_P(explota_hits, a_press_counts_inside_the_square_edges_included) {
    const hit_case c = GetParam();
    place at[3] = {{140, 20}, {20, 100}, {140, 100}};
    // The tested bubble goes to canvas (80, 60), and the other two to corners too far away to be
    // under the press.
    at[c.bubble] = {80, 60};
    set_bubbles(at[0], at[1], at[2], c.bubble);
    // Baselines, so that the checks count only what this press changes.
    const int puntos = tjuego::puntos;
    const int voices = game.host().audio.voices_playing();
    point_at(80 + c.dx, 60 + c.dy);
    game.tap();
    EXPECT_EQ(juego->fin, c.hit ? 1 : 0);
    EXPECT_EQ(game.lines("BIEN"), c.hit ? 1 : 0);
    // No MAL can appear, since only the tested bubble is near the press and it is the named one.
    EXPECT_EQ(game.lines("MAL"), 0);
    EXPECT_EQ(tjuego::puntos, puntos + (c.hit ? 1 : 0));
    // The pop and the won signal.
    EXPECT_EQ(pops.starts(), c.hit ? 1 : 0);
    EXPECT_EQ(game.host().audio.voices_playing(), voices + (c.hit ? 2 : 0));
}

// Each size is checked at its half-width, which hits, and at one more, which misses; for example,
// big hits at dx = 20 and misses at dx = 21.
INSTANTIATE_TEST_SUITE_P(edges, explota_hits,
                         ::testing::Values(hit_case{big, 20, 20, true}, hit_case{big, -20, -20, true},
                                           hit_case{big, 21, 0, false}, hit_case{big, 0, -21, false},
                                           hit_case{medium, -15, 0, true}, hit_case{medium, 15, 15, true},
                                           hit_case{medium, 16, 0, false}, hit_case{medium, 0, -16, false},
                                           hit_case{small, 10, -10, true}, hit_case{small, -11, 0, false},
                                           hit_case{small, 0, 11, false}));

// One press at (80, 60) with three given places: the expected output, the change in points and the
// change in seconds.
struct overlap_case {
    const char* name;
    place at[3];
    int named;
    const char* lines;
    int points;
    int seconds;
};

// Names the case in failure messages.
std::ostream& operator<<(std::ostream& out, const overlap_case& c) { return out << c.name; }

class explota_overlaps : public explota, public ::testing::WithParamInterface<overlap_case> {};

// Every bubble under the press pops and gives its verdict, big first.
TEST_P(explota_overlaps, one_press_gives_one_verdict_per_bubble_under_it) {
    const overlap_case c = GetParam();
    set_bubbles(c.at[0], c.at[1], c.at[2], c.named);
    const int puntos = tjuego::puntos;
    const int segundos = tjuego::segundos;
    const int voices = game.host().audio.voices_playing();
    // One verdict per line of the expected output; for example, "MAL\r\nBIEN\r\n" holds two
    // newlines, so two verdicts.
    const int verdicts = int(std::count(c.lines, c.lines + std::char_traits<char>::length(c.lines), '\n'));
    point_at(80, 60);
    game.tap();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), c.lines);
    EXPECT_EQ(tjuego::puntos - puntos, c.points);
    // Each BIEN adds 2 seconds and each MAL takes 1; for example, MAL then BIEN gives −1 + 2 = +1.
    EXPECT_EQ(tjuego::segundos - segundos, c.seconds);
    EXPECT_EQ(pops.starts(), verdicts);
    EXPECT_EQ(game.host().audio.voices_playing(), voices + 2 * verdicts) << "a pop and a signal per verdict";
    // cverde reads 200 after any win, and crojo after any loss.
    if (c.points > 0) {
        EXPECT_EQ(tjuego::cverde, 200);
    }
    if (verdicts > c.points) {
        EXPECT_EQ(tjuego::crojo, 200);
    }
    // The frame after the press replaces the microgame, and the unchanged output proves that no
    // second verdict was given.
    game.step();
    EXPECT_NE(live<texplota>(), juego) << "replaced the frame after the press";
    EXPECT_EQ(game.output(), c.lines);
}

// In "named medium over big", big at (95, 45) is 15 units off the press on both axes and medium at
// (70, 70) 10, so both pop, big's verdict first. In the last case big's edge (dx −20) and small's
// edge (dy −10) are both hit.
INSTANTIATE_TEST_SUITE_P(
    cases, explota_overlaps,
    ::testing::Values(overlap_case{"named big alone", {{80, 60}, {20, 100}, {140, 100}}, big, "BIEN\r\n", 1, 2},
                      overlap_case{"other small alone", {{20, 100}, {140, 100}, {80, 60}}, big, "MAL\r\n", 0, -1},
                      overlap_case{"named medium over big", {{95, 45}, {70, 70}, {140, 100}}, medium,
                                   "MAL\r\nBIEN\r\n", 1, 1},
                      overlap_case{"all three, small named", {{80, 60}, {85, 55}, {75, 65}}, small,
                                   "MAL\r\nMAL\r\nBIEN\r\n", 1, 0},
                      overlap_case{"two others, none named", {{100, 60}, {140, 100}, {80, 70}}, medium,
                                   "MAL\r\nMAL\r\n", 0, -2}));

TEST_F(explota, a_press_on_sky_does_nothing_and_a_held_button_acts_once) {
    // All three bubbles are placed away from (80, 60), so the press lands on the sky.
    set_bubbles({140, 20}, {20, 100}, {140, 100}, big);
    // With zero velocity the bubbles stay where they were put, so (140, 20) stays on big while the
    // button is held.
    for (auto& b : juego->burbuja) b.vx = b.vy = 0;
    const int voices = game.host().audio.voices_playing();
    point_at(80, 60);
    game.press();
    game.step();
    // A press on the sky still takes the latch.
    EXPECT_EQ(juego->click, 1);
    EXPECT_EQ(pops.starts(), 0) << "no pop on the sky";
    EXPECT_EQ(game.host().audio.voices_playing(), voices);
    // Held, the pointer slides onto a bubble: nothing.
    point_at(140, 20);
    game.step(10);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
    game.release();
    game.step();
    // One frame with the button up frees the latch again.
    EXPECT_EQ(juego->click, 0);
    game.tap();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.output(), "BIEN\r\n");
}

// A test without the fixture, because the button must be held while the run makes the microgame.
TEST(explota_start, a_button_held_when_the_microgame_is_made_pops_nothing_until_pressed_again) {
    headless_game game{0, platform::mixer::output::held};
    tjuego::siguienteJuego = 9;
    // Screen (320, 280) is canvas (80, 60).
    game.to_play_holding(320, 280);
    const auto juego = live<texplota>();
    ASSERT_NE(juego, nullptr);
    EXPECT_EQ(juego->click, 1);
    // Keep the pointer on the big bubble where the coming frame judges it.
    const auto on_big = [&] {
        // The pointer is moved to big's current place each frame, since big keeps moving, so the
        // only thing keeping it from popping is the held button.
        game.move(160 + 2 * juego->burbuja[big].x + 1, 160 + 2 * juego->burbuja[big].y + 1);
    };
    for (int f = 0; f < 30; ++f) {
        on_big();
        game.step();
    }
    EXPECT_EQ(juego->fin, 0);
    // Released for one frame to free the latch, then pressed again on big, which pops it.
    game.release();
    game.step();
    on_big();
    game.press();
    game.step();
    EXPECT_EQ(juego->fin, 1);
}

// Frames the window at (160, 160) shows; one canvas unit is 2 pixels, one
// picture pixel 8.
TEST_F(explota, smaller_bubbles_show_over_larger_and_the_instruction_over_all) {
    // The bubbles move one step before they are drawn.
    set_bubbles({49, 79}, {79, 14}, {39, 69}, big);
    // With every velocity at 1, the bubbles are drawn at (50, 80), (80, 15) and (40, 70).
    for (auto& b : juego->burbuja) b.vx = b.vy = 1;
    // The crea of the run's first microgame (clock 0) took five numbers,
    // its first renderiza two; this frame's instruction shake comes next.
    platform::random dice;
    dice.seed(0);
    const int k = dice.between(1, 3);
    dice.between(1, 3);
    for (int i = 0; i < 3; ++i) dice.between(1, 4);
    dice.between(-1, 1);
    dice.between(-1, 1);
    game.step();
    // Each frame draws the vertical shake and then the horizontal one.
    const int v = dice.between(-1, 1);
    const int h = dice.between(-1, 1);
    const auto screen = game.screen();
    const auto picture = [&](const char* name) { return built_in_picture(game.host(), name); };
    // Small is drawn whole, at 8 screen pixels per picture pixel.
    EXPECT_EQ(picture_mismatches(screen, picture(bubble_files[small]), 160 + 2 * 40, 160 + 2 * 70, 8), 0);
    // Big is centred only 10 units from small on each axis, so small must cover part of it.
    EXPECT_GT(picture_mismatches(screen, picture(bubble_files[big]), 160 + 2 * 50, 160 + 2 * 80, 8), 0)
        << "the small bubble covers part of the big ring";
    // The instruction stands at (80, 15) moved by this frame's shake.
    EXPECT_EQ(picture_mismatches(screen, picture(instruction_files[k - 1]), 160 + 2 * (80 + h), 160 + 2 * (15 + v), 8),
              0);
    // Medium is centred at (80, 15), right under the instruction.
    EXPECT_GT(picture_mismatches(screen, picture(bubble_files[medium]), 160 + 2 * 80, 160 + 2 * 15, 8), 0)
        << "the instruction covers part of the medium bubble";
    // The sky fills the canvas where nothing is drawn; the sand never shows.
    const auto sky = picture("explota/fondo.png");
    for (const auto& p : {place{2, 118}, place{150, 60}, place{120, 110}}) {
        // The sky picture is drawn 4 canvas units per pixel, hence the division by 4.
        EXPECT_EQ(rgb(screen.read(160 + 2 * p.x + 1, 160 + 2 * p.y + 1)), rgb(sky.read(p.x / 4, p.y / 4)))
            << p.x << "," << p.y;
    }
}

}  // namespace
