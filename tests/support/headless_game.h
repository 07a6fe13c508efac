#pragma once
// The real game, headless: SDL's dummy drivers, a clock that moves only
// when told, input only from the test, standard output into a string. The
// start-up runs in the constructor; each step() is one frame of the main
// loop.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system.h"
#include "shell/tjuego.h"

class headless_game {
public:
    // answer is what the start-up question gets (0 Cancel: a window). A
    // held audio output plays nothing by itself, so every sound started
    // stays counted among the voices until a test mixes it away. An empty
    // video driver leaves SDL's choice (benchmarks in a real window).
    explicit headless_game(int answer = 0, platform::mixer::output audio = platform::mixer::output::running,
                           const std::string& video_driver = "dummy");
    ~headless_game();
    headless_game(const headless_game&) = delete;
    headless_game& operator=(const headless_game&) = delete;

    platform::system& host() { return *system_; }

    // Runs up to n frames; stops early when the program ends. Answers
    // whether the program goes on.
    bool step(int frames = 1);
    bool ended() const { return ended_; }
    int frames() const { return frames_; }
    const std::string& question() const { return question_; }

    void move(int x, int y);
    void press();
    void release();
    // A press and its release between two frames, as a touchpad tap comes:
    // one press counted, and the coming frame sees the button down.
    void click();
    // A press held through the coming frame, released before the one after.
    void tap();
    void escape();
    void advance(std::uint32_t ms);
    // Makes every microgame created from now on of this kind (its number in
    // the rotation), for tests of the run that lean on one kind's rules; 0
    // lets the rotation go its own way again.
    void pin_kind(int kind) { pinned_kind_ = kind; }
    // For the benchmarks: every frame run from now on adds its wall time,
    // in microseconds, to micros; null stops it.
    void time_frames(std::vector<double>* micros) { frame_micros_ = micros; }

    // The back buffer as the last frame left it.
    platform::pixmap screen();
    std::uint32_t pixel(int x, int y);
    std::string output() const { return out_.str(); }
    // How many output lines end in word; the empty word counts every line.
    int lines(const std::string& word = "") const;

    // The way a player gets there, with the waits cut short: the intro
    // jumps to its last frame and the lock-outs to their end; then a click
    // on the menu and one on the instructions.
    void to_menu();
    void to_instructions();
    void to_play();
    // Like to_play, but the press that starts the run is still held, at
    // (x, y), when the first microgame is made: the instructions' lock-out
    // runs out frame by frame, then the press.
    void to_play_holding(int x, int y);

private:
    std::ostringstream out_;
    std::string question_;
    std::unique_ptr<platform::system> system_;
    bool ended_ = false;
    int frames_ = 0;
    int pinned_kind_ = 0;
    std::vector<double>* frame_micros_ = nullptr;
};

// The live microgame as this kind; null when none is live or the live one
// is of another kind.
template <class kind>
std::shared_ptr<kind> live() {
    if (tjuego::lista_juegos.empty()) return nullptr;
    return std::dynamic_pointer_cast<kind>(tjuego::lista_juegos.front());
}

// Opaque colour 0xRRGGBB of a packed pixel.
inline std::uint32_t rgb(std::uint32_t argb) { return argb & 0xffffff; }

// A built-in picture decoded as stored.
platform::pixmap built_in_picture(platform::system& system, const std::string& name);

// Cell `cell`, `width` pixels wide, of a strip of equal cells laid left to
// right.
platform::pixmap cell_of(const platform::pixmap& strip, int cell, int width);

// Cell d of the built-in digit strip as a picture of its own.
platform::pixmap digit_cell(platform::system& system, int d);

// Counts the screen pixels that differ from picture drawn at scale with its
// centre at (cx, cy), comparing only the picture's opaque pixels that land
// on the screen.
int picture_mismatches(const platform::pixmap& screen, const platform::pixmap& picture, int cx, int cy, int scale);

// Counts the screen pixels of a canvas's one-pixel edge that are not white,
// the canvas shown at scale 2 with its corner at (left, top).
int outline_mismatches(const platform::pixmap& screen, int left, int top);
