#pragma once
// The screens of the main loop other than play; each draws one frame.

void intro();
// Answers false when Escape ends the program.
bool menu();
void instrucciones();
void gameover();
