#pragma once
// Renders a score to interleaved 44100 Hz stereo that loops: whatever rings
// past the end (releases, echoes) is laid back over the start, so the last
// sample flows into the first.
#include <vector>

#include "score.h"

namespace music {

struct levels {
    double peak;  // largest absolute sample
    double rms;   // over both channels
};

long total_frames(const score& s);
std::vector<float> render(const score& s);
levels measure(const std::vector<float>& stereo);

}  // namespace music
