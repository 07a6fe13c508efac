// The mouse and Escape as the game reads them: presses counted once each
// and kept until asked for, the held button, the pointer, and the window
// system's events turned into them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "platform/system.h"
#include "support/headless_settings.h"

namespace {

// mouse_hits counts presses, not releases, and returns the count while resetting it to 0. Escape
// presses are kept in a separate count that is read the same way.
TEST(input, counts_every_press_until_it_is_asked_for) {
    platform::input keys;
    keys.press_button();
    keys.release_button();
    keys.press_button();  // a second press in the same frame
    keys.release_button();
    keys.press_escape();
    keys.press_escape();
    keys.press_escape();
    EXPECT_EQ(keys.mouse_hits(), 2);
    EXPECT_EQ(keys.mouse_hits(), 0) << "the query resets the count";
    EXPECT_EQ(keys.escape_hits(), 3) << "escape presses are counted apart";
    EXPECT_EQ(keys.escape_hits(), 0);
}

// Each row: what reaches the input before a frame, and how that frame and
// the next read the button.
struct frame_case {
    // before feeds the input. first_frame and second_frame are the expected mouse_down after the
    // first and second begin_frame.
    const char* name;
    void (*before)(platform::input&);
    bool first_frame;
    bool second_frame;
};

// A press released before its frame still reads down for that one frame. A press still held reads
// down in both frames. flush_mouse drops a pending press, and after begin_frame it also drops the
// down state already taken.
const frame_case frame_cases[] = {
    {"nothing", [](platform::input&) {}, false, false},
    {"a press held", [](platform::input& k) { k.press_button(); }, true, true},
    {"an instant click",
     [](platform::input& k) {
         k.press_button();
         k.release_button();
     },
     true, false},
    {"two instant clicks",
     [](platform::input& k) {
         for (int i = 0; i < 2; ++i) {
             k.press_button();
             k.release_button();
         }
     },
     true, false},
    {"a click then a press held",
     [](platform::input& k) {
         k.press_button();
         k.release_button();
         k.press_button();
     },
     true, true},
    {"an instant click, then flushed",
     [](platform::input& k) {
         k.press_button();
         k.release_button();
         k.begin_frame();
         k.flush_mouse();
     },
     false, false},
    {"a press, flushed before its frame",
     [](platform::input& k) {
         k.press_button();
         k.flush_mouse();
     },
     false, false},
};

TEST(input, each_frame_sees_the_button_down_once_it_was_pressed_since_the_last) {
    for (const frame_case& c : frame_cases) {
        platform::input keys;
        c.before(keys);
        keys.begin_frame();
        EXPECT_EQ(keys.mouse_down(), c.first_frame) << c.name << ": the frame after";
        // mouse_down does not consume anything: asking twice in one frame gives the same answer.
        EXPECT_EQ(keys.mouse_down(), c.first_frame) << c.name << ": asking again in the same frame";
        keys.begin_frame();
        EXPECT_EQ(keys.mouse_down(), c.second_frame) << c.name << ": the frame after that";
    }
}

// The button state is taken at begin_frame, so a release counts only from the next frame. The
// pointer keeps any coordinates it is given, negative ones included.
TEST(input, a_held_button_reads_up_from_the_frame_after_its_release) {
    platform::input keys;
    keys.press_button();
    keys.begin_frame();
    EXPECT_EQ(keys.mouse_hits(), 1);
    EXPECT_TRUE(keys.mouse_down()) << "asking for presses does not release";
    keys.release_button();
    EXPECT_TRUE(keys.mouse_down()) << "a frame reads one state throughout";
    keys.begin_frame();
    EXPECT_FALSE(keys.mouse_down());
    keys.move_pointer(-3, 481);
    EXPECT_EQ(keys.pointer_x(), -3);
    EXPECT_EQ(keys.pointer_y(), 481);
}

// The flush drops the press count and the down state, so the later release of that forgotten press
// changes nothing. The escape count survives, and a new press afterwards works as usual.
TEST(input, flushing_forgets_presses_and_the_held_button_but_not_escape) {
    platform::input keys;
    keys.press_button();
    keys.press_button();
    keys.press_escape();
    keys.begin_frame();
    keys.flush_mouse();
    EXPECT_FALSE(keys.mouse_down());
    keys.release_button();  // the release of the forgotten press
    keys.begin_frame();
    EXPECT_FALSE(keys.mouse_down());
    EXPECT_EQ(keys.mouse_hits(), 0);
    EXPECT_EQ(keys.escape_hits(), 1);
    keys.press_button();
    keys.begin_frame();
    EXPECT_TRUE(keys.mouse_down());
    EXPECT_EQ(keys.mouse_hits(), 1);
}

platform::settings headless(bool scripted) {
    platform::settings s = headless_settings();
    s.scripted_input = scripted;
    return s;
}

// Builds a zeroed SDL event, sets only its type, button and position, and queues it with
// SDL_PushEvent for the next pump_events.
void push_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void push_motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// repeat = 1 marks an auto-repeat of a held key.
void push_key(SDL_Keycode key, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// One pump_events handles the whole queue. Two left presses give 2 hits, and the last press leaves
// the button held. The right press is ignored, so the pointer stays at the last left press, 51,61.
// Of the key events, only the first Escape counts.
TEST(events, left_button_escape_and_motion_reach_the_input) {
    platform::system host{headless(false)};
    host.open_display(false);
    push_motion(12, 34);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 51, 61);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 70, 80);
    push_key(SDLK_ESCAPE, false);
    push_key(SDLK_ESCAPE, true);
    push_key(SDLK_SPACE, false);
    push_quit();
    host.pump_events();
    EXPECT_EQ(host.keys.mouse_hits(), 2);
    EXPECT_TRUE(host.keys.mouse_down());
    EXPECT_EQ(host.keys.pointer_x(), 51) << "the right button is not followed";
    EXPECT_EQ(host.keys.pointer_y(), 61);
    EXPECT_EQ(host.keys.escape_hits(), 1) << "a key repeat is no press";

    // With nothing queued, the hits already read stay at 0, while the held button persists.
    host.pump_events();
    EXPECT_EQ(host.keys.mouse_hits(), 0);
    EXPECT_TRUE(host.keys.mouse_down()) << "held until released";

    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 51, 61);
    host.pump_events();
    EXPECT_FALSE(host.keys.mouse_down());

    // A click whose press and release both come between two frames.
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 52, 62);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 52, 62);
    host.pump_events();
    EXPECT_TRUE(host.keys.mouse_down()) << "the frame after an instant click sees it";
    host.pump_events();
    EXPECT_FALSE(host.keys.mouse_down());
}

// In full screen, window positions are shifted by the origin and divided by the zoom. With zoom 2
// and origin_x 80, window x 100 becomes back-buffer x 10.
TEST(events, full_screen_positions_are_read_in_back_buffer_pixels) {
    platform::system host{headless(false)};
    platform::display& screen = host.open_display(true);
    const int z = screen.zoom();
    push_motion(screen.origin_x() + 10 * z, screen.origin_y() + 20 * z);
    host.pump_events();
    EXPECT_EQ(host.keys.pointer_x(), 10);
    EXPECT_EQ(host.keys.pointer_y(), 20);
}

// With scripted input, pump_events takes nothing from SDL, so values set directly on keys stay as
// they are.
TEST(events, scripted_input_ignores_the_window_system) {
    platform::system host{headless(true)};
    host.open_display(false);
    host.keys.move_pointer(5, 6);
    push_motion(100, 100);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    push_key(SDLK_ESCAPE, false);
    host.pump_events();
    EXPECT_EQ(host.keys.mouse_hits(), 0);
    EXPECT_FALSE(host.keys.mouse_down());
    EXPECT_EQ(host.keys.escape_hits(), 0);
    EXPECT_EQ(host.keys.pointer_x(), 5);
    EXPECT_EQ(host.keys.pointer_y(), 6);
}

}  // namespace
