#pragma once
// The program: start-up, then one frame after another until Escape on the
// menu.
#include "platform/system.h"

// Runs the game on this platform; answers the exit status, 0 when the
// player quits from the menu.
int mainProgram(platform::system& system);

// Everything before the first frame: the catalogue, the question and the
// display, the drawing state, every sound and picture, the intro music.
void start_up(platform::system& system);

// The steps of start_up, apart so that their cost can be measured.
void prepare_catalogue(platform::system& system);
void open_screen(platform::system& system);
void load_assets();
// The intro music starts and the screens begin at the intro's first frame.
void begin_intro();

// One frame: the current screen's work, then the back buffer is presented.
// Answers false when the program ends, with nothing drawn or presented.
bool run_frame();

// Lets go of every live microgame, asset and channel, and puts the game's
// state back to its values before start-up.
void shut_down();
