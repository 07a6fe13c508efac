#pragma once
// A scripted player, mostly for the shoot-the-aliens microgame: it keeps the
// pointer in the middle of the live window and presses for one frame when
// the ship is lined up under a live alien (to win) or clear of every alien
// (to lose), releasing in between so that every shot is a new press.
#include <memory>

#include "support/headless_game.h"

class tdispara;

enum class aim { win, lose };

// The live microgame as a tdispara; null when none is live.
std::shared_ptr<tdispara> live_dispara();

// Sets up the input for the coming frame.
void play_input(headless_game& game, aim goal);

// Plays frames until the live microgame is replaced or play ends; answers
// the number of frames run.
int play_one(headless_game& game, aim goal, int frame_limit = 2000);

// Plays frames until the live microgame gives its verdict; the verdict's
// frame is the last one run. Answers the number of frames run.
int play_until_verdict(headless_game& game, aim goal, int frame_limit = 2000);

// Sets the live microgame up so that the coming frame decides it: every
// alien already down (a win), or the last shot about to leave the top (a
// loss).
void arrange_win();
void arrange_loss();

// Gives the live microgame of any kind its verdict now, as its own rules
// would: the verdict's effects, then fin. The next frame replaces it.
void decide_live(aim goal);

// Plays the live microgame of any kind through to its replacement, a
// different way for each index: won for even indices, lost for odd ones.
void play_microgame(headless_game& game, int index);
