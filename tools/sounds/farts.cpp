// Three farts of rising length. A fart is a flapping valve: a buzz of
// uneven low pulses whose pitch sags and wobbles, through a soft body
// resonance, with rushing air on each opening.
#include <cmath>

#include "effects.h"
#include "synth.h"

namespace sounds {

namespace {

using synth::envelope;

struct fart_shape {
    envelope pitch;
    envelope loudness;
    double wobble;  // how far the pitch strays, as a fraction
    std::uint64_t seed;
};

std::vector<double> blow(const canvas& c, const fart_shape& shape) {
    std::vector<double> out(c.frames, 0.0);
    synth::oscillator valve(c.rate);
    synth::wander unsteady(shape.seed, c.rate, 0.03);
    synth::wander flutter(shape.seed + 1, c.rate, 0.008);
    synth::random air(shape.seed + 2);
    synth::biquad body, cheeks;
    synth::lowpass hiss, hiss2;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double loud = shape.loudness.at(t);
        const double pitch = shape.pitch.at(t) * (1.0 + shape.wobble * unsteady.next() + 0.04 * flutter.next());
        const double phase = valve.advance(pitch);
        const double buzz = synth::pulse(phase, valve.step(), 0.3);
        body.set_lowpass(900.0, 0.8, c.rate);
        cheeks.set_bandpass(230.0, 3.0, c.rate);
        const double opening = phase < 0.3 ? 1.0 : 0.25;
        const double rush = hiss2.process(hiss.process(air.white() * opening, 1200.0, c.rate), 1200.0, c.rate);
        out[i] = loud * (body.process(buzz) + 0.8 * cheeks.process(buzz) + 0.8 * rush);
    }
    return out;
}

}  // namespace

// Prrt.
stereo pedo_corto(const canvas& c) {
    const envelope pitch = {{0.0, 115}, {0.08, 140}, {0.27, 85}};
    const envelope loudness = {{0.0, 0.0}, {0.012, 1.0}, {0.14, 0.9}, {0.27, 0.0}};
    return centred(blow(c, {pitch, loudness, 0.12, 41}));
}

// Pfrrrrt, sagging at the end.
stereo pedo_normal(const canvas& c) {
    const envelope pitch = {{0.0, 95}, {0.10, 125}, {0.40, 105}, {0.74, 65}};
    const envelope loudness = {{0.0, 0.0}, {0.02, 1.0}, {0.45, 0.85}, {0.62, 0.5}, {0.74, 0.0}};
    return centred(blow(c, {pitch, loudness, 0.15, 51}));
}

// A long one with a squeak in the middle, a stutter and a few last puffs.
stereo pedo_largo(const canvas& c) {
    const envelope pitch = {{0.0, 85}, {0.15, 130}, {0.60, 95}, {0.85, 150}, {1.00, 110}, {1.30, 90}, {1.78, 60}};
    const envelope loudness = {
        {0.00, 0.0}, {0.02, 1.0}, {0.55, 0.85}, {0.62, 0.15}, {0.67, 0.9}, {1.20, 0.8}, {1.38, 0.45},  // blast
        {1.42, 0.0}, {1.46, 0.6}, {1.51, 0.0}, {1.56, 0.5},  {1.61, 0.0}, {1.66, 0.4}, {1.78, 0.0},   // puffs
    };
    return centred(blow(c, {pitch, loudness, 0.18, 61}));
}

}  // namespace sounds
