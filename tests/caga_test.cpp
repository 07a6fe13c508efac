// Fart the shown count, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "microgames/caga.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "support/headless_game.h"

namespace {

// A seed whose first draw from 1 to 3 is t: seeding just before a press
// frame fixes the length of the fart that press starts.
std::uint32_t seed_for_length(int t) {
    for (std::uint32_t s = 1;; ++s) {
        platform::random dice;
        dice.seed(s);
        if (dice.between(1, 3) == t) return s;
    }
}

class caga : public ::testing::Test {
protected:
    void SetUp() override {
        tjuego::siguienteJuego = 5;
        game.to_play();
        juego = live<tcaga>();
        ASSERT_NE(juego, nullptr);
        game.move(320, 280);
    }

    // A press held through the coming frame and released before the next;
    // the fart it may start has length t.
    void tap(int t = 1) {
        game.host().dice.seed(seed_for_length(t));
        game.tap();
    }

    // Screen position of a canvas point, the window standing at (160, 160).
    static int sx(int canvas_x) { return 160 + 2 * canvas_x; }
    static int sy(int canvas_y) { return 160 + 2 * canvas_y; }

    int pose_mismatches(const platform::pixmap& screen, int cell) {
        const auto strip = built_in_picture(game.host(), "caga/cagon.png");
        return picture_mismatches(screen, cell_of(strip, cell, 12), sx(40), sy(66), 8);
    }

    int instruction_mismatches(const platform::pixmap& screen, int v, int h) {
        return picture_mismatches(screen, built_in_picture(game.host(), "caga/texto.png"), sx(80 + h), sy(15 + v), 8);
    }

    int digit_mismatches(const platform::pixmap& screen, int digit, int canvas_x) {
        const auto strip = built_in_picture(game.host(), "interfaz/numeros.png");
        return picture_mismatches(screen, cell_of(strip, digit, 3), sx(canvas_x), sy(15), 8);
    }

    headless_game game;
    std::shared_ptr<tcaga> juego;
};

TEST_F(caga, creation_deals_three_to_six_farts_with_one_draw_of_the_dice) {
    bool seen[7] = {};
    for (std::uint32_t now = 0; now < 40; ++now) {
        game.host().dice.seed(now);
        const auto made = tcaga::crea(img_caga, 200, 180);
        platform::random dice;
        dice.seed(now);
        ASSERT_EQ(made->cagon.pedos, dice.between(3, 6)) << "seed " << now;
        EXPECT_EQ(game.host().dice.between(0, 1000), dice.between(0, 1000)) << "crea drew more than once";
        seen[made->cagon.pedos] = true;
        EXPECT_EQ(made->cagon.pedando, 0);
        EXPECT_EQ(made->cagon.x, 40);
        EXPECT_EQ(made->cagon.y, 66);
        EXPECT_EQ(made->cagon.img, img_caga[0]);
        EXPECT_EQ(made->fondo, img_caga[1]);
        EXPECT_EQ(made->texto, img_caga[2]);
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        EXPECT_EQ(made->click, 1);
    }
    for (int n = 3; n <= 6; ++n) EXPECT_TRUE(seen[n]) << n << " farts never dealt";
    // The one the factory made stands undecided.
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
}

TEST_F(caga, each_length_plays_its_own_sound) {
    ASSERT_FALSE(game.host().audio.silent());
    const auto saved = snd_pedo;
    const auto audible = std::make_shared<platform::sound>(std::vector<std::int16_t>(4096, 0.0f), true);
    const auto mute = std::make_shared<platform::sound>(std::vector<std::int16_t>{}, false);
    for (int t = 1; t <= 3; ++t) {
        for (std::size_t slot = 0; slot < 3; ++slot) {
            for (std::size_t i = 0; i < 3; ++i) snd_pedo[i] = i == slot ? audible : mute;
            juego->cagon.pedando = 0;
            juego->cagon.pedos = 5;
            const int before = game.host().audio.voices_playing();
            tap(t);
            EXPECT_EQ(game.host().audio.voices_playing() - before, slot == std::size_t(t - 1) ? 1 : 0)
                << "length " << t << ", slot " << slot;
            EXPECT_EQ(juego->cagon.pedando, 10 * t - 1) << "length " << t;
            game.step();
        }
    }
    snd_pedo = saved;
}

TEST_F(caga, a_fart_holds_the_lifted_pose_for_10t_minus_1_pictures) {
    for (int t = 1; t <= 3; ++t) {
        juego->cagon.pedos = 5;
        tap(t);
        for (int frame = 0; frame < 10 * t; ++frame) {
            if (frame > 0) game.step();
            ASSERT_EQ(juego->cagon.pedando, 10 * t - 1 - frame) << "length " << t << ", frame " << frame;
        }
        ASSERT_EQ(juego->fin, 0);
        // The first frame that begins quiet takes the next press as a fart.
        tap(1);
        EXPECT_EQ(juego->fin, 0) << "length " << t;
        EXPECT_EQ(juego->cagon.pedos, 3) << "length " << t;
        EXPECT_EQ(juego->cagon.pedando, 9) << "length " << t;
        game.step(10);
    }
    EXPECT_EQ(game.output(), "");
}

class caga_wins : public caga, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(caga_wins, pressing_as_early_as_allowed_wins_in_frame_ten_times_the_lengths) {
    const std::vector<int> lengths = GetParam();
    juego->cagon.pedos = int(lengths.size());
    const int puntos = tjuego::puntos;
    int frame = 0;
    for (const int t : lengths) {
        tap(t);
        ASSERT_EQ(juego->cagon.pedando, 10 * t - 1) << "press at frame " << frame;
        game.step(10 * t - 1);
        frame += 10 * t;
        ASSERT_EQ(juego->fin, 0) << "frame " << frame - 1;
    }
    EXPECT_EQ(juego->cagon.pedos, 0);
    game.step();
    EXPECT_EQ(juego->fin, 1) << "frame " << frame;
    EXPECT_EQ(game.output(), "BIEN\r\n");
    EXPECT_EQ(tjuego::puntos, puntos + 1);
    game.step();
    EXPECT_NE(live<tcaga>(), juego) << "replaced the frame after the verdict";
    EXPECT_EQ(game.lines("BIEN"), 1);
}

INSTANTIATE_TEST_SUITE_P(lengths, caga_wins,
                         ::testing::Values(std::vector<int>{1, 1, 1}, std::vector<int>{3, 2, 1},
                                           std::vector<int>{2, 3, 1, 3}, std::vector<int>{3, 3, 3, 3, 3, 3}));

struct loss_case {
    int t;         // length of the fart under way
    int frame;     // frame of the second press, counted from the first
    int pedos;     // before the first press
};

std::ostream& operator<<(std::ostream& out, const loss_case& c) {
    return out << "length " << c.t << ", second press at frame " << c.frame << ", " << c.pedos << " to make";
}

class caga_losses : public caga, public ::testing::WithParamInterface<loss_case> {};

TEST_P(caga_losses, a_press_after_a_lifted_picture_loses_at_once_and_still_counts) {
    const loss_case c = GetParam();
    juego->cagon.pedos = c.pedos;
    tap(c.t);
    game.step(c.frame - 1);
    tap();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(juego->cagon.pedos, c.pedos - 2);
    // The same frame's countdown gives no second verdict, even at 0.
    EXPECT_EQ(game.output(), "MAL\r\n");
    EXPECT_EQ(juego->cagon.pedando, 10 * c.t - 1 - c.frame);
    game.step();
    EXPECT_NE(live<tcaga>(), juego);
    EXPECT_EQ(game.output(), "MAL\r\n");
}

// Frame 1 is out of reach: the first press is still latched.
INSTANTIATE_TEST_SUITE_P(cases, caga_losses,
                         ::testing::Values(loss_case{1, 2, 4}, loss_case{1, 9, 4}, loss_case{2, 2, 3},
                                           loss_case{2, 19, 3}, loss_case{3, 15, 6}, loss_case{3, 29, 2},
                                           loss_case{1, 9, 2}, loss_case{3, 29, 1}));

TEST_F(caga, a_press_in_the_winning_frame_takes_the_count_below_zero_and_it_can_no_longer_be_won) {
    juego->cagon.pedos = 1;
    tap(1);
    game.step(9);
    tap(2);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(juego->cagon.pedos, -1);
    EXPECT_EQ(juego->cagon.pedando, 19);
    // No minus sign, but the 1 keeps the second place; the fart hides the
    // instruction.
    game.move(600, 450);
    game.step(18);
    const auto screen = game.screen();
    EXPECT_EQ(digit_mismatches(screen, 1, 26), 0);
    EXPECT_GT(digit_mismatches(screen, 1, 10), 0);
    game.step(300);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
    game.move(320, 280);
    tap(3);
    game.step(2);
    tap();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(juego->cagon.pedos, -3);
    EXPECT_EQ(game.output(), "MAL\r\n");
}

TEST_F(caga, a_held_button_farts_once) {
    juego->cagon.pedos = 2;
    game.host().dice.seed(seed_for_length(1));
    game.press();
    game.step(200);
    EXPECT_EQ(juego->cagon.pedos, 1);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
}

TEST(caga_start, a_button_held_when_the_microgame_is_made_does_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = 5;
    game.to_play_holding(320, 280);
    const auto juego = live<tcaga>();
    ASSERT_NE(juego, nullptr);
    const int pedos = juego->cagon.pedos;
    game.step(30);
    EXPECT_EQ(juego->cagon.pedos, pedos);
    EXPECT_EQ(juego->cagon.pedando, 0);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->cagon.pedos, pedos - 1);
    EXPECT_GT(juego->cagon.pedando, 0);
}

TEST_F(caga, only_presses_inside_the_window_count_wherever_they_fall) {
    const int pedos = juego->cagon.pedos;
    // The window's edges are outside it.
    for (const auto& at : {std::pair{160, 300}, std::pair{480, 300}, std::pair{300, 160}, std::pair{300, 400}}) {
        game.move(at.first, at.second);
        tap();
        game.step();
        EXPECT_EQ(juego->cagon.pedos, pedos) << "press at " << at.first << "," << at.second;
    }
    // Far corners of the canvas are as good as the character himself.
    int expected = pedos;
    for (const auto& at : {std::pair{161, 161}, std::pair{479, 399}}) {
        game.move(at.first, at.second);
        tap();
        game.step(10);
        EXPECT_EQ(juego->cagon.pedos, --expected) << "press at " << at.first << "," << at.second;
    }
    EXPECT_EQ(game.output(), "");
}

TEST_F(caga, the_lifted_pose_hides_the_instruction_and_spares_the_dice) {
    juego->cagon.pedos = 4;
    game.move(600, 450);
    // A quiet picture: seated, the count, the instruction shaken by the
    // dice, vertical first.
    game.host().dice.seed(77);
    game.step();
    platform::random dice;
    dice.seed(77);
    int v = dice.between(-1, 1);
    int h = dice.between(-1, 1);
    auto screen = game.screen();
    EXPECT_EQ(pose_mismatches(screen, 0), 0);
    EXPECT_GT(pose_mismatches(screen, 1), 0);
    EXPECT_EQ(instruction_mismatches(screen, v, h), 0);
    EXPECT_EQ(digit_mismatches(screen, 4, 10), 0);

    // Pressed in the bathroom's far corner, clear of what is checked.
    game.move(470, 390);
    tap(2);
    screen = game.screen();
    EXPECT_EQ(pose_mismatches(screen, 1), 0) << "the press frame's picture";
    EXPECT_GT(pose_mismatches(screen, 0), 0);
    for (int dv = -1; dv <= 1; ++dv) {
        for (int dh = -1; dh <= 1; ++dh) EXPECT_GT(instruction_mismatches(screen, dv, dh), 0) << dv << "," << dh;
    }
    EXPECT_EQ(digit_mismatches(screen, 3, 10), 0);

    // Nothing is drawn from the dice until the instruction comes back with
    // the seated pose in frame 19.
    game.host().dice.seed(91);
    game.step(19);
    dice.seed(91);
    v = dice.between(-1, 1);
    h = dice.between(-1, 1);
    screen = game.screen();
    EXPECT_EQ(juego->cagon.pedando, 0);
    EXPECT_EQ(pose_mismatches(screen, 0), 0);
    EXPECT_EQ(instruction_mismatches(screen, v, h), 0);
}

}  // namespace
