// The screen flow frame by frame: the intro's timing, the click lock-outs,
// Escape on every screen, the menu's hop and the music channels.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"

namespace {

// Each frame carries a full second and no verdict is arranged, so the clock runs down tick by tick
// until play ends in game over.
void reach_game_over(headless_game& game) {
    game.to_play();
    while (estadoJuego == pantalla::juego) {
        game.advance(1000);
        game.step();
    }
}

// The logo shows for frames 1 to 240, the first caption for 241 to 480 and the second for 481 to
// 721. After frame 721 the state is already the menu, with its 120-frame lock-out, yet the screen
// still shows the caption. The menu is first drawn in frame 722. Each step call advances to
// exactly the frame in the table.
TEST(intro, shows_logo_then_two_captions_and_the_menu_comes_in_frame_722) {
    headless_game game;
    struct shown {
        int frame;
        const char* picture;
    };
    const shown table[] = {{1, "interfaz/logo.png"},     {240, "interfaz/logo.png"},    {241, "interfaz/cartel1.png"},
                           {480, "interfaz/cartel1.png"}, {481, "interfaz/cartel2.png"}, {721, "interfaz/cartel2.png"}};
    for (const auto& s : table) {
        game.step(s.frame - game.frames());
        const auto picture = built_in_picture(game.host(), s.picture);
        EXPECT_EQ(picture_mismatches(game.screen(), picture, 320, 240, 16), 0) << s.picture << " in frame " << s.frame;
        EXPECT_EQ(estadoJuego, s.frame == 721 ? pantalla::menu : pantalla::intro) << "after frame " << s.frame;
    }
    EXPECT_EQ(_contador, 120);
    game.step();
    EXPECT_EQ(picture_mismatches(game.screen(), built_in_picture(game.host(), "interfaz/opciones.png"), 320, 240, 16), 0)
        << "frame 722 is the menu";
}

// An Escape pressed during the intro is not acted on there. It ends the program on the first menu
// frame: the loop runs until step returns false, at frame 722.
TEST(intro, an_escape_pressed_on_it_ends_the_program_on_the_first_menu_frame) {
    headless_game game;
    game.step(5);
    game.escape();
    while (game.step()) {
    }
    EXPECT_EQ(game.frames(), 722);
}

// Each case reaches a screen that starts with a 120-frame lock-out, and names the screen a click
// should lead to afterwards.
struct lock_out_case {
    const char* name;
    std::function<void(headless_game&)> reach;  // leaves the screen at its first frame
    pantalla screen;
    pantalla next;
    // A picture that the screen shows in every frame, and its centre.
    const char* picture;
    int x, y;
};

std::ostream& operator<<(std::ostream& out, const lock_out_case& c) { return out << c.name; }

const lock_out_case lock_out_cases[] = {
    {"menu after the intro", [](headless_game& g) { g.to_menu(); }, pantalla::menu, pantalla::instrucciones,
     "interfaz/opciones.png", 320, 240},
    {"menu after Escape from play",
     [](headless_game& g) {
         g.to_play();
         g.escape();
         g.step();
     },
     pantalla::menu, pantalla::instrucciones, "interfaz/opciones.png", 320, 240},
    {"instructions", [](headless_game& g) { g.to_instructions(); }, pantalla::instrucciones, pantalla::juego,
     "interfaz/instrucciones.png", 320, 240},
    {"game over", reach_game_over, pantalla::gameover, pantalla::menu, "interfaz/score.png", 220, 350},
};

class lock_out : public ::testing::TestWithParam<lock_out_case> {
protected:
    headless_game game;
};

// The click in the lock-out's last frame is swallowed, not held over: the next frame still shows
// the same screen. Only a click after the lock-out moves on.
TEST_P(lock_out, a_click_in_frame_120_is_thrown_away_and_one_in_frame_121_counts) {
    GetParam().reach(game);
    ASSERT_EQ(estadoJuego, GetParam().screen);
    EXPECT_EQ(_contador, 120);
    game.move(320, 240);
    game.step(119);
    game.click();
    game.step();
    EXPECT_EQ(estadoJuego, GetParam().screen) << "frame 120";
    game.step();
    EXPECT_EQ(estadoJuego, GetParam().screen) << "frame 121: the click of frame 120 is gone";
    game.click();
    game.step();
    EXPECT_EQ(estadoJuego, GetParam().next) << "frame 122";
}

// A press that starts during the lock-out never becomes a click, even when it is released long
// after the lock-out has ended.
TEST_P(lock_out, a_button_held_through_it_is_no_click) {
    GetParam().reach(game);
    game.move(320, 240);
    game.press();
    game.step(200);
    EXPECT_EQ(estadoJuego, GetParam().screen);
    game.release();
    game.step();
    EXPECT_EQ(estadoJuego, GetParam().screen);
}

// The next screen is drawn from the next frame on; leaving the instructions
// makes the first microgame, which renders its canvas as it is made.
TEST_P(lock_out, the_frame_of_the_click_still_shows_the_screen_it_leaves) {
    // Zeroing the counter skips the lock-out, so the click acts in the very first frame.
    GetParam().reach(game);
    _contador = 0;
    game.move(320, 240);
    game.click();
    game.step();
    ASSERT_EQ(estadoJuego, GetParam().next);
    EXPECT_EQ(picture_mismatches(game.screen(), built_in_picture(game.host(), GetParam().picture), GetParam().x,
                                 GetParam().y, 16),
              0);
}

INSTANTIATE_TEST_SUITE_P(screens, lock_out, ::testing::ValuesIn(lock_out_cases));

// Unlike game over, the menu does not wait out its lock-out for an Escape. The program stops in
// the same frame: step returns false after exactly one more frame.
TEST(menu, escape_ends_the_program_during_the_lock_out) {
    headless_game game;
    game.to_menu();
    game.step(3);
    const int frames = game.frames();
    game.escape();
    EXPECT_FALSE(game.step());
    EXPECT_EQ(game.frames(), frames + 1);
}

// Coming from game over, the menu starts with its counter at 0 and no lock-out, so the first click
// goes straight to the instructions.
TEST(menu, reached_from_game_over_it_takes_a_click_in_its_first_frame) {
    headless_game game;
    reach_game_over(game);
    game.step(120);
    game.click();
    game.step();
    ASSERT_EQ(estadoJuego, pantalla::menu);
    EXPECT_EQ(_contador, 0);
    game.click();
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::instrucciones);
}

// The character is at height 329 in frame 21. It lands at frame 41 still facing right (mirror 16),
// and frame 42 turns it round (−16) on the ground at 350. Turns every 42 frames put it back at 16
// by frame 121, when the click leaves the menu.
TEST(menu, the_character_hops_every_42_frames_turning_round_and_goes_on_where_it_stopped) {
    headless_game game;
    game.to_menu();
    game.step(20);
    EXPECT_NEAR(hop_height, 329.0f, 1e-3f) << "drawn at 329 in the 21st frame";
    game.step(21);
    EXPECT_EQ(hop_mirror, 16) << "41 frames: landing";
    game.step();
    EXPECT_EQ(hop_mirror, -16);
    EXPECT_EQ(hop_height, 350.0f);
    game.step();
    auto grelk = built_in_picture(game.host(), "interfaz/grelk.png");
    // The mirror image is built by reversing each row's columns, to compare against the turned
    // character.
    platform::pixmap mirrored(grelk.width(), grelk.height());
    for (int y = 0; y < grelk.height(); ++y)
        for (int x = 0; x < grelk.width(); ++x) mirrored.write(grelk.width() - 1 - x, y, grelk.read(x, y));
    EXPECT_EQ(picture_mismatches(game.screen(), mirrored, 540, 350, 16), 0) << "frame 43, mirrored, on the ground";
    game.step(77);
    game.click();
    game.step();
    ASSERT_EQ(estadoJuego, pantalla::instrucciones);
    const float height = hop_height;
    const float speed = hop_speed;
    const int mirror = hop_mirror;
    EXPECT_EQ(mirror, 16);
    // Away to play and back by Escape; the hop has not moved meanwhile.
    game.step(120);
    game.click();
    game.step();
    game.escape();
    game.step();
    ASSERT_EQ(estadoJuego, pantalla::menu);
    EXPECT_EQ(hop_height, height);
    EXPECT_EQ(hop_speed, speed);
    EXPECT_EQ(hop_mirror, mirror);
}

// Each frame must match the title at exactly one of x 319, 320 or 321, and at least two different
// offsets must turn up over 40 frames.
TEST(menu, the_title_shakes_by_at_most_one_pixel) {
    headless_game game;
    game.to_menu();
    const auto title = built_in_picture(game.host(), "interfaz/titulo.png");
    std::set<int> seen;
    for (int frame = 0; frame < 40; ++frame) {
        game.step();
        const auto screen = game.screen();
        int found = 0;
        for (int r = -1; r <= 1; ++r) {
            if (picture_mismatches(screen, title, 320 + r, 100, 16) == 0) {
                seen.insert(r);
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << "frame " << frame;
    }
    EXPECT_GE(seen.size(), 2u);
}

// The Escape is held through the instructions' lock-out without effect. After the click into play,
// the first play frame ends the run, and the list that held one microgame is emptied.
TEST(instructions, an_escape_pressed_there_ends_the_run_in_its_first_frame) {
    headless_game game;
    game.to_instructions();
    game.escape();
    game.step(120);
    EXPECT_EQ(estadoJuego, pantalla::instrucciones);
    game.click();
    game.step();
    ASSERT_EQ(estadoJuego, pantalla::juego);
    EXPECT_EQ(tjuego::lista_juegos.size(), 1u);
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::menu);
    EXPECT_TRUE(tjuego::lista_juegos.empty());
}

// Here an Escape does not end the program. It waits out the lock-out, then takes game over to the
// menu and is used up, so the menu keeps running.
TEST(game_over, an_escape_during_the_lock_out_waits_for_its_end) {
    headless_game game;
    reach_game_over(game);
    game.step(10);
    game.escape();
    game.step(110);
    EXPECT_EQ(estadoJuego, pantalla::gameover);
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::menu);
    EXPECT_TRUE(game.step()) << "the Escape was used up";
}

// When a click and an Escape share a frame, the click moves to the menu first. The Escape stays
// pending and ends the program on the menu's first frame.
TEST(game_over, a_click_wins_over_an_escape_which_then_ends_the_program_from_the_menu) {
    headless_game game;
    reach_game_over(game);
    game.step(120);
    game.click();
    game.escape();
    game.step();
    EXPECT_EQ(estadoJuego, pantalla::menu);
    EXPECT_FALSE(game.step());
}

TEST(game_over, shows_the_score) {
    headless_game game;
    game.to_play();
    tjuego::puntos = 3;
    tjuego::segundos = 1;
    game.advance(1000);
    game.step();
    ASSERT_EQ(estadoJuego, pantalla::gameover);
    game.step();
    const auto screen = game.screen();
    const auto strip = built_in_picture(game.host(), "interfaz/numeros.png");
    // Digit cells in the strip are 3 × 5, so the 3 starts at x 3 × 3 = 9.
    platform::pixmap three(3, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) three.write(x, y, strip.read(9 + x, y));
    EXPECT_EQ(picture_mismatches(screen, three, 430, 350, 16), 0);
    EXPECT_EQ(picture_mismatches(screen, built_in_picture(game.host(), "interfaz/score.png"), 220, 350, 16), 0);
}

// The copies keep handles to the earlier tracks, so each can be checked after canal_musica moves
// on. Going from instructions into play is the only change that keeps its track.
TEST(music, each_screen_change_stops_one_track_and_starts_the_next) {
    headless_game game;
    game.to_menu();
    const platform::channel intro = canal_musica;
    EXPECT_TRUE(intro.playing());
    game.to_instructions();
    EXPECT_FALSE(intro.playing());
    const platform::channel juego = canal_musica;
    EXPECT_TRUE(juego.playing());
    game.to_play();
    EXPECT_TRUE(juego.playing()) << "the game music goes on into play";
    while (estadoJuego == pantalla::juego) {
        game.advance(1000);
        game.step();
    }
    ASSERT_EQ(estadoJuego, pantalla::gameover);
    EXPECT_FALSE(juego.playing());
    const platform::channel over = canal_musica;
    EXPECT_TRUE(over.playing());
    game.step(120);
    game.click();
    game.step();
    EXPECT_FALSE(over.playing());
    EXPECT_TRUE(canal_musica.playing());
}

}  // namespace
