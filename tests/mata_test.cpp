// Strike the enemy, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "microgames/mata.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "support/headless_game.h"
#include "support/sound_counter.h"

namespace {

// The clock stands still, so the microgame's dice are seeded with this.
constexpr std::uint32_t seed_time = 4321;

// The window stays at (160, 160) all through these tests; a canvas unit is
// two screen pixels.
int screen_x(int canvas_x) { return 160 + 2 * canvas_x; }
int screen_y(int canvas_y) { return 160 + 2 * canvas_y; }

// A press place in the window whose pointer cross, drawn over the window,
// stays clear of the hero and the enemy: canvas (150, 110).
constexpr int pointer_clear_x = 460;
constexpr int pointer_clear_y = 380;

// Frames count from the one in which the microgame was made, frame 0: the
// frame that left the instructions screen.
class mata : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(game.host().audio.silent()) << "the dummy audio driver should open a device";
        game.host().time.set(seed_time);
        tjuego::siguienteJuego = 6;
        game.to_play();
        juego = live<tmata>();
        ASSERT_NE(juego, nullptr);
        game.move(320, 280);
    }

    // Runs up to the given frame with the button up.
    void idle_to(int frame) {
        while (now < frame) step();
    }

    void step() {
        game.step();
        ++now;
    }

    // A press made in the given frame, released before the next one.
    void tap_at(int frame) {
        idle_to(frame - 1);
        game.tap();
        ++now;
    }

    headless_game game;
    std::shared_ptr<tmata> juego;
    int now = 0;
};

TEST_F(mata, made_with_hero_and_enemy_on_the_grass_and_the_enemy_turned_by_its_first_step) {
    // The factory's own update already took the enemy from 100 to 96.
    EXPECT_EQ(juego->bueno.x, 60);
    EXPECT_EQ(juego->bueno.y, 64);
    EXPECT_EQ(juego->bueno.atacando, 0);
    EXPECT_EQ(juego->bueno.ok, 0);
    EXPECT_EQ(juego->malo.x, 96);
    EXPECT_EQ(juego->malo.y, 74);
    EXPECT_EQ(juego->malo.vel, 4);
    EXPECT_EQ(juego->malo.estado, 1);
    EXPECT_EQ(juego->offsetx, 160.0f);
    EXPECT_EQ(juego->offsety, 160.0f);
    EXPECT_EQ(juego->textoy, 15);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(juego->texto, img_mata[2]);
    EXPECT_EQ(juego->fondo, img_mata[1]);

    const auto made = tmata::crea(img_mata, 123, 200);
    EXPECT_EQ(made->malo.x, 100);
    EXPECT_EQ(made->malo.vel, -4);
    EXPECT_EQ(made->click, 1);
    EXPECT_EQ(made->offsetx, 123.0f);
    EXPECT_EQ(made->offsety, 200.0f);
}

TEST_F(mata, without_a_press_the_enemy_paces_96_to_224_every_64_frames_and_nothing_ends) {
    for (int frame = 1; frame <= 64 * 30; ++frame) {
        step();
        const int k = frame % 64;
        ASSERT_EQ(juego->malo.x, 96 + 4 * std::min(k, 64 - k)) << "frame " << frame;
        ASSERT_EQ(juego->malo.y, 74) << "frame " << frame;
    }
    EXPECT_EQ(live<tmata>(), juego);
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
}

struct strike_case {
    const char* name;
    std::vector<int> presses;  // frames of the presses
    int verdict_frame;
    bool won;
    const char* sounds;  // the sword's and the enemy's, in the order started
};

// The sword's and the enemy's sounds among those started, in order.
std::string strike_sounds(const sound_log& log) {
    std::string out;
    for (const platform::sound* s : log.started()) {
        const char* name = s == snd_mata[0].get() ? "swish" : s == snd_mata[1].get() ? "scream" : nullptr;
        if (name) out += out.empty() ? name : std::string(" ") + name;
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const strike_case& c) { return out << c.name; }

class mata_strikes : public mata, public ::testing::WithParamInterface<strike_case> {};

TEST_P(mata_strikes, the_last_press_is_judged_where_the_enemy_stood_and_decides_ten_frames_later) {
    const strike_case c = GetParam();
    const sound_log log(game.host().audio);
    const int puntos = tjuego::puntos;
    const int segundos = tjuego::segundos;
    for (int press : c.presses) tap_at(press);
    EXPECT_EQ(strike_sounds(log), c.sounds);
    const bool struck = std::string(c.sounds).find("scream") != std::string::npos;
    while (now < c.verdict_frame - 1) {
        step();
        ASSERT_EQ(juego->fin, 0) << "frame " << now;
    }
    EXPECT_EQ(game.output(), "");
    step();
    EXPECT_EQ(juego->fin, 1) << "frame " << now;
    EXPECT_EQ(game.output(), c.won ? "BIEN\r\n" : "MAL\r\n");
    EXPECT_EQ(tjuego::puntos, puntos + (c.won ? 1 : 0));
    EXPECT_EQ(tjuego::segundos, segundos + (c.won ? 2 : -1));
    EXPECT_EQ(juego->malo.estado, struck ? 0 : 1) << "a hit enemy never walks again";
    step();
    EXPECT_NE(live<tmata>(), juego) << "replaced the frame after the verdict";
    EXPECT_EQ(game.lines("BIEN") + game.lines("MAL"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    presses, mata_strikes,
    // A hit screams first, then the sword swishes, in the frame of the press.
    ::testing::Values(strike_case{"enemy_at_96", {1}, 11, true, "scream swish"},
                      strike_case{"enemy_at_100", {2}, 12, true, "scream swish"},
                      strike_case{"enemy_at_108", {4}, 14, true, "scream swish"},
                      strike_case{"enemy_at_112", {5}, 15, false, "swish"},
                      strike_case{"out_of_sight_at_212", {30}, 40, false, "swish"},
                      strike_case{"coming_back_at_112", {61}, 71, false, "swish"},
                      strike_case{"coming_back_at_108", {62}, 72, true, "scream swish"},
                      strike_case{"going_away_at_108", {68}, 78, true, "scream swish"},
                      strike_case{"going_away_at_112", {69}, 79, false, "swish"},
                      strike_case{"next_cycle_at_108", {126}, 136, true, "scream swish"},
                      strike_case{"next_cycle_at_112", {133}, 143, false, "swish"},
                      // The flung enemy is still in reach at 104...
                      strike_case{"hit_then_hit_again_in_flight", {1, 3}, 13, true, "scream swish scream swish"},
                      // ...but no longer at 112: it flies on, the game is lost.
                      strike_case{"hit_then_miss_in_flight", {1, 5}, 15, false, "scream swish swish"},
                      strike_case{"miss_then_hit", {57, 62}, 72, true, "swish scream swish"},
                      // A press in the frame the verdict was due comes first.
                      strike_case{"pressed_again_in_the_verdict_frame", {30, 40}, 50, false, "swish swish"}),
    [](const ::testing::TestParamInfo<strike_case>& info) { return std::string(info.param.name); });

TEST_F(mata, a_held_button_strikes_once) {
    const sound_counter swish(snd_mata[0]);
    idle_to(60);
    game.press();
    step();
    EXPECT_EQ(juego->bueno.ok, 1) << "the enemy at 112";
    // Held on while the enemy passes below 110 in frames 62 to 68.
    for (int frame = 62; frame <= 70; ++frame) {
        step();
        ASSERT_EQ(juego->fin, 0) << "frame " << frame;
    }
    step();
    EXPECT_EQ(juego->fin, 1) << "frame 71";
    EXPECT_EQ(juego->bueno.ok, 1);
    EXPECT_EQ(swish.starts(), 1);
    EXPECT_EQ(game.output(), "MAL\r\n");
}

TEST(mata_start, a_button_held_when_the_microgame_is_made_strikes_nothing_until_pressed_again) {
    headless_game game;
    tjuego::siguienteJuego = 6;
    game.to_play_holding(320, 280);
    const auto juego = live<tmata>();
    ASSERT_NE(juego, nullptr);
    EXPECT_EQ(juego->click, 1);
    game.step(30);
    EXPECT_EQ(juego->bueno.atacando, 0);
    EXPECT_EQ(juego->bueno.ok, 0);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->bueno.atacando, 9);
    EXPECT_NE(juego->bueno.ok, 0);
}

TEST_F(mata, the_striking_cell_shows_in_the_press_frame_and_the_eight_after) {
    // The enemy is out of sight from frame 23 to 41, so the hero stands
    // alone in the picture.
    const auto hero = built_in_picture(game.host(), "mata/bueno.png");
    const auto resting = cell_of(hero, 0, 24);
    const auto striking = cell_of(hero, 1, 24);
    game.move(pointer_clear_x, pointer_clear_y);
    tap_at(30);
    for (int frame = 30; frame <= 40; ++frame) {
        if (frame > 30) step();
        const auto screen = game.screen();
        const bool strikes = frame <= 38;
        EXPECT_EQ(picture_mismatches(screen, strikes ? striking : resting, screen_x(60), screen_y(64), 8), 0)
            << "frame " << frame;
        EXPECT_GT(picture_mismatches(screen, strikes ? resting : striking, screen_x(60), screen_y(64), 8), 0)
            << "frame " << frame;
    }
    EXPECT_EQ(juego->fin, 1);
}

TEST_F(mata, the_struck_enemy_is_drawn_over_the_hero_flying_up_and_right_until_replaced) {
    const auto enemy = built_in_picture(game.host(), "mata/malo.png");
    game.move(pointer_clear_x, pointer_clear_y);
    tap_at(1);
    for (int frame = 1; frame <= 11; ++frame) {
        if (frame > 1) step();
        ASSERT_EQ(juego->malo.x, 96 + 4 * frame) << "frame " << frame;
        ASSERT_EQ(juego->malo.y, 74 - 4 * frame) << "frame " << frame;
        // Over the striking hero at first; checked until it nears the
        // instruction, which is drawn over it.
        if (frame <= 5) {
            EXPECT_EQ(picture_mismatches(game.screen(), enemy, screen_x(juego->malo.x), screen_y(juego->malo.y), 8), 0)
                << "frame " << frame;
        }
    }
    EXPECT_EQ(juego->malo.x, 140);
    EXPECT_EQ(juego->malo.y, 30);
    EXPECT_EQ(juego->fin, 1);
}

TEST_F(mata, field_fills_the_canvas_and_the_instruction_shakes_with_two_dice_a_frame) {
    // crea draws no number: the factory's render took the first two.
    platform::random dice;
    dice.seed(seed_time);
    dice.between(-1, 1);
    dice.between(-1, 1);
    const auto field = built_in_picture(game.host(), "mata/fondo.png");
    const auto word = built_in_picture(game.host(), "mata/texto.png");
    game.move(600, 450);
    for (int frame = 1; frame <= 4; ++frame) {
        step();
        const auto screen = game.screen();
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        EXPECT_EQ(picture_mismatches(screen, word, screen_x(80 + h), screen_y(15 + v), 8), 0) << "frame " << frame;
        // A corner of the sky and one of the grass, inside the outline and
        // clear of the actors and the instruction.
        EXPECT_EQ(rgb(game.pixel(screen_x(2), screen_y(2))), rgb(field.read(0, 0))) << "frame " << frame;
        EXPECT_EQ(rgb(game.pixel(screen_x(157), screen_y(117))), rgb(field.read(39, 29))) << "frame " << frame;
    }
}

}  // namespace
