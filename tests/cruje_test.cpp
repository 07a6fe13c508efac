// Whack the moles, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "microgames/cruje.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "support/headless_game.h"

namespace {

struct place {
    int x;
    int y;
};

// The hills for one, two and three moles.
const std::vector<place> hills[4] = {{}, {{80, 60}}, {{40, 60}, {120, 60}}, {{40, 80}, {120, 80}, {80, 40}}};

// A press that lands on no hill, on bare soil.
constexpr place soil{150, 110};

// The window stays at (160, 160): no speed step comes this early in a run.
int screen_x(int canvas_x) { return 160 + 2 * canvas_x; }
int screen_y(int canvas_y) { return 160 + 2 * canvas_y; }

// Rows [first, last) of cell `index` of a strip of square cells.
platform::pixmap cell_rows(const platform::pixmap& strip, int index, int side, int first, int last) {
    platform::pixmap out(side, last - first);
    for (int y = first; y < last; ++y) {
        for (int x = 0; x < side; ++x) out.write(x, y - first, strip.read(index * side + x, y));
    }
    return out;
}

enum class listen { whack, miss };

class cruje : public ::testing::Test {
protected:
    void SetUp() override {
        tjuego::siguienteJuego = 7;
        game.to_play();
        juego = live<tcruje>();
        ASSERT_NE(juego, nullptr);
        away();
    }

    // The pointer outside the window, where it neither presses nor covers
    // the canvas.
    void away() { game.move(600, 450); }

    // Puts n hidden moles on their hills, each frozen in its spell, with the
    // n + 1 presses of a new microgame.
    void set_moles(int n, int fuera = 1000) {
        juego->ntopos = n;
        juego->topo.clear();
        for (const auto& h : hills[n]) juego->topo.push_back({h.x, h.y, img_cruje[0], 0, fuera});
        juego->intentos = n + 1;
    }

    // A press at a canvas point held through one frame, the button up
    // again before the next.
    void tap(place at) {
        game.move(screen_x(at.x) + 1, screen_y(at.y) + 1);
        game.tap();
    }

    // The chosen sound of the moles loops forever and the other one, like
    // the verdict sounds, is silent: the voices playing then count its
    // starts, however long the test takes.
    void listen_to(listen which) {
        const int channels = game.host().audio.format().channels;
        const auto endless = std::make_shared<platform::sound>(std::vector<std::int16_t>(std::size_t(64 * channels)), true);
        const auto mute = std::make_shared<platform::sound>(std::vector<std::int16_t>{}, false);
        snd_cruje[0] = which == listen::whack ? endless : mute;
        snd_cruje[1] = which == listen::miss ? endless : mute;
        snd_ok = mute;
        snd_mal = mute;
    }

    // Voices are counted: the held output keeps every started sound among
    // them, however slowly the frames run.
    int voices() { return game.host().audio.voices_playing(); }

    headless_game game{0, platform::mixer::output::held};
    std::shared_ptr<tcruje> juego;
};

TEST_F(cruje, creation_deals_moles_and_their_first_spells_from_the_reseeded_dice) {
    // creaJuego reseeds from the clock; crea draws the count first, then
    // one first hidden spell per mole in index order.
    bool seen[4] = {};
    for (std::uint32_t now = 0; now < 40; ++now) {
        game.host().dice.seed(now);
        const auto made = tcruje::crea(img_cruje, 200, 180);
        platform::random dice;
        dice.seed(now);
        const int n = dice.between(1, 3);
        ASSERT_EQ(made->ntopos, n);
        ASSERT_EQ(made->topo.size(), std::size_t(n));
        seen[n] = true;
        for (int i = 0; i < n; ++i) {
            const auto& t = made->topo[std::size_t(i)];
            EXPECT_EQ(t.x, hills[n][std::size_t(i)].x) << "mole " << i << " of " << n;
            EXPECT_EQ(t.y, hills[n][std::size_t(i)].y) << "mole " << i << " of " << n;
            EXPECT_EQ(t.fuera, dice.between(5, 20)) << "mole " << i << " of " << n;
            EXPECT_EQ(t.estado, 0);
            EXPECT_EQ(t.img, img_cruje[0]);
        }
        EXPECT_EQ(made->intentos, n + 1);
        EXPECT_EQ(made->fondo, img_cruje[1]);
        EXPECT_EQ(made->texto, img_cruje[2]);
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        EXPECT_EQ(made->click, 1);
        EXPECT_EQ(made->fin, 0);
    }
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(seen[n]) << n << " moles never dealt";
}

TEST_F(cruje, moles_hide_for_their_first_draw_then_pop_out_for_six_frames_and_hide_for_one_more_than_each_draw) {
    // The run's first microgame was seeded with the clock, still at 0. Each
    // frame a mole going back in draws its hidden spell, moles in index
    // order, before the instruction's vertical and horizontal shake.
    platform::random dice;
    dice.seed(0);
    const int n = dice.between(1, 3);
    ASSERT_EQ(n, juego->ntopos);
    struct spell {
        int estado;
        int frames_left;  // after the current frame
        int first_out;
        int times_out;
    };
    std::vector<spell> moles;
    // Frame 1, the creation frame, is the first of the first hidden spell.
    for (int i = 0; i < n; ++i) moles.push_back({0, dice.between(5, 20) - 1, 0, 0});
    dice.between(-1, 1);
    dice.between(-1, 1);
    const auto texto = built_in_picture(game.host(), "cruje/texto.png");
    for (int frame = 2; frame <= 150; ++frame) {
        game.step();
        for (int i = 0; i < n; ++i) {
            auto& m = moles[std::size_t(i)];
            if (m.frames_left == 0) {
                m.estado = 1 - m.estado;
                m.frames_left = m.estado == 1 ? 6 : dice.between(5, 15) + 1;
                if (m.estado == 1 && m.times_out++ == 0) m.first_out = frame;
            }
            m.frames_left -= 1;
            ASSERT_EQ(juego->topo[std::size_t(i)].estado, m.estado) << "frame " << frame << ", mole " << i;
        }
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        ASSERT_EQ(picture_mismatches(game.screen(), texto, screen_x(80 + h), screen_y(15 + v), 8), 0)
            << "frame " << frame;
    }
    for (const auto& m : moles) {
        EXPECT_GE(m.first_out, 6);
        EXPECT_LE(m.first_out, 21);
        EXPECT_GE(m.times_out, 5) << "150 frames hold at least five of the longest cycles";
    }
}

TEST_F(cruje, a_whacked_mole_stays_whacked_while_the_others_go_on_popping) {
    set_moles(3, 5);
    tap({40, 80});
    game.step();
    bool others_seen[2][3] = {};
    for (int frame = 0; frame < 120; ++frame) {
        game.step();
        ASSERT_EQ(juego->topo[0].estado, 2) << "frame " << frame;
        for (int i = 1; i < 3; ++i) others_seen[i - 1][juego->topo[std::size_t(i)].estado] = true;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(others_seen[i][0] && others_seen[i][1]) << "mole " << i + 1;
        EXPECT_FALSE(others_seen[i][2]) << "mole " << i + 1;
    }
    EXPECT_EQ(juego->fin, 0);
}

struct press_case {
    const char* name;
    std::array<int, 3> before;  // estado of each of the three moles
    place at;
    std::array<int, 3> after;
    int whacks;
    int misses;
};

std::ostream& operator<<(std::ostream& out, const press_case& c) { return out << c.name; }

class cruje_press : public cruje, public ::testing::WithParamInterface<press_case> {};

TEST_P(cruje_press, a_press_costs_one_and_whacks_every_mole_within_ten_units_whatever_it_shows) {
    const press_case c = GetParam();
    // The same press twice, listening to one sound each time.
    for (const listen heard : {listen::whack, listen::miss}) {
        set_moles(3);
        for (int i = 0; i < 3; ++i) juego->topo[std::size_t(i)].estado = c.before[std::size_t(i)];
        listen_to(heard);
        const int before = voices();
        tap(c.at);
        EXPECT_EQ(voices() - before, heard == listen::whack ? c.whacks : c.misses)
            << (heard == listen::whack ? "whack" : "miss") << " sounds";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(juego->topo[std::size_t(i)].estado, c.after[std::size_t(i)]) << "mole " << i;
        }
        EXPECT_EQ(juego->intentos, 3);
        EXPECT_EQ(juego->fin, 0);
        game.step();
    }
}

// Moles at (40, 80), (120, 80) and (80, 40).
const press_case press_cases[] = {
    {"hidden mole", {0, 0, 0}, {40, 80}, {2, 0, 0}, 1, 0},
    {"mole out", {0, 1, 0}, {120, 80}, {0, 2, 0}, 1, 0},
    {"mole already whacked", {2, 0, 0}, {40, 80}, {2, 0, 0}, 1, 0},
    {"ten down and right", {0, 0, 0}, {50, 90}, {2, 0, 0}, 1, 0},
    {"ten up and left", {0, 0, 0}, {30, 70}, {2, 0, 0}, 1, 0},
    {"far hill, ten up and right", {0, 0, 0}, {90, 30}, {0, 0, 2}, 1, 0},
    {"eleven right", {0, 0, 0}, {51, 80}, {0, 0, 0}, 0, 1},
    {"eleven down", {0, 0, 0}, {40, 91}, {0, 0, 0}, 0, 1},
    {"eleven left of the far hill", {0, 0, 0}, {69, 40}, {0, 0, 0}, 0, 1},
    {"between the hills", {1, 1, 1}, {80, 80}, {1, 1, 1}, 0, 1},
    {"bare soil", {0, 0, 0}, soil, {0, 0, 0}, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(cases, cruje_press, ::testing::ValuesIn(press_cases));

struct round_case {
    const char* name;
    int moles;
    std::vector<int> presses;  // the mole pressed, or -1 for bare soil
    const char* verdict;
};

std::ostream& operator<<(std::ostream& out, const round_case& c) { return out << c.name; }

class cruje_round : public cruje, public ::testing::WithParamInterface<round_case> {};

TEST_P(cruje_round, the_verdict_falls_in_the_frame_of_the_deciding_press_and_that_frame_still_draws) {
    const round_case c = GetParam();
    set_moles(c.moles);
    const int puntos = tjuego::puntos;
    for (std::size_t p = 0; p < c.presses.size(); ++p) {
        const int target = c.presses[p];
        tap(target < 0 ? soil : hills[c.moles][std::size_t(target)]);
        const bool last = p + 1 == c.presses.size();
        ASSERT_EQ(juego->fin, last ? 1 : 0) << "press " << p + 1;
        if (!last) game.step();
    }
    const int intentos = c.moles + 1 - int(c.presses.size());
    EXPECT_EQ(juego->intentos, intentos);
    EXPECT_EQ(picture_mismatches(game.screen(), digit_cell(game.host(), intentos), screen_x(10), screen_y(15), 8), 0)
        << "the presses left, drawn in the verdict's frame";
    const bool won = std::string(c.verdict) == "BIEN";
    EXPECT_EQ(game.lines("BIEN"), won ? 1 : 0);
    EXPECT_EQ(game.lines("MAL"), won ? 0 : 1);
    EXPECT_EQ(tjuego::puntos, puntos + (won ? 1 : 0));
    game.step();
    EXPECT_NE(live<tcruje>(), juego) << "replaced in the frame after the verdict";
    EXPECT_EQ(game.lines("BIEN") + game.lines("MAL"), 1);
}

INSTANTIATE_TEST_SUITE_P(cases, cruje_round,
                         ::testing::Values(round_case{"one mole, first press", 1, {0}, "BIEN"},
                                           round_case{"one mole, hit with the last press", 1, {-1, 0}, "BIEN"},
                                           round_case{"one mole, two misses", 1, {-1, -1}, "MAL"},
                                           round_case{"two moles, one whacked twice, then the other", 2, {0, 0, 1}, "BIEN"},
                                           round_case{"two moles, two wasted presses", 2, {0, -1, 0}, "MAL"},
                                           round_case{"three moles, far hill first", 3, {2, 1, 0}, "BIEN"},
                                           round_case{"three moles, a miss first", 3, {-1, 0, 2, 1}, "BIEN"},
                                           round_case{"three moles, one left at the end", 3, {-1, 0, 1, -1}, "MAL"}));

TEST_F(cruje, a_held_button_is_one_press) {
    set_moles(2);
    listen_to(listen::miss);
    const int before = voices();
    game.move(screen_x(soil.x), screen_y(soil.y));
    game.press();
    game.step(60);
    EXPECT_EQ(juego->intentos, 2);
    EXPECT_EQ(voices() - before, 1);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->intentos, 1);
    EXPECT_EQ(juego->fin, 0);
}

TEST(cruje_start, a_button_held_when_the_microgame_is_made_presses_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = 7;
    game.to_play_holding(screen_x(80), screen_y(60));
    const auto juego = live<tcruje>();
    ASSERT_NE(juego, nullptr);
    const int intentos = juego->ntopos + 1;
    EXPECT_EQ(juego->intentos, intentos);
    EXPECT_EQ(juego->click, 1);
    game.step(30);
    EXPECT_EQ(juego->intentos, intentos);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->intentos, intentos - 1);
}

TEST_F(cruje, each_hill_shows_its_moles_cell_and_a_mole_whacked_shows_it_in_that_same_frame) {
    set_moles(3);
    juego->topo[2].estado = 1;
    // Mole 0's hill at (40, 80), pressed at the corner of its square; the
    // pointer's X then covers canvas 24 to 37 across and 84 to 97 down.
    tap({30, 90});
    ASSERT_EQ(juego->topo[0].estado, 2);
    const auto screen = game.screen();
    const auto strip = built_in_picture(game.host(), "cruje/topo.png");
    // A band of cell rows [first, last) sits 4 * first units below the
    // cell's top edge, 22 units above its centre.
    const auto band = [&](int index, int first, int last, place hill) {
        return picture_mismatches(screen, cell_rows(strip, index, 11, first, last), screen_x(hill.x),
                                  screen_y(hill.y - 22 + 4 * first + 2 * (last - first)), 8);
    };
    EXPECT_EQ(band(2, 0, 6, {40, 80}), 0) << "whacked, above the pointer";
    EXPECT_EQ(band(0, 0, 11, {120, 80}), 0) << "hidden";
    EXPECT_EQ(band(1, 2, 11, {80, 40}), 0) << "out, below the instruction";
    const auto texto = built_in_picture(game.host(), "cruje/texto.png");
    int whole = 0;
    for (int v = -1; v <= 1; ++v) {
        for (int h = -1; h <= 1; ++h) {
            if (picture_mismatches(screen, texto, screen_x(80 + h), screen_y(15 + v), 8) == 0) ++whole;
        }
    }
    EXPECT_EQ(whole, 1) << "the instruction, on top of the far hill, at one of its nine places";
    EXPECT_EQ(picture_mismatches(screen, digit_cell(game.host(), 3), screen_x(10), screen_y(15), 8), 0);
    // Bare soil: the background's pixels (1..8, 26..28) reach the canvas at
    // (4..35, 104..115), clear of every hill and of the pointer.
    const auto fondo = built_in_picture(game.host(), "cruje/fondo.png");
    platform::pixmap corner(8, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) corner.write(x, y, fondo.read(1 + x, 26 + y));
    }
    EXPECT_EQ(picture_mismatches(screen, corner, screen_x(4 + 16), screen_y(104 + 6), 8), 0);
}

TEST_F(cruje, the_frame_ends_with_the_white_outline_over_the_soil) {
    game.step();
    for (const auto& corner : {place{0, 0}, place{159, 0}, place{159, 119}, place{0, 119}}) {
        // One canvas pixel is a 2x2 block of the window.
        EXPECT_EQ(rgb(game.pixel(160 + 2 * corner.x, 160 + 2 * corner.y)), 0xffffffu) << corner.x << "," << corner.y;
    }
}

}  // namespace
