#pragma once
// The recording bot's hand on the mouse and the Escape key. It builds the
// input of one frame at a time and remembers what it holds, so that a press
// can be a tap (down for one frame), a click (down and up before the same
// frame) or a hold of a few frames.
#include <cstdint>

#include "shell/tjuego.h"
#include "support/session.h"

class hand {
public:
    // Starts the input of the coming frame; a held button whose time is up
    // is let go first.
    void begin(std::uint32_t ms);
    // Finishes the coming frame's input.
    frame_input take() { return next_; }

    void point(int x, int y);
    // Points at canvas unit (cx, cy) of the live microgame as its window
    // will stand in the coming frame: the window drifts before the
    // microgame reads the pointer.
    void point_canvas(const tjuego& juego, int cx, int cy);
    // Presses in the next of its styles.
    void press();
    void escape() { ++next_.escapes; }
    void pause(std::uint32_t ms) { next_.ms += ms; }
    // No button held: a press now is a new press.
    bool free() const { return hold_frames_ == 0; }

private:
    frame_input next_;
    int x_ = 320;
    int y_ = 240;
    int hold_frames_ = 0;  // frames the button stays down, counting the coming one
    int presses_ = 0;
};
