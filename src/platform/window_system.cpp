#include "platform/window_system.h"

#include <SDL.h>

#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOMBOLIX_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define TOMBOLIX_COVER_X11 1
#endif

namespace platform {

#ifdef TOMBOLIX_COVER_X11

namespace {

int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// The window that a _NET_SUPPORTING_WM_CHECK property names, or None.
Window named_check_window(Display* x, Window of) {
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(x, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

// Decided as SDL decides it: the root names a window that names itself.
// A manager that died leaves the root naming a window that is gone; the
// error that reading it raises is swallowed (the connection is SDL's, and
// only this thread speaks on it).
bool window_manager_running(Display* x) {
    const Window named = named_check_window(x, DefaultRootWindow(x));
    if (named == None) return false;
    XSync(x, False);
    const auto previous = XSetErrorHandler(ignore_x_error);
    const bool running = named_check_window(x, named) == named;
    XSync(x, False);
    XSetErrorHandler(previous);
    return running;
}

}  // namespace

// The server applies the move at once when no manager redirects it; the
// sync queues its ConfigureNotify, from which SDL takes the size the
// server really gave before the first frame is laid out.
void cover_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* x = info.info.x11.display;
    SDL_Rect bounds;
    if (window_manager_running(x) || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    XMoveResizeWindow(x, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XSync(x, False);
}

#else

void cover_display(SDL_Window*) {}

#endif

namespace {

bool shows_nothing(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool driver_named() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

}  // namespace

bool start_video() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (driver_named() || !shows_nothing(SDL_GetCurrentVideoDriver())) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no window system can be reached (is DISPLAY set?)");
    return false;
}

bool video_shows_nothing() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && shows_nothing(SDL_GetCurrentVideoDriver());
}

}  // namespace platform
