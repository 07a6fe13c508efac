/*
 * Helpers shared by the effects: centred copies a mono signal to both sides, and add_panned mixes
 * mono into stereo at a chosen place.
 */
#include "effects.h"

#include <cmath>

#include "synth.h"

namespace sounds {

stereo centred(std::vector<double> mono) {
    stereo s{mono, std::move(mono)};
    return s;
}

void add_panned(stereo& out, const std::vector<double>& mono, double place, std::size_t start) {
    // Place -1 gives angle 0: left √2, right 0. Place 0 gives π/4, so both gains are 1.
    const double angle = (place + 1.0) * synth::pi / 4.0;
    const double left = std::cos(angle) * std::sqrt(2.0);
    const double right = std::sin(angle) * std::sqrt(2.0);
    // Samples that would fall past the output's end are dropped.
    for (std::size_t i = 0; i < mono.size() && start + i < out.left.size(); ++i) {
        out.left[start + i] += left * mono[i];
        out.right[start + i] += right * mono[i];
    }
}

}  // namespace sounds
