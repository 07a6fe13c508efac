#pragma once
// The screens of the main loop other than play; each draws one frame.
#include "shell/globals.h"

void intro();
// Answers false when Escape ends the program.
bool menu();
void instrucciones();
void gameover();

// Every change of screen goes through here. The new screen runs from the
// next frame on, so the frame of the change still shows the old one. It
// starts with lockout frames of click lock-out, the presses made so far
// are discarded, and with music the track now playing gives way to that
// one at full volume.
void change_screen(pantalla to, int lockout, const sound_ref* music = nullptr);
