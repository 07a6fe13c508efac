#pragma once
// What SDL leaves undone on some window systems.
struct SDL_Window;

namespace platform {

// Makes a full-screen window really cover its display where nothing else
// will. On X11 a window manager sizes a full-screen window; with none
// running (a bare X session, a kiosk, a test server) SDL draws for the
// display mode's size while the window keeps its windowed size and place,
// so the window is moved and sized over the display here. A window manager
// that is running is left to do it.
void cover_display(SDL_Window* window);

}  // namespace platform
