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

// Starts SDL's video, one reference more. Where no window system can be
// reached SDL falls back to drivers that show nothing, and a game that
// nobody can see would run on for ever; so those count only when asked for
// by name (SDL_VIDEODRIVER or the game's settings). Answers false, with
// SDL's error set, when no video was started.
bool start_video();

// SDL's video runs, on a driver that shows nothing.
bool video_shows_nothing();

}  // namespace platform
