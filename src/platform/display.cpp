#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/failure.h"
#include "platform/pacer.h"
#include "platform/stop_signals.h"
#include "platform/window_system.h"

namespace platform {

// The window, its renderer and the back buffer, shared by the display and
// every picture made on it: textures must die before their renderer, and a
// picture may be released after the display is gone. It also holds one
// reference on SDL's video subsystem for as long as it lives.
struct render_context {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* back_buffer = nullptr;
    bool holds_video = false;
    // A full-screen mode is up: a stop signal then waits for the next
    // frame, which undoes the mode before the game ends.
    bool holds_mode = false;

    render_context() = default;
    render_context(const render_context&) = delete;
    render_context& operator=(const render_context&) = delete;
    ~render_context() {
        if (back_buffer) SDL_DestroyTexture(back_buffer);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        hold_mode(false);
        if (holds_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void hold_mode(bool on) {
        if (holds_mode != on) defer_stop_signals(on);
        holds_mode = on;
    }
};

namespace {

[[noreturn]] void fail_to_open() { throw failure(std::string("cannot open the display: ") + SDL_GetError()); }

// Takes the display mode nearest to 640x480 at 32 bits and 60 Hz; the
// window is shown only once the mode is set.
SDL_Window* open_full_screen(const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          display::width, display::height, SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    const int screen = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_RGB888, display::width, display::height, 60, nullptr};
    SDL_DisplayMode mode{};
    if (!SDL_GetClosestDisplayMode(screen, &wanted, &mode) && SDL_GetDesktopDisplayMode(screen, &mode) != 0) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    if (SDL_SetWindowDisplayMode(window, &mode) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_ShowWindow(window);
    return window;
}

// The refresh rate of what the window is shown on; 0 when unknown.
int refresh_rate(SDL_Window* window, bool fullscreen) {
    SDL_DisplayMode mode{};
    const int found = fullscreen ? SDL_GetWindowDisplayMode(window, &mode)
                                 : SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode);
    return found == 0 ? mode.refresh_rate : 0;
}

SDL_Renderer* open_renderer(SDL_Window* window, bool fullscreen) {
    const Uint32 vsync = vsync_suits(refresh_rate(window, fullscreen)) ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return renderer;
}

int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

display::display(const std::string& title, const display_settings& settings)
    : context_(std::make_shared<render_context>()), fullscreen_(settings.fullscreen) {
    if (!start_video()) fail_to_open();
    context_->holds_video = true;
    context_->hold_mode(fullscreen_);
    context_->window = fullscreen_ ? open_full_screen(title)
                                   : SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                      width, height, 0);
    if (!context_->window) fail_to_open();
    context_->renderer = open_renderer(context_->window, fullscreen_);
    if (!context_->renderer) fail_to_open();
    // After the renderer: an OpenGL renderer makes the window anew.
    if (fullscreen_) cover_display(context_->window);
    place();
    context_->back_buffer =
        SDL_CreateTexture(context_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!context_->back_buffer || SDL_SetRenderTarget(context_->renderer, context_->back_buffer) != 0)
        fail_to_open();
    SDL_SetTextureScaleMode(context_->back_buffer, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(context_->back_buffer, SDL_BLENDMODE_NONE);
    clear();
    if (settings.pace_frames) pacer_ = std::make_unique<frame_pacer>(system_pacer_clock());
}

display::~display() { close(); }

void display::close() {
    if (fullscreen_) SDL_SetWindowFullscreen(context_->window, 0);
    SDL_HideWindow(context_->window);
    context_->hold_mode(false);
}

SDL_Window* display::window() const { return context_->window; }

void display::hide_pointer() { SDL_ShowCursor(SDL_DISABLE); }

void display::set_clear_colour(int r, int g, int b) {
    clear_r_ = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
    clear_g_ = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
    clear_b_ = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
}

void display::clear() {
    SDL_SetRenderDrawColor(context_->renderer, clear_r_, clear_g_, clear_b_, 255);
    SDL_RenderClear(context_->renderer);
}

void display::set_scale(float x, float y) {
    scale_x_ = x;
    scale_y_ = y;
}

void display::set_rotation(float degrees) { rotation_ = degrees; }

// Each edge of the scaled picture lands on the pixel that holds it (the
// position rounded down), so a picture at a fractional place keeps its
// whole size: two pictures that meet at an edge leave no gap, and a
// window at 123.875 sits where one at the truncated 123 would.
void display::draw(const picture& image, float x, float y, int cell) {
    if (cell < 0 || cell >= image.cells()) return;
    const int cw = image.cell_width();
    const int ch = image.cell_height();
    const double zoom_x = std::fabs(scale_x_);
    const double zoom_y = std::fabs(scale_y_);
    // A mirrored picture turns about its handle, so the handle's place
    // within the drawn rectangle is mirrored too.
    const double handle_x = (scale_x_ < 0 ? cw - image.handle_x() : image.handle_x()) * zoom_x;
    const double handle_y = (scale_y_ < 0 ? ch - image.handle_y() : image.handle_y()) * zoom_y;
    const double left = std::floor(x - handle_x);
    const double top = std::floor(y - handle_y);
    const SDL_FRect to{static_cast<float>(left), static_cast<float>(top),
                       static_cast<float>(std::floor(x - handle_x + cw * zoom_x) - left),
                       static_cast<float>(std::floor(y - handle_y + ch * zoom_y) - top)};
    const SDL_Rect from{cell * cw, 0, cw, ch};
    const SDL_FPoint centre{static_cast<float>(handle_x), static_cast<float>(handle_y)};
    const int flip = (scale_x_ < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale_y_ < 0 ? SDL_FLIP_VERTICAL : 0);
    // Blending costs the software renderer several times a plain copy (a
    // full-screen picture at 16x: 1.4 ms against 0.2), and changes nothing
    // where every pixel is opaque.
    const bool blend = alpha_blending_ && !image.opaque();
    SDL_SetTextureBlendMode(image.texture(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (rotation_ == 0.0f && flip == 0)
        SDL_RenderCopyF(context_->renderer, image.texture(), &from, &to);
    else
        SDL_RenderCopyExF(context_->renderer, image.texture(), &from, &to, rotation_, &centre,
                          static_cast<SDL_RendererFlip>(flip));
}

// Plotted point by point so that both ends are drawn on every renderer.
// The scale is not applied: the game draws lines at scale 1 only.
void display::line(float x1, float y1, float x2, float y2) {
    int x = static_cast<int>(std::floor(x1));
    int y = static_cast<int>(std::floor(y1));
    const int end_x = static_cast<int>(std::floor(x2));
    const int end_y = static_cast<int>(std::floor(y2));
    const int dx = std::abs(end_x - x);
    const int dy = -std::abs(end_y - y);
    const int step_x = x < end_x ? 1 : -1;
    const int step_y = y < end_y ? 1 : -1;
    std::vector<SDL_Point> points;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    for (int error = dx + dy;;) {
        points.push_back({x, y});
        if (x == end_x && y == end_y) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
    SDL_SetRenderDrawBlendMode(context_->renderer, alpha_blending_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(context_->renderer, 255, 255, 255, 255);
    SDL_RenderDrawPoints(context_->renderer, points.data(), static_cast<int>(points.size()));
}

// Pixels outside the back buffer read as opaque black.
pixmap display::grab(int x, int y, int w, int h) const {
    pixmap pixels(std::max(w, 0), std::max(h, 0));
    for (int row = 0; row < pixels.height(); ++row)
        for (int column = 0; column < pixels.width(); ++column) pixels.write(column, row, 0xff000000u);
    const SDL_Rect wanted{x, y, pixels.width(), pixels.height()};
    const SDL_Rect buffer{0, 0, width, height};
    SDL_Rect part;
    if (!SDL_IntersectRect(&wanted, &buffer, &part)) return pixels;
    std::vector<std::uint32_t> read(static_cast<std::size_t>(part.w) * part.h);
    if (SDL_RenderReadPixels(context_->renderer, &part, SDL_PIXELFORMAT_ARGB8888, read.data(), part.w * 4) != 0)
        throw failure(std::string("cannot read the screen: ") + SDL_GetError());
    for (int row = 0; row < part.h; ++row)
        for (int column = 0; column < part.w; ++column)
            pixels.write(part.x - x + column, part.y - y + row,
                         read[static_cast<std::size_t>(row) * part.w + column] | 0xff000000u);
    return pixels;
}

std::shared_ptr<picture> display::make_picture(const pixmap& pixels) {
    return make_texture(pixels, pixels.width(), pixels.height(), 1);
}

std::shared_ptr<picture> display::load_picture(bytes png) { return make_picture(decode_png(png)); }

// The cells asked for are copied into one row, cell k at k * cell_width.
std::shared_ptr<picture> display::load_strip(bytes png, int cell_width, int cell_height, int first, int count) {
    if (cell_width <= 0 || cell_height <= 0 || first < 0 || count <= 0) return nullptr;
    const pixmap sheet = decode_png(png);
    const int across = sheet.width() / cell_width;
    const long long cells = static_cast<long long>(across) * (sheet.height() / cell_height);
    if (cells < static_cast<long long>(first) + count) return nullptr;
    pixmap row(cell_width * count, cell_height);
    for (int k = 0; k < count; ++k) {
        const int from_x = (first + k) % across * cell_width;
        const int from_y = (first + k) / across * cell_height;
        for (int y = 0; y < cell_height; ++y)
            for (int x = 0; x < cell_width; ++x) row.write(k * cell_width + x, y, sheet.read(from_x + x, from_y + y));
    }
    return make_texture(row, cell_width, cell_height, count);
}

std::shared_ptr<picture> display::make_texture(const pixmap& pixels, int cell_width, int cell_height, int cells) {
    SDL_Texture* texture = SDL_CreateTexture(context_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             pixels.width(), pixels.height());
    if (!texture) throw failure(std::string("cannot make a picture: ") + SDL_GetError());
    auto made = std::make_shared<picture>(context_, texture, cell_width, cell_height, cells, centre_handles_,
                                          pixels.opaque());
    SDL_UpdateTexture(texture, nullptr, pixels.pixels().data(), pixels.width() * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return made;
}

void display::present() {
    SDL_Renderer* renderer = context_->renderer;
    SDL_SetRenderTarget(renderer, nullptr);
    place();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect shown{origin_x_, origin_y_, width * zoom_, height * zoom_};
    SDL_RenderCopy(renderer, context_->back_buffer, nullptr, &shown);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, context_->back_buffer);
    if (pacer_) pacer_->wait();
}

// The largest whole factor that fits the window, centred. The window may
// change size at any time (a mode switch that lands late, a window manager,
// a resize), and SDL takes each size the server reports, so this runs every
// frame. Must run while the window, not the back buffer, is the render
// target.
void display::place() {
    int w = width;
    int h = height;
    SDL_GetRendererOutputSize(context_->renderer, &w, &h);
    zoom_ = std::max(1, std::min(w / width, h / height));
    origin_x_ = (w - width * zoom_) / 2;
    origin_y_ = (h - height * zoom_) / 2;
}

void display::follow_window_size() {
    SDL_SetRenderTarget(context_->renderer, nullptr);
    place();
    SDL_SetRenderTarget(context_->renderer, context_->back_buffer);
}

void display::window_to_buffer(int wx, int wy, int& x, int& y) const {
    x = floor_div(wx - origin_x_, zoom_);
    y = floor_div(wy - origin_y_, zoom_);
}

}  // namespace platform
