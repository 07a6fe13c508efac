/*
 * Collects fed events into counts the game drains by query, and fixes the button's state once per
 * frame.
 */
#include "platform/input.h"

namespace platform {

// Reading resets the count, so each press is reported once.
int input::mouse_hits() {
    const int hits = mouse_hits_;
    mouse_hits_ = 0;
    return hits;
}

int input::escape_hits() {
    const int hits = escape_hits_;
    escape_hits_ = 0;
    return hits;
}

void input::flush_mouse() {
    mouse_hits_ = 0;
    held_ = false;
    pressed_ = false;
    down_ = false;
}

void input::press_button() {
    ++mouse_hits_;
    held_ = true;
    pressed_ = true;
}

void input::release_button() { held_ = false; }

void input::press_escape() { ++escape_hits_; }

void input::move_pointer(int x, int y) {
    x_ = x;
    y_ = y;
}

void input::begin_frame() {
    // A press since the last frame reads as down even when already released; clearing pressed_
    // lets the next frame see only held_.
    down_ = held_ || pressed_;
    pressed_ = false;
}

}  // namespace platform
