#pragma once
// Everything the game needs from outside, in one place: the catalogue of
// built-in files, the question, the display, audio, input, clock, random
// numbers and standard output. Tests build one with their own settings to
// run the real game headless.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/random.h"

namespace platform {

class sdl_library;

struct settings {
    // SDL driver names ("dummy", "disk", ...); empty leaves SDL's choice.
    std::string video_driver;
    std::string audio_driver;
    // Answers the start-up question instead of showing the alert.
    std::function<int(const std::string& message)> answer;
    // The clock moves only when the test moves it.
    bool manual_clock = false;
    // Input comes only from the test's feed; SDL's mouse and key events
    // are ignored.
    bool scripted_input = false;
    bool pace_frames = true;
    // Held: the audio device opens but plays nothing by itself (see mixer).
    mixer::output audio_output = mixer::output::running;
    // Where the game's standard output goes (std::cout when null).
    std::ostream* out = nullptr;
};

class system {
    // First, so that SDL is started before every other member and shut
    // down after them.
    std::unique_ptr<sdl_library> sdl_;

public:
    explicit system(settings s = {});
    ~system();
    system(const system&) = delete;
    system& operator=(const system&) = delete;

    catalogue files;
    input keys;
    clock time;
    random dice;
    mixer audio;

    void set_title(const std::string& title) { title_ = title; }
    const std::string& title() const { return title_; }

    // The modal question, captioned with the title, warning style, buttons
    // OK and Cancel: 1 for OK, 0 for anything else.
    int ask(const std::string& message);

    // Opens the 640x480 display: full screen or a window. Throws
    // platform::failure when it cannot be opened.
    display& open_display(bool fullscreen);
    display& screen() { return *screen_; }
    bool has_display() const { return screen_ != nullptr; }

    // Loaders by "incbin::" URL; each throws platform::failure naming the
    // file when it is missing or cannot be decoded.
    std::shared_ptr<picture> load_picture(const std::string& url);
    std::shared_ptr<picture> load_strip(const std::string& url, int cell_width, int cell_height, int first,
                                        int count);
    pixmap load_pixmap(const std::string& url);
    std::shared_ptr<sound> load_sound(const std::string& url, bool loop);
    // Starts decoding these sounds in the background (see mixer::prefetch);
    // opens no audio device.
    void prefetch_sounds(const std::vector<std::string>& urls);

    // Reads pending window-system events into the input state and fixes
    // the button's state for the coming frame. Once per frame.
    void pump_events();

    std::ostream& out();

private:
    bytes open_or_fail(const std::string& url) const;
    void move_pointer(int window_x, int window_y);

    settings settings_;
    std::string title_;
    std::unique_ptr<display> screen_;
};

}  // namespace platform
