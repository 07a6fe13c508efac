#pragma once
// The 640x480 drawing surface: a titled window or an exclusive full-screen
// mode. Everything is drawn into a 640x480 back buffer that present() shows
// scaled by a whole factor and centred when the screen is larger.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/catalogue.h"
#include "platform/picture.h"
#include "platform/pixmap.h"

struct SDL_Window;

namespace platform {

class frame_pacer;

struct display_settings {
    bool fullscreen = false;
    // Hold 60 frames a second by waiting when the display presents faster.
    bool pace_frames = true;
};

class display {
public:
    static constexpr int width = 640;
    static constexpr int height = 480;

    display(const std::string& title, const display_settings& settings);
    ~display();
    display(const display&) = delete;
    display& operator=(const display&) = delete;

    // Undoes a full-screen mode and hides the window; pictures still held
    // stay safe to release afterwards.
    void close();

    void hide_pointer();
    void set_alpha_blending(bool on) { alpha_blending_ = on; }
    void set_centre_handles(bool on) { centre_handles_ = on; }

    void set_clear_colour(int r, int g, int b);
    void clear();
    void set_scale(float x, float y);
    void set_rotation(float degrees);
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    float rotation() const { return rotation_; }

    // Draws one cell with its handle at (x, y), scaled (a negative factor
    // mirrors about the handle) and then turned clockwise by the rotation.
    // Edges at fractional places round down to whole pixels. A cell out of
    // range draws nothing.
    void draw(const picture& image, float x, float y, int cell = 0);
    // A one-pixel line in white, both end pixels included; the scale and
    // rotation do not apply.
    void line(float x1, float y1, float x2, float y2);

    // Reads a rectangle of the back buffer into an opaque pixel map.
    pixmap grab(int x, int y, int w, int h) const;

    std::shared_ptr<picture> make_picture(const pixmap& pixels);
    std::shared_ptr<picture> load_picture(bytes png);
    // Cuts the picture into cells of cell_width x cell_height, left to right
    // then top to bottom; null when it holds fewer than first + count cells.
    std::shared_ptr<picture> load_strip(bytes png, int cell_width, int cell_height, int first, int count);

    // Shows the back buffer, in step with the display's refresh where that
    // is 60 Hz, then waits as needed so frames come at 60 a second on any
    // display.
    void present();

    // Converts a position in window coordinates to back-buffer pixels.
    void window_to_buffer(int wx, int wy, int& x, int& y) const;
    // Lays the back buffer out again for the window's size now, for the
    // positions read after a resize; present() does it every frame.
    void follow_window_size();

    // Where the back buffer lands on the screen (origin and whole factor).
    int origin_x() const { return origin_x_; }
    int origin_y() const { return origin_y_; }
    int zoom() const { return zoom_; }
    bool fullscreen() const { return fullscreen_; }
    SDL_Window* window() const;

private:
    void place();
    std::shared_ptr<picture> make_texture(const pixmap& pixels, int cell_width, int cell_height, int cells);

    std::shared_ptr<render_context> context_;
    std::unique_ptr<frame_pacer> pacer_;
    bool fullscreen_ = false;
    bool alpha_blending_ = false;
    bool centre_handles_ = false;
    std::uint8_t clear_r_ = 0;
    std::uint8_t clear_g_ = 0;
    std::uint8_t clear_b_ = 0;
    float scale_x_ = 1.0f;
    float scale_y_ = 1.0f;
    float rotation_ = 0.0f;
    int origin_x_ = 0;
    int origin_y_ = 0;
    int zoom_ = 1;
};

}  // namespace platform
