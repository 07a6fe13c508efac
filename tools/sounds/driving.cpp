// The drive microgame's engine, skid and crash.
#include <algorithm>
#include <cmath>
#include <complex>

#include "effects.h"
#include "synth.h"

namespace sounds {

namespace {

// A sine that makes exactly `cycles` turns over the whole loop, so the
// loop's end meets its start.
double loop_sine(std::size_t cycles, std::size_t i, std::size_t frames, double phase) {
    const std::size_t turn = (cycles * i) % frames;
    return std::sin(synth::two_pi * (static_cast<double>(turn) / static_cast<double>(frames) + phase));
}

// Noise filtered around the loop: the filter runs over it twice and keeps
// the second pass, whose start already carries the end's ringing.
std::vector<double> loop_noise(const canvas& c, std::uint64_t seed, double low, double high) {
    synth::random noise(seed);
    std::vector<double> white(c.frames);
    for (double& x : white) x = noise.white();
    synth::highpass hp;
    synth::lowpass lp1, lp2;
    std::vector<double> out(c.frames);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < c.frames; ++i)
            out[i] = lp2.process(lp1.process(hp.process(white[i], low, c.rate), high, c.rate), high, c.rate);
    return out;
}

// Turns the loop so that it starts where both sides are near silence and
// barely moving: the engine then also starts without a click.
void start_quietly(stereo& s) {
    const std::size_t n = s.left.size();
    std::size_t best = 0;
    double best_cost = 1e9;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t before = (i + n - 1) % n;
        const double cost = std::abs(s.left[i]) + std::abs(s.right[i]) + 4.0 * std::abs(s.left[i] - s.left[before]) +
                            4.0 * std::abs(s.right[i] - s.right[before]);
        if (cost < best_cost) {
            best_cost = cost;
            best = i;
        }
    }
    std::rotate(s.left.begin(), s.left.begin() + static_cast<std::ptrdiff_t>(best), s.left.end());
    std::rotate(s.right.begin(), s.right.begin() + static_cast<std::ptrdiff_t>(best), s.right.end());
}

}  // namespace

// A small four-stroke engine running steadily. Every part of it turns a
// whole number of times in the loop: the half-order crank harmonics, the
// firing pulses, the valve clatter and a slow surge. Besides the exhaust's
// low boom, each firing rings the pipe and the tin around it with a rasp
// near 900 Hz: small speakers lose the boom, and the rasp, buzzing at the
// firing rate, is what still tells them that the engine runs.
stereo motor(const canvas& c) {
    constexpr std::size_t crank = 80;  // crank turns per loop (about 42 a second)
    constexpr int harmonics = 64;
    synth::random phases(71);
    std::vector<double> tone(c.frames, 0.0);
    for (int k = 1; k <= harmonics; ++k) {
        // Firing harmonics (every second one) stand out and keep their
        // phase, so the cylinders' pulses are sharp; the rest is uneven.
        const bool firing = k % 2 == 0;
        const double frequency = static_cast<double>(crank * k) * c.rate / static_cast<double>(c.frames);
        const double exhaust = 1.0 / (1.0 + std::pow((frequency - 180.0) / 140.0, 2.0));
        // The rasp rings like a resonator: its harmonics turn in phase
        // across it, so each pulse rings on instead of piling into a spike.
        const std::complex<double> off_tune(1.0, (frequency - 900.0) / 350.0);
        const std::complex<double> rasp = 2.0 / (off_tune * off_tune);
        const double muffler = 1.0 / (1.0 + std::pow(frequency / 2500.0, 2.0));
        const std::complex<double> response =
            (firing ? 1.0 : 0.35) * (0.25 + exhaust + rasp) * muffler / std::sqrt(static_cast<double>(k));
        const double amplitude = std::abs(response);
        const double phase = (firing ? 0.25 : phases.uniform()) + std::arg(response) / synth::two_pi;
        for (std::size_t i = 0; i < c.frames; ++i) tone[i] += amplitude * loop_sine(crank * k, i, c.frames, phase);
    }
    const std::vector<double> left_clatter = loop_noise(c, 72, 800.0, 3000.0);
    const std::vector<double> right_clatter = loop_noise(c, 73, 800.0, 3000.0);
    const std::vector<double> rumble = loop_noise(c, 74, 60.0, 220.0);
    stereo s{std::vector<double>(c.frames), std::vector<double>(c.frames)};
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double surge = 1.0 + 0.06 * loop_sine(3, i, c.frames, 0.0);
        const double stroke = 0.5 + 0.5 * loop_sine(crank * 2, i, c.frames, 0.0);
        const double body = surge * (tone[i] + 3.0 * rumble[i]);
        s.left[i] = body + 0.8 * stroke * stroke * left_clatter[i];
        s.right[i] = body + 0.8 * stroke * stroke * right_clatter[i];
    }
    start_quietly(s);
    return s;
}

// Tyres screeching: rubber sticking and slipping sings a high, unsteady
// whistle over a hiss, and dies away as the car grips again.
stereo derrape(const canvas& c) {
    std::vector<double> out(c.frames, 0.0);
    synth::oscillator squeal(c.rate);
    synth::wander drift(81, c.rate, 0.025);
    synth::wander chatter(82, c.rate, 0.004);
    synth::wander grip(83, c.rate, 0.006);
    synth::random noise(84);
    synth::biquad hiss, rubber;
    synth::lowpass dull1, dull2;
    const synth::envelope loudness = {{0.0, 0.0}, {0.04, 1.0}, {0.65, 0.9}, {0.98, 0.0}};
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double pitch = synth::glide(t, 1250.0, 980.0, 1.0) * (1.0 + 0.03 * drift.next() + 0.012 * chatter.next());
        const double p = squeal.advance(pitch);
        const double whistle = std::sin(synth::two_pi * p) + 0.5 * std::sin(synth::two_pi * 2.0 * p) +
                               0.3 * std::sin(synth::two_pi * 3.0 * p) + 0.15 * std::sin(synth::two_pi * 4.0 * p);
        hiss.set_bandpass(3200.0, 1.2, c.rate);
        rubber.set_lowpass(350.0, 0.7, c.rate);
        const double n = noise.white();
        const double stick = 0.7 + 0.3 * grip.next();
        const double air = dull2.process(dull1.process(hiss.process(n), 7000.0, c.rate), 7000.0, c.rate);
        out[i] = loudness.at(t) * (stick * whistle + 0.8 * air + 0.8 * rubber.process(n));
    }
    return centred(std::move(out));
}

// A car hitting a wall: a heavy thud and a burst of crunching, bent metal
// ringing, a second smaller knock, then bits of debris landing around.
stereo choque(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    synth::random noise(91);
    synth::lowpass crunch1, crunch2;
    synth::oscillator thud(c.rate), knock(c.rate);
    const double metal[] = {310, 527, 845, 1190, 1630, 2240, 3170};
    const double ring[] = {0.40, 0.32, 0.25, 0.20, 0.15, 0.12, 0.09};
    double metal_phase[7];
    for (double& ph : metal_phase) ph = noise.uniform();
    std::vector<double> hit(c.frames, 0.0);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double low =
            synth::sine(thud.advance(synth::glide(t, 120.0, 40.0, 0.18))) * synth::strike(t, 0.002, 0.09);
        const double second = t < 0.11 ? 0.0
                                       : synth::sine(knock.advance(synth::glide(t - 0.11, 95.0, 45.0, 0.12))) *
                                             synth::strike(t - 0.11, 0.002, 0.06);
        const double cutoff = synth::glide(t, 7000.0, 600.0, 0.35);
        const double grit = crunch2.process(crunch1.process(noise.white(), cutoff, c.rate), cutoff, c.rate);
        double bent = 0.0;
        for (int k = 0; k < 7; ++k)
            bent +=
                std::sin(synth::two_pi * (metal[k] * t + metal_phase[k])) * std::exp(-t / ring[k]) / std::sqrt(k + 1.0);
        hit[i] = 1.6 * low + 0.8 * second + 1.4 * grit * synth::strike(t, 0.001, 0.14) +
                 0.25 * bent * synth::strike(t, 0.004, 1.0);
    }
    add_panned(s, hit, 0.0);
    for (int piece = 0; piece < 14; ++piece) {
        const double when = noise.between(0.12, 0.85);
        const double size = 0.35 * std::exp(-when / 0.5) * noise.between(0.4, 1.0);
        const double f1 = noise.between(1800.0, 5200.0), f2 = f1 * noise.between(1.3, 2.1);
        std::vector<double> tinkle(static_cast<std::size_t>(0.06 * c.rate));
        for (std::size_t i = 0; i < tinkle.size(); ++i) {
            const double t = c.seconds(i);
            tinkle[i] = size * (std::sin(synth::two_pi * f1 * t) + 0.6 * std::sin(synth::two_pi * f2 * t)) *
                        synth::strike(t, 0.0005, 0.012);
        }
        add_panned(s, tinkle, noise.between(-0.8, 0.8), static_cast<std::size_t>(when * c.rate));
    }
    return s;
}

}  // namespace sounds
