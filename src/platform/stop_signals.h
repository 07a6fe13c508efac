#pragma once
// SIGINT (Ctrl+C) and SIGTERM end the game. Left to SDL they would become
// a quit request, which the game does not act upon, so SDL is told to keep
// out of them and these handlers take them instead.
namespace platform {

// Installs the handlers; call before SDL starts. A signal that the game
// was started ignoring (a background job of a script) stays ignored.
void install_stop_signals();

// While a full-screen mode is up a stop signal is only marked, so that the
// mode can be undone before the game ends; otherwise it ends the game at
// once, wherever the game is (the start-up question included).
void defer_stop_signals(bool on);
// The marked signal, 0 for none.
int marked_stop_signal();

// Ends the process by the signal's default action, so that whoever started
// the game sees it die by that signal.
[[noreturn]] void end_by_signal(int signal);

}  // namespace platform
