#include "recorder/hand.h"

#include <cmath>

void hand::begin(std::uint32_t ms) {
    next_ = {};
    next_.ms = ms;
    next_.x = x_;
    next_.y = y_;
    if (hold_frames_ > 0 && --hold_frames_ == 0) next_.buttons += 'r';
}

void hand::point(int x, int y) {
    x_ = next_.x = x;
    y_ = next_.y = y;
}

// The canvas unit is (pointer - corner) / 2 truncated; one pixel past twice
// the unit lies inside that unit and strictly inside the window wherever
// the corner stands between whole pixels.
void hand::point_canvas(const tjuego& juego, int cx, int cy) {
    const float corner_x = juego.offsetx + tjuego::rx;
    const float corner_y = juego.offsety + tjuego::ry;
    point(int(std::floor(double(corner_x) + 2 * cx + 1)), int(std::floor(double(corner_y) + 2 * cy + 1)));
}

// Mostly taps; every so often a click whose release comes before the frame
// sees it, or a button held for a few frames.
void hand::press() {
    const int style = presses_++ % 8;
    if (style == 3 || style == 6) {
        next_.buttons += "pr";
        return;
    }
    next_.buttons += 'p';
    hold_frames_ = style == 7 ? 4 : 1;
}
