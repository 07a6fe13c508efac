// Collect the coins, played frame by frame inside a real run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "microgames/coge.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"
#include "support/sound_counter.h"

namespace {

// Value stored in tjuego::siguienteJuego before a run is started, so that the run begins with this
// microgame; the fixture and the held-button test both set it.
constexpr int coge_kind = 10;

// The clock value, from now on, at which the factory's reseed makes crea
// deal this many coins.
std::uint32_t clock_for_coins(std::uint32_t now, int n) {
    // Walks the clock upward from now until the count draw gives n. It seeds a fresh generator
    // with each candidate and draws between(3, 5), which replays the one draw crea makes after the
    // clock reseed. The loop has no bound, so n must lie in 3..5.
    for (;; ++now) {
        platform::random dice;
        dice.seed(now);
        if (dice.between(3, 5) == n) return now;
    }
}

// Heights after each update of a jump, the first counted in the frame of
// the press; after the 23rd he stands on the ground again.
const int jump_heights[23] = {75, 70, 66, 62, 59, 56, 54, 52, 51, 50, 50, 50,
                              51, 52, 54, 56, 59, 62, 66, 70, 75, 80, 80};

// Each test gets a headless run with the microgame live and counters on the two coge sounds. Tests
// then step frames and read the microgame's fields directly through juego.
class coge : public ::testing::Test {
protected:
    void SetUp() override {
        // The jump and coin tests count sound starts, which would read zero on a silent host.
        ASSERT_FALSE(game.host().audio.silent()) << "the sound counts need an audio device";
        // Starts from the current clock, so the coin count is whatever that clock deals; coge_play
        // replaces this SetUp to choose the count.
        start(game.host().time.millisecs());
    }

    // Starts the run with the clock at this value, so with the coins it
    // deals.
    void start(std::uint32_t clock) {
        // The clock is set before to_play because the factory reseeds the dice from it, and that
        // reseed fixes the coin count.
        game.host().time.set(clock);
        tjuego::siguienteJuego = coge_kind;
        game.to_play();
        juego = live<tcoge>();
        ASSERT_NE(juego, nullptr);
        game.move(320, 280);
    }

    // Replaces the coins with present ones at these x places, height 50.
    void set_coins(const std::vector<int>& xs) {
        // Coins are replaced as a set: nmonedas and cogidas are reset with them so that a win is
        // judged against the new count. Estado 1 marks a coin as present, and taking it sets 0.
        juego->moneda.clear();
        for (int x : xs) juego->moneda.push_back({x, 50, img_coge[3], 1});
        juego->nmonedas = int(xs.size());
        juego->cogidas = 0;
    }

    headless_game game;
    // Counts starts of snd_coge[0], which the jump tests expect once for each jump.
    sound_counter saltos{snd_coge[0]};
    // Counts starts of snd_coge[1], which the tests expect once for each coin taken.
    sound_counter monedas{snd_coge[1]};
    std::shared_ptr<tcoge> juego;
};

TEST_F(coge, crea_deals_three_to_five_coins_with_one_draw_and_a_standing_hero) {
    // Rows are indexed by the coin count, so rows 0 to 2 stay empty. Each filled row starts at 15
    // and steps by 160/n in integer division; for example 160/3 = 53 gives 15, 68, 121.
    const std::vector<int> columns[6] = {{}, {}, {}, {15, 68, 121}, {15, 55, 95, 135}, {15, 47, 79, 111, 143}};
    bool seen[6] = {};
    for (std::uint32_t now = 0; now < 30; ++now) {
        game.host().dice.seed(now);
        const auto made = tcoge::crea(img_coge, 200, 180);
        platform::random dice;
        dice.seed(now);
        const int n = dice.between(3, 5);
        ASSERT_EQ(made->nmonedas, n);
        // Both generators share the seed, so equal next draws show that crea took exactly the one
        // count draw.
        EXPECT_EQ(game.host().dice.between(0, 1 << 30), dice.between(0, 1 << 30)) << "crea draws only the count";
        seen[n] = true;
        ASSERT_EQ(made->moneda.size(), std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const auto& m = made->moneda[std::size_t(i)];
            EXPECT_EQ(m.x, columns[n][std::size_t(i)]) << "coin " << i << " of " << n;
            EXPECT_EQ(m.y, 50);
            EXPECT_EQ(m.estado, 1);
            EXPECT_EQ(m.img, img_coge[3]);
        }
        EXPECT_EQ(made->cogidas, 0);
        EXPECT_EQ(made->dolm.x, 5);
        EXPECT_EQ(made->dolm.y, 80);
        EXPECT_EQ(made->dolm.suelo, 80);
        EXPECT_EQ(made->dolm.vx, 0);
        EXPECT_EQ(made->dolm.saltando, 0);
        EXPECT_EQ(made->dolm.img, img_coge[0]);
        EXPECT_EQ(made->fondo, img_coge[1]);
        EXPECT_EQ(made->texto, img_coge[2]);
        EXPECT_EQ(made->offsetx, 200.0f);
        EXPECT_EQ(made->offsety, 180.0f);
        EXPECT_EQ(made->textoy, 15);
        EXPECT_EQ(made->click, 1);
    }
    // Thirty seeds must between them deal each of 3, 4 and 5 coins, or some rows of the table went
    // unchecked.
    for (int n = 3; n <= 5; ++n) EXPECT_TRUE(seen[n]) << n << " coins never dealt";
}

TEST_F(coge, without_a_press_the_hero_stands_at_5_for_good) {
    for (int frame = 1; frame <= 600; ++frame) {
        game.step();
        ASSERT_EQ(juego->dolm.x, 5) << "frame " << frame;
    }
    EXPECT_EQ(juego->fin, 0);
    EXPECT_EQ(game.output(), "");
}

// The button is already down when the microgame is made, and click starts at 1. Only a release
// followed by a new press counts. That first press walks, moving x from 5 to 6 in the same update,
// with no jump and no jump sound.
TEST(coge_start, a_button_held_when_the_microgame_is_made_does_nothing_until_pressed_again) {
    headless_game game;
    sound_counter saltos{snd_coge[0]};
    tjuego::siguienteJuego = coge_kind;
    // The far corner of the window: where the press lands plays no part.
    game.to_play_holding(479, 399);
    const auto juego = live<tcoge>();
    ASSERT_NE(juego, nullptr);
    EXPECT_EQ(juego->click, 1);
    game.step(30);
    EXPECT_EQ(juego->dolm.x, 5);
    EXPECT_EQ(juego->dolm.vx, 0);
    game.release();
    game.step();
    game.press();
    game.step();
    EXPECT_EQ(juego->dolm.x, 6) << "the first press walks in its own update";
    EXPECT_EQ(juego->dolm.vx, 1);
    EXPECT_EQ(juego->dolm.saltando, 0);
    EXPECT_EQ(saltos.starts(), 0);
}

TEST_F(coge, the_second_press_jumps_23_updates_topping_out_at_the_coins_height) {
    set_coins({150, 152, 154});  // out of reach of this jump
    game.tap();
    ASSERT_EQ(juego->dolm.x, 6);
    game.step(3);
    game.tap();
    EXPECT_EQ(saltos.starts(), 1);
    // x0 is 5, plus 1 from the walking tap's update, plus 3 steps. Update k of the jump then
    // leaves x at 9 + k.
    const int x0 = 9;
    for (int update = 1; update <= 23; ++update) {
        if (update > 1) game.step();
        EXPECT_EQ(juego->dolm.y, jump_heights[update - 1]) << "update " << update;
        EXPECT_EQ(juego->dolm.x, x0 + update) << "update " << update;
        EXPECT_EQ(juego->dolm.saltando, update < 23 ? 1 : 0) << "update " << update;
    }
    EXPECT_EQ(juego->dolm.vy, 0.0f);
    game.step();
    EXPECT_EQ(juego->dolm.y, 80);
    EXPECT_EQ(saltos.starts(), 1);
}

// Frame count for this test: the tap walks, one step follows, and the second tap is jump update 1.
// Eight steps and a tap bring update 10, where the height is 50. Twelve more steps bring the press
// to update 23, the landing, and the held press does not jump again after it.
TEST_F(coge, presses_in_the_air_and_on_the_landing_frame_are_spent_on_nothing) {
    set_coins({150, 152, 154});
    game.tap();
    game.step();
    game.tap();
    ASSERT_EQ(saltos.starts(), 1);
    game.step(8);
    game.tap();  // the 10th update, in the air
    EXPECT_EQ(juego->dolm.y, jump_heights[9]);
    game.step(12);
    // The 23rd update: the press comes before he lands, and is held on.
    game.press();
    game.step();
    ASSERT_EQ(juego->dolm.saltando, 0);
    EXPECT_EQ(juego->dolm.y, 80);
    game.step(10);
    EXPECT_EQ(juego->dolm.saltando, 0) << "a held press does not repeat";
    EXPECT_EQ(saltos.starts(), 1);
    game.release();
    game.step();
    game.tap();
    EXPECT_EQ(juego->dolm.saltando, 1);
    EXPECT_EQ(saltos.starts(), 2);
}

// The first tap moves x to 6, so frame k leaves x at 5 + k. At frame 155, x is 160 and the hero is
// still in play; at frame 156, x is 161 and the run is lost.
TEST_F(coge, walking_off_the_canvas_loses_in_the_156th_frame_from_the_first_press) {
    game.tap();
    for (int frame = 2; frame <= 155; ++frame) {
        game.step();
        ASSERT_EQ(juego->fin, 0) << "frame " << frame;
    }
    EXPECT_EQ(juego->dolm.x, 160) << "still in play at 160";
    game.step();
    EXPECT_EQ(juego->dolm.x, 161);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(game.lines("MAL"), 1);
    EXPECT_EQ(game.lines("BIEN"), 0);
    EXPECT_EQ(tjuego::segundos, 39);
    game.step();
    // The frame after the verdict removes the microgame, and no second MAL is written.
    EXPECT_EQ(live<tcoge>(), nullptr) << "replaced the frame after the verdict";
    EXPECT_EQ(game.lines("MAL"), 1);
}

// Trace of the two steps: the first moves y from 62 to 59 with vy -3 and sets vy to -2.5. The
// second step crosses x 160 and keeps both y and vy as they were.
TEST_F(coge, the_update_that_leaves_the_canvas_does_not_advance_the_jump) {
    auto& dolm = juego->dolm;
    dolm.x = 159;
    dolm.vx = 1;
    dolm.saltando = 1;
    dolm.y = 62;
    dolm.vy = -3.0f;
    game.step();
    EXPECT_EQ(dolm.x, 160);
    EXPECT_EQ(dolm.y, 59);
    game.step();
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(dolm.x, 161);
    EXPECT_EQ(dolm.y, 59);
    EXPECT_EQ(dolm.vy, -2.5f);
}

// Offset of the hero from the coin at (100, 50), and whether that offset should take it.
struct reach_case {
    int dx;
    int dy;
    bool taken;
};

// Lets gtest print the case in failure messages.
std::ostream& operator<<(std::ostream& out, const reach_case& c) { return out << "dx " << c.dx << ", dy " << c.dy; }

class coge_reach : public coge, public ::testing::WithParamInterface<reach_case> {};

// The hero has no speed yet, so the step judges the spot where he was placed. The second coin, at
// 140, is out of reach. Offsets of exactly 10 are taken on either axis, 11 is not, and (10, 11)
// shows that both axes must be within reach.
TEST_P(coge_reach, a_coin_is_taken_within_10_units_on_both_axes) {
    const reach_case c = GetParam();
    set_coins({100, 140});
    auto& dolm = juego->dolm;
    dolm.x = 100 + c.dx;
    dolm.y = 50 + c.dy;
    game.step();
    EXPECT_EQ(juego->moneda[0].estado, c.taken ? 0 : 1);
    EXPECT_EQ(juego->moneda[1].estado, 1);
    EXPECT_EQ(juego->cogidas, c.taken ? 1 : 0);
    EXPECT_EQ(monedas.starts(), c.taken ? 1 : 0);
    EXPECT_EQ(juego->fin, 0);
}

INSTANTIATE_TEST_SUITE_P(distances, coge_reach,
                         ::testing::Values(reach_case{10, 10, true}, reach_case{-10, -10, true},
                                           reach_case{10, -10, true}, reach_case{0, 0, true},
                                           reach_case{11, 0, false}, reach_case{-11, 0, false},
                                           reach_case{0, 11, false}, reach_case{0, -11, false},
                                           reach_case{10, 11, false}));

struct jump_case {
    int x0;          // the hero's x as the frame of the press begins
    int take_frame;  // frame, counted from the press, that takes the coin at 100; 0 = passed
};

std::ostream& operator<<(std::ostream& out, const jump_case& c) { return out << "jump from " << c.x0; }

class coge_jump : public coge, public ::testing::WithParamInterface<jump_case> {};

// Setting vx to 1 beforehand makes the tap a jump, as a second press would be. Reach is judged
// before the hero moves, so a coin reached after update k is taken in frame k + 1. From 89, update
// 5 leaves him at x 94 and height 59, which takes the coin in frame 6. From 72, update 17 leaves
// him at x 89, which is too far; from 106, update 5 leaves him at x 111, also too far.
TEST_P(coge_jump, a_jump_takes_the_coin_from_27_before_it_to_5_past_it) {
    const jump_case c = GetParam();
    set_coins({100, 150, 152});
    auto& dolm = juego->dolm;
    dolm.x = c.x0;
    dolm.vx = 1;
    game.tap();
    ASSERT_EQ(dolm.saltando, 1);
    int taken_at = 0;
    for (int frame = 2; frame <= 24 && taken_at == 0; ++frame) {
        game.step();
        if (juego->moneda[0].estado == 0) taken_at = frame;
    }
    EXPECT_EQ(taken_at, c.take_frame);
    EXPECT_EQ(monedas.starts(), c.take_frame ? 1 : 0);
}

// From 73 he reaches it on the way down at height 59 after his 17th
// update; from 105 on the way up, at the same height after his 5th.
INSTANTIATE_TEST_SUITE_P(starts, coge_jump,
                         ::testing::Values(jump_case{72, 0}, jump_case{73, 18}, jump_case{89, 6},
                                           jump_case{105, 6}, jump_case{106, 0}));

struct plan_case {
    int coins;
    bool skip_first;
};

std::ostream& operator<<(std::ostream& out, const plan_case& c) {
    return out << c.coins << " coins" << (c.skip_first ? ", first skipped" : "");
}

class coge_play : public coge, public ::testing::WithParamInterface<plan_case> {
protected:
    // Picks the clock that deals the wanted count, in place of the base fixture's current clock.
    void SetUp() override {
        ASSERT_FALSE(game.host().audio.silent());
        start(clock_for_coins(game.host().time.millisecs(), GetParam().coins));
    }

    // Jumps 5 units before each coin it means to take; answers the frames
    // run, the verdict's frame last.
    int play(bool skip_first) {
        // The first tap walks. Each frame releases first, so every press is a fresh edge. A press
        // comes only on the ground at five units before the first present coin from the starting
        // index. A jump from there takes that coin, as the coge_jump cases show. The loop stops at
        // 400 frames even without a verdict.
        game.tap();
        int frames = 1;
        while (juego->fin == 0 && frames < 400) {
            game.release();
            const tmoneda* target = nullptr;
            for (std::size_t i = skip_first ? 1 : 0; i < juego->moneda.size() && !target; ++i) {
                if (juego->moneda[i].estado == 1) target = &juego->moneda[i];
            }
            if (target && juego->dolm.saltando == 0 && juego->dolm.x == target->x - 5) game.press();
            game.step();
            ++frames;
        }
        game.release();
        return frames;
    }
};

TEST_P(coge_play, taking_every_coin_wins_and_leaving_one_behind_loses) {
    const plan_case c = GetParam();
    ASSERT_EQ(juego->nmonedas, c.coins);
    const int frames = play(c.skip_first);
    EXPECT_EQ(juego->fin, 1);
    EXPECT_EQ(saltos.starts(), c.skip_first ? c.coins - 1 : c.coins);
    EXPECT_EQ(monedas.starts(), juego->cogidas);
    if (c.skip_first) {
        EXPECT_EQ(juego->cogidas, c.coins - 1);
        EXPECT_EQ(juego->moneda[0].estado, 1);
        // With a coin left behind, he walks off as in the plain walk: the loss comes in frame 156.
        EXPECT_EQ(frames, 156);
        EXPECT_EQ(game.lines("MAL"), 1);
        EXPECT_EQ(game.lines("BIEN"), 0);
        EXPECT_EQ(tjuego::puntos, 0);
    } else {
        EXPECT_EQ(juego->cogidas, c.coins);
        // Taken from right under it, then this frame's step: the win is
        // judged before he moves.
        EXPECT_EQ(juego->dolm.x, juego->moneda.back().x + 1);
        // The win arrives before x passes 160, where he would have lost instead.
        EXPECT_LE(juego->dolm.x, 154);
        EXPECT_EQ(game.lines("BIEN"), 1);
        EXPECT_EQ(game.lines("MAL"), 0);
        EXPECT_EQ(tjuego::puntos, 1);
        EXPECT_EQ(tjuego::segundos, 42);
    }
}

INSTANTIATE_TEST_SUITE_P(plans, coge_play,
                         ::testing::Values(plan_case{3, false}, plan_case{4, false}, plan_case{5, false},
                                           plan_case{3, true}, plan_case{5, true}));

class coge_drawing : public coge {
protected:
    // The last argument is 8, twice the 4 used by the checks on the bare canvas, because the
    // window doubles each canvas unit.
    int mismatches(const platform::pixmap& picture, int x, int y) {
        // The window at (160, 160); one canvas unit is two screen pixels.
        return picture_mismatches(game.screen(), picture, 160 + 2 * x, 160 + 2 * y, 8);
    }

    // Cell 0 of dolm.png is the standing hero and cell 1 the spread one drawn during a jump, as
    // the drawing tests check.
    platform::pixmap hero_cell(int cell) { return cell_of(built_in_picture(game.host(), "coge/dolm.png"), cell, 4); }
};

TEST_F(coge_drawing, the_standing_hero_puts_his_boots_on_the_floor_line_under_the_coins) {
    game.move(600, 450);
    set_coins({30, 70, 110});
    // x 40 lies between the coins; with no speed, he stays there through the step.
    juego->dolm.x = 40;
    game.step();
    EXPECT_EQ(mismatches(hero_cell(0), 40, 80), 0);
    const auto coin = built_in_picture(game.host(), "coge/moneda.png");
    for (int x : {30, 70, 110}) EXPECT_EQ(mismatches(coin, x, 50), 0) << "coin at " << x;
    // Floor line: the background's row 23 covers canvas rows 92 to 95,
    // the hero's boots the same rows.
    EXPECT_EQ(rgb(game.pixel(160 + 2 * 100, 160 + 2 * 93)), 0xd29678u);
    // The point is five screen pixels left of the hero's centre, on the lower screen row of canvas
    // row 95.
    EXPECT_EQ(rgb(game.pixel(160 + 2 * 40 - 5, 160 + 2 * 95 + 1)), 0x231919u) << "a boot's last row";
}

TEST_F(coge_drawing, a_jumping_hero_is_drawn_spread_a_taken_coin_vanishes_and_coins_cover_him) {
    game.move(600, 450);
    set_coins({60, 100, 140});
    juego->moneda[1].estado = 0;
    juego->cogidas = 1;
    auto& dolm = juego->dolm;
    // Height 61 is 11 below the coin, one past reach. With vx and vy at 0, the step neither takes
    // the coin nor moves him.
    const auto hang = [&dolm] {
        // Just out of the coin's reach below it, without moving this frame.
        dolm.x = 100;
        dolm.y = 61;
        dolm.vx = 0;
        dolm.saltando = 1;
        dolm.vy = 0.0f;
    };
    hang();
    game.step();
    EXPECT_EQ(mismatches(hero_cell(1), 100, 61), 0) << "the taken coin is not drawn";
    juego->moneda[1].estado = 1;
    hang();
    game.step();
    ASSERT_EQ(juego->moneda[1].estado, 1);
    EXPECT_EQ(mismatches(built_in_picture(game.host(), "coge/moneda.png"), 100, 50), 0);
    // Once the coin is present, it is drawn exactly and the hero's cell no longer matches, so
    // coins are drawn over the hero.
    EXPECT_GT(mismatches(hero_cell(1), 100, 61), 0);
}

TEST_F(coge_drawing, the_instruction_shakes_with_the_dice_after_the_coin_count) {
    // The factory reseeds from the clock; crea draws the count, then every
    // render draws the vertical shake, then the horizontal one.
    platform::random dice;
    dice.seed(game.host().time.millisecs());
    dice.between(3, 5);
    // One pair of shake draws is spent before the test's first step.
    dice.between(-1, 1);
    dice.between(-1, 1);
    game.move(600, 450);
    const auto texto = built_in_picture(game.host(), "coge/texto.png");
    for (int frame = 1; frame <= 4; ++frame) {
        game.step();
        const int v = dice.between(-1, 1);
        const int h = dice.between(-1, 1);
        // The word sits at x 80 and at the textoy of 15 set by crea, moved by each frame's shake.
        EXPECT_EQ(mismatches(texto, 80 + h, 15 + v), 0) << "frame " << frame;
    }
}

}  // namespace
