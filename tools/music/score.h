#pragma once
// A piece as written in a .song file: its length in seconds, its voices
// and, per voice, the notes laid on a grid of equal steps. The renderer
// stretches the grid so that the piece fills its length exactly.
#include <istream>
#include <string>
#include <vector>

#include "synth.h"

namespace music {

struct note {
    int step = 0;            // first step of the note
    int steps = 0;           // steps held before release
    std::vector<int> keys;   // MIDI keys, several for a chord
    char drum = 0;           // the drum hit, for drum voices
};

struct voice {
    std::string name;
    instrument sound;
    std::vector<note> notes;
};

struct score {
    double seconds = 0.0;
    int bar = 16;              // steps per bar; every pattern fills whole bars
    int echo_steps = 3;        // delay of the echo
    double echo_feedback = 0.3;
    int total_steps = 0;
    std::vector<voice> voices;
};

// Reads a .song text; throws std::runtime_error naming the line at fault.
score read_score(std::istream& in);

}  // namespace music
