/*
 * Runs the real game headless around one platform::system built from the headless settings, with a
 * manual clock, scripted input and standard output captured in out_. The start-up question always
 * gets the constructor's fixed answer, and its text is kept in question_. The constructor runs
 * start_up before any frame, and the destructor runs shut_down before the system is released.
 * Between frames, the input helpers feed the system's keys and clock, and step runs the frames.
 * The free functions compare grabbed screen pixels with built-in pictures.
 */
#include "support/headless_game.h"

#include <chrono>

#include "shell/globals.h"
#include "shell/programa.h"
#include "shell/tjuego.h"
#include "support/headless_settings.h"

headless_game::headless_game(int answer, platform::mixer::output audio, const std::string& video_driver) {
    platform::settings s = headless_settings();
    s.video_driver = video_driver;
    // The lambda holds this, so the object must not move; copying and assignment are deleted.
    s.answer = [this, answer](const std::string& message) {
        question_ = message;
        return answer;
    };
    s.manual_clock = true;
    s.scripted_input = true;
    s.out = &out_;
    s.audio_output = audio;
    system_ = std::make_unique<platform::system>(s);
    start_up(*system_);
}

headless_game::~headless_game() {
    shut_down();
    // Releases the system right after shut_down, while out_, which s.out points at, still lives.
    system_.reset();
}

bool headless_game::step(int n) {
    using steady = std::chrono::steady_clock;
    // Runs no frame when n is 0 or less. Once ended_ is set, this and every later call runs none.
    for (int i = 0; i < n && !ended_; ++i) {
        const auto start = steady::now();
        system_->pump_events();
        // Written again before every frame, so any microgame created in this frame takes the
        // pinned kind.
        if (pinned_kind_ != 0) tjuego::siguienteJuego = pinned_kind_;
        ++frames_;
        ended_ = !run_frame();
        // The timing covers the event pump as well as the frame itself.
        if (frame_micros_)
            frame_micros_->push_back(std::chrono::duration<double, std::micro>(steady::now() - start).count());
    }
    return !ended_;
}

void headless_game::move(int x, int y) { system_->keys.move_pointer(x, y); }
void headless_game::press() { system_->keys.press_button(); }
void headless_game::release() { system_->keys.release_button(); }
void headless_game::click() {
    press();
    release();
}
void headless_game::tap() {
    press();
    // The frame runs between press and release, so it sees the button down.
    step();
    release();
}
void headless_game::escape() { system_->keys.press_escape(); }
void headless_game::advance(std::uint32_t ms) { system_->time.advance(ms); }

int headless_game::lines(const std::string& word) const {
    const std::string out = output();
    const std::string line_end = word + "\r\n";
    int n = 0;
    // Each search restarts one past the last match. For example, with output
    // "BIEN\r\nMAL\r\nBIEN\r\n" and word "BIEN", the count is 2; with the empty word, it counts
    // every "\r\n".
    for (auto at = out.find(line_end); at != std::string::npos; at = out.find(line_end, at + 1)) ++n;
    return n;
}

platform::pixmap headless_game::screen() {
    return system_->screen().grab(0, 0, platform::display::width, platform::display::height);
}

std::uint32_t headless_game::pixel(int x, int y) { return system_->screen().grab(x, y, 1, 1).read(0, 0); }

void headless_game::to_menu() {
    // Off the intro, this returns without running a frame.
    if (estadoJuego != pantalla::intro) return;
    _contador = 720;
    step();
}

void headless_game::to_instructions() {
    to_menu();
    _contador = 0;
    click();
    step();
}

void headless_game::to_play() {
    to_instructions();
    _contador = 0;
    click();
    step();
}

void headless_game::to_play_holding(int x, int y) {
    to_instructions();
    // 120 frames run before the press.
    step(120);
    move(x, y);
    press();
    step();
}

platform::pixmap built_in_picture(platform::system& system, const std::string& name) {
    return platform::decode_png(*system.files.open("incbin::" + name));
}

int picture_mismatches(const platform::pixmap& screen, const platform::pixmap& picture, int cx, int cy, int scale) {
    // Centres the scaled picture. For example, a 3-pixel-wide picture at scale 2 with cx 100 gives
    // left 97 and covers columns 97 to 102.
    const int left = cx - picture.width() * scale / 2;
    const int top = cy - picture.height() * scale / 2;
    int mismatches = 0;
    for (int y = 0; y < picture.height() * scale; ++y) {
        for (int x = 0; x < picture.width() * scale; ++x) {
            const int sx = left + x;
            const int sy = top + y;
            if (sx < 0 || sy < 0 || sx >= screen.width() || sy >= screen.height()) continue;
            const std::uint32_t p = picture.read(x / scale, y / scale);
            // Skips fully transparent pixels; any other alpha is compared by colour alone.
            if ((p >> 24) == 0) continue;
            if (rgb(screen.read(sx, sy)) != rgb(p)) ++mismatches;
        }
    }
    return mismatches;
}

int outline_mismatches(const platform::pixmap& screen, int left, int top) {
    int mismatches = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The canvas spans 320 by 240 screen pixels, so its edge is two screen pixels wide.
            const bool edge = x < 2 || x >= 318 || y < 2 || y >= 238;
            if (edge && rgb(screen.read(left + x, top + y)) != 0xffffffu) ++mismatches;
        }
    }
    return mismatches;
}

platform::pixmap cell_of(const platform::pixmap& strip, int cell, int width) {
    platform::pixmap out(width, strip.height());
    for (int y = 0; y < strip.height(); ++y) {
        // Cell d starts at column d times width. For example, digit 4 with width 3 copies columns
        // 12 to 14.
        for (int x = 0; x < width; ++x) out.write(x, y, strip.read(cell * width + x, y));
    }
    return out;
}

platform::pixmap digit_cell(platform::system& system, int d) {
    return cell_of(built_in_picture(system, "interfaz/numeros.png"), d, 3);
}
