#include "platform/system.h"

#include <SDL.h>

#include <iostream>

#include "platform/failure.h"
#include "platform/stop_signals.h"
#include "platform/window_system.h"

namespace platform {

// SDL's subsystems for the life of the system. Video failing here is not
// the end: opening the display tries again and reports why. Audio is left
// to the mixer, which starts it only after the question.
class sdl_library {
public:
    explicit sdl_library(const settings& s)
        : video_hint_(!s.video_driver.empty()), audio_hint_(!s.audio_driver.empty()) {
        // Above the environment, so that a test's choice wins.
        if (video_hint_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, s.video_driver.c_str(), SDL_HINT_OVERRIDE);
        if (audio_hint_) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, s.audio_driver.c_str(), SDL_HINT_OVERRIDE);
        // Pictures are scaled to the nearest pixel. Set here, before the
        // sound workers start: SDL's hints are not safe to change while
        // another thread reads them.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        // SDL would turn SIGINT and SIGTERM into a quit request, which the
        // game lets pass; the game's own handlers end it instead.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        install_stop_signals();
        events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        video_ = start_video();
    }
    ~sdl_library() {
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
        if (video_hint_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (audio_hint_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    sdl_library(const sdl_library&) = delete;
    sdl_library& operator=(const sdl_library&) = delete;

private:
    bool video_hint_;
    bool audio_hint_;
    bool events_ = false;
    bool video_ = false;
};

system::system(settings s)
    : sdl_(std::make_unique<sdl_library>(s)), audio(s.audio_output), settings_(std::move(s)) {
    time.set_manual(settings_.manual_clock);
}

system::~system() = default;

int system::ask(const std::string& message) {
    if (settings_.answer) return settings_.answer(message) == 1 ? 1 : 0;
    // Nobody sees a run on a driver that shows nothing, and SDL's X11 alert
    // would read that driver's screens as its own and crash.
    if (video_shows_nothing()) return 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING,
                                 screen_ ? screen_->window() : nullptr,
                                 title_.c_str(),
                                 message.c_str(),
                                 SDL_arraysize(buttons),
                                 buttons,
                                 nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
    return pressed == 1 ? 1 : 0;
}

display& system::open_display(bool fullscreen) {
    screen_.reset();
    screen_ = std::make_unique<display>(title_, display_settings{fullscreen, settings_.pace_frames});
    return *screen_;
}

bytes system::open_or_fail(const std::string& url) const {
    const std::optional<bytes> data = files.open(url);
    if (!data) throw failure("cannot open " + url + ": no such built-in file");
    return *data;
}

namespace {

display& screen_for(const std::unique_ptr<display>& screen, const std::string& url) {
    if (!screen) throw failure("cannot load picture " + url + ": the display is not open");
    return *screen;
}

}  // namespace

std::shared_ptr<picture> system::load_picture(const std::string& url) {
    const bytes data = open_or_fail(url);
    display& on = screen_for(screen_, url);
    try {
        return on.load_picture(data);
    } catch (const failure& e) {
        throw failure("cannot decode picture " + url + ": " + e.what());
    }
}

std::shared_ptr<picture> system::load_strip(const std::string& url, int cell_width, int cell_height, int first,
                                            int count) {
    const bytes data = open_or_fail(url);
    display& on = screen_for(screen_, url);
    try {
        return on.load_strip(data, cell_width, cell_height, first, count);
    } catch (const failure& e) {
        throw failure("cannot decode picture " + url + ": " + e.what());
    }
}

pixmap system::load_pixmap(const std::string& url) {
    const bytes data = open_or_fail(url);
    try {
        return decode_png(data);
    } catch (const failure& e) {
        throw failure("cannot decode picture " + url + ": " + e.what());
    }
}

// The first sound starts the audio output.
std::shared_ptr<sound> system::load_sound(const std::string& url, bool loop) {
    const bytes data = open_or_fail(url);
    audio.open();
    try {
        return audio.load(data, loop);
    } catch (const failure& e) {
        throw failure("cannot decode sound " + url + ": " + e.what());
    }
}

void system::prefetch_sounds(const std::vector<std::string>& urls) {
    std::vector<bytes> data;
    for (const std::string& url : urls) data.push_back(open_or_fail(url));
    audio.prefetch(data);
}

void system::move_pointer(int window_x, int window_y) {
    int x = window_x;
    int y = window_y;
    if (screen_) screen_->window_to_buffer(window_x, window_y, x, y);
    keys.move_pointer(x, y);
}

// Quit requests and the window's close button are let pass: the game
// leaves only by Escape on the menu, or by a stop signal, which waits for
// this to undo a full-screen mode first.
void system::pump_events() {
    if (const int signal = marked_stop_signal()) {
        if (screen_) screen_->close();
        end_by_signal(signal);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (settings_.scripted_input) continue;
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            move_pointer(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                keys.press_button();
            else
                keys.release_button();
            break;
        case SDL_MOUSEMOTION:
            move_pointer(event.motion.x, event.motion.y);
            break;
        // Positions that follow a resize in the same pump map through the
        // new layout.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && screen_) screen_->follow_window_size();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) keys.press_escape();
            break;
        default:
            break;
        }
    }
    keys.begin_frame();
}

std::ostream& system::out() { return settings_.out ? *settings_.out : std::cout; }

}  // namespace platform
