#pragma once
// The mouse and the Escape key, as the game asks for them: counts of presses
// since the last query, the held button and the pointer. Fed by SDL's events
// or, in tests, by a script calling the same feed functions.
#include <cstdint>

namespace platform {

class input {
public:
    // Queries: each answers the presses since its last call and resets.
    int mouse_hits();
    int escape_hits();
    // The button as this frame sees it: down when it is held, and also when
    // it was pressed since the last frame and let go again before this one
    // (a tap on a touchpad, a remote desktop's click), so no press is too
    // short for the game to see.
    bool mouse_down() const { return down_; }
    int pointer_x() const { return x_; }
    int pointer_y() const { return y_; }
    // Forgets every pending press and the held button: it reads as up
    // until it is pressed again.
    void flush_mouse();

    // Feed.
    void press_button();
    void release_button();
    void press_escape();
    void move_pointer(int x, int y);
    // Called once before each frame, after the feed: fixes what the frame
    // reads as the button's state.
    void begin_frame();

private:
    int mouse_hits_ = 0;
    int escape_hits_ = 0;
    bool held_ = false;
    bool pressed_ = false;  // a press arrived since the last frame began
    bool down_ = false;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace platform
