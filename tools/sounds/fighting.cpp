// Shots, blows and cries: the shoot, strike and whack microgames.
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "synth.h"

namespace sounds {

namespace {

// Noise through two low-pass stages whose corner glides down.
class darkening_noise {
public:
    darkening_noise(std::uint64_t seed, double from, double to, double time)
        : noise_(seed), from_(from), to_(to), time_(time) {}
    double next(double t, double rate) {
        const double cutoff = synth::glide(t, from_, to_, time_);
        return b_.process(a_.process(noise_.white(), cutoff, rate), cutoff, rate);
    }

private:
    synth::random noise_;
    synth::lowpass a_, b_;
    double from_, to_, time_;
};

}  // namespace

// Pew: a buzzy tone diving from a whistle to a growl, with a fast wobble;
// two voices a hair apart, one on each side.
stereo laser(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    const double detune[] = {1.0, 1.012};
    for (int side = 0; side < 2; ++side) {
        std::vector<double>& out = side == 0 ? s.left : s.right;
        synth::oscillator osc(c.rate, 0.3 * side);
        for (std::size_t i = 0; i < c.frames; ++i) {
            const double t = c.seconds(i);
            const double pitch =
                synth::glide(t, 1900.0, 230.0, 0.30) * detune[side] * (1.0 + 0.03 * std::sin(synth::two_pi * 38.0 * t));
            const double p = osc.advance(pitch);
            const double tone = 0.6 * synth::pulse(p, osc.step(), 0.5) + 0.6 * synth::sine(p);
            out[i] = tone * synth::strike(t, 0.002, 0.13);
        }
    }
    return s;
}

// A crack, a roaring burst that darkens as it spreads, a deep thump under
// it, crackling fire and a long low rumble. Each side has its own noise,
// so the blast fills the space.
stereo explosion(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    synth::oscillator thump(c.rate);
    synth::random sparks(103);
    for (int side = 0; side < 2; ++side) {
        std::vector<double>& out = side == 0 ? s.left : s.right;
        darkening_noise roar(101 + 10 * side, 6000.0, 140.0, 0.9);
        darkening_noise rumble(102 + 10 * side, 160.0, 90.0, 1.0);
        synth::random crack(104 + 10 * side);
        synth::lowpass crackle_tone;
        for (std::size_t i = 0; i < c.frames; ++i) {
            const double t = c.seconds(i);
            const double snap = crack.white() * synth::strike(t, 0.0003, 0.012);
            const double fire = sparks.uniform() < 0.004 * std::exp(-t / 0.3) ? sparks.white() : 0.0;
            out[i] = 0.9 * snap + 1.6 * roar.next(t, c.rate) * synth::strike(t, 0.004, 0.32) +
                     5.0 * rumble.next(t, c.rate) * synth::strike(t, 0.03, 0.45) +
                     1.5 * crackle_tone.process(fire, 4000.0, c.rate);
        }
    }
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double low =
            1.2 * synth::sine(thump.advance(synth::glide(t, 95.0, 40.0, 0.4))) * synth::strike(t, 0.003, 0.22);
        // Driven into soft saturation, as a blast overloads the air and
        // the ear: louder for the same peak.
        s.left[i] = std::tanh(0.9 * (s.left[i] + low));
        s.right[i] = std::tanh(0.9 * (s.right[i] + low));
    }
    return s;
}

// Swish: air torn by a blade, its pitch rising to the middle of the swing
// and falling after, passing from left to right, with a thin ring of steel.
stereo espada(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    synth::random noise(111);
    synth::biquad air, edge;
    const synth::envelope pitch = {{0.0, 900}, {0.09, 4200}, {0.19, 2200}};
    const synth::envelope swing = {{0.0, 0.0}, {0.06, 0.6}, {0.095, 1.0}, {0.13, 0.55}, {0.185, 0.0}};
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        air.set_bandpass(pitch.at(t), 2.2, c.rate);
        edge.set_bandpass(pitch.at(t) * 1.9, 4.0, c.rate);
        const double n = noise.white();
        const double steel = 0.12 *
                             (std::sin(synth::two_pi * 3520.0 * t) + 0.6 * std::sin(synth::two_pi * 5310.0 * t)) *
                             synth::strike(t - 0.07, 0.01, 0.05);
        const double x = swing.at(t) * (air.process(n) + 0.5 * edge.process(n)) + steel;
        const double angle = (std::clamp(t / 0.19, 0.0, 1.0) * 1.2 - 0.6 + 1.0) * synth::pi / 4.0;
        s.left[i] = x * std::cos(angle);
        s.right[i] = x * std::sin(angle);
    }
    return s;
}

// The enemy's death cry: a strained, bright "aaargh" that breaks and falls.
stereo grito(const canvas& c) {
    const synth::vocal_path cry = {
        {0.00, 520, 0.0, {{850, 120, 1.0}, {1250, 150, 0.8}, {2700, 250, 0.5}}},
        {0.04, 700, 1.0, {{900, 120, 1.0}, {1300, 150, 0.9}, {2800, 250, 0.6}}},
        {0.30, 760, 1.0, {{920, 120, 1.0}, {1350, 150, 0.9}, {2900, 250, 0.6}}},
        {0.60, 620, 0.85, {{800, 120, 1.0}, {1200, 150, 0.8}, {2600, 250, 0.5}}},
        {0.85, 420, 0.5, {{600, 120, 1.0}, {1000, 150, 0.6}, {2500, 250, 0.3}}},
        {1.04, 280, 0.0, {{550, 120, 1.0}, {950, 150, 0.5}, {2500, 250, 0.2}}},
    };
    std::vector<double> out(c.frames, 0.0);
    synth::harmonic_voice voice(c.rate), under(c.rate);
    synth::wander shake(121, c.rate, 0.02);
    synth::random breath(122);
    synth::biquad rasp;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const synth::vocal_key key = cry.at(t);
        const double pitch = key.pitch * (1.0 + 0.025 * std::sin(synth::two_pi * 7.0 * t) + 0.02 * shake.next());
        rasp.set_bandpass(key.formants[1].frequency, 2.0, c.rate);
        const double x = voice.next(pitch, key.formants, 0.6) + 0.2 * under.next(pitch * 0.5, key.formants, 0.6) +
                         0.8 * rasp.process(breath.white());
        out[i] = key.loudness * x;
    }
    return centred(std::move(out));
}

// Whack: a hammer on a mole's head, a sharp knock over a falling thud and
// a short crunch.
stereo golpe(const canvas& c) {
    std::vector<double> out(c.frames, 0.0);
    synth::random noise(131);
    synth::oscillator thud(c.rate), bonk(c.rate);
    synth::biquad wood;
    synth::lowpass crunch;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double n = noise.white();
        wood.set_bandpass(950.0, 8.0, c.rate);
        const double low =
            synth::sine(thud.advance(synth::glide(t, 260.0, 85.0, 0.09))) * synth::strike(t, 0.001, 0.06);
        const double knock =
            synth::sine(bonk.advance(synth::glide(t, 560.0, 380.0, 0.1))) * synth::strike(t, 0.001, 0.035);
        const double grit =
            noise.uniform() < 0.35 ? crunch.process(n, 3500.0, c.rate) : crunch.process(0.0, 3500.0, c.rate);
        out[i] = 1.2 * low + 0.6 * knock + 3.0 * wood.process(n) * synth::strike(t, 0.0005, 0.03) +
                 1.5 * grit * synth::strike(t, 0.002, 0.035) + 0.5 * n * synth::strike(t, 0.0002, 0.002);
    }
    return centred(std::move(out));
}

// A miss: the hammer lands on soft earth, a dull low thud with no ring.
stereo golpe2(const canvas& c) {
    std::vector<double> out(c.frames, 0.0);
    synth::random noise(141);
    synth::oscillator thud(c.rate);
    synth::lowpass earth1, earth2;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double low = synth::sine(thud.advance(synth::glide(t, 150.0, 55.0, 0.1))) * synth::strike(t, 0.003, 0.06);
        const double dirt = earth2.process(earth1.process(noise.white(), 400.0, c.rate), 400.0, c.rate);
        out[i] = low + 2.5 * dirt * synth::strike(t, 0.002, 0.045);
    }
    return centred(std::move(out));
}

}  // namespace sounds
