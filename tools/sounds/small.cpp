// The little game sounds: jump, coin, spider, bubble, switch, and the won
// and lost signals.
#include <cmath>

#include "effects.h"
#include "synth.h"

namespace sounds {

namespace {

// One chiptune note: a thin pulse with a triangle under it, struck and
// left to ring.
std::vector<double> chime(const canvas& c, double pitch, double length, double ring) {
    std::vector<double> out(static_cast<std::size_t>(length * c.rate), 0.0);
    synth::oscillator osc(c.rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = c.seconds(i);
        const double p = osc.advance(pitch);
        out[i] = (0.45 * synth::pulse(p, osc.step(), 0.25) + 0.6 * synth::triangle(p)) * synth::strike(t, 0.002, ring);
    }
    synth::fade(out, c.rate, 0.0, 0.004);
    return out;
}

// A tiny bright tick, such as a leg tapping or a droplet.
std::vector<double> tick(const canvas& c, synth::random& noise, double pitch, double decay, double length) {
    std::vector<double> out(static_cast<std::size_t>(length * c.rate), 0.0);
    synth::highpass crisp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = c.seconds(i);
        out[i] = (std::sin(synth::two_pi * pitch * t) + crisp.process(noise.white(), 2500.0, c.rate)) *
                 synth::strike(t, 0.0004, decay);
    }
    synth::fade(out, c.rate, 0.0, 0.002);
    return out;
}

}  // namespace

// Boing upward: a hollow square tone sweeping up an octave and a half.
stereo salto(const canvas& c) {
    std::vector<double> out(c.frames, 0.0);
    synth::oscillator osc(c.rate);
    const synth::envelope loudness = {{0.0, 0.0}, {0.004, 1.0}, {0.17, 0.8}, {0.32, 0.0}};
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double p = osc.advance(synth::glide(t, 280.0, 950.0, 0.22));
        out[i] = loudness.at(t) * (synth::pulse(p, osc.step(), 0.25) + 0.3 * synth::sine(p));
    }
    return centred(std::move(out));
}

// Ka-ching: a short low note leaping a fourth up to a ringing one, echoed
// once from each side.
stereo moneda(const canvas& c) {
    std::vector<double> coin(c.frames, 0.0);
    const std::vector<double> first = chime(c, 987.77, 0.075, 0.2);
    const std::vector<double> second = chime(c, 1318.51, 0.9, 0.22);
    for (std::size_t i = 0; i < first.size(); ++i) coin[i] += first[i];
    const std::size_t leap = first.size();
    for (std::size_t i = 0; i < second.size() && leap + i < c.frames; ++i) coin[leap + i] += second[i];
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    add_panned(s, coin, 0.0);
    const std::size_t echo = static_cast<std::size_t>(0.14 * c.rate);
    std::vector<double> quiet(coin.size());
    for (std::size_t i = 0; i < coin.size(); ++i) quiet[i] = 0.3 * coin[i];
    add_panned(s, quiet, -0.7, echo);
    for (double& x : quiet) x *= 0.5;
    add_panned(s, quiet, 0.7, 2 * echo);
    return s;
}

// Eight legs scuttling past: bursts of tiny taps, four at a time, running
// from one side to the other.
stereo arana(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    synth::random noise(151);
    double when = 0.02;
    while (when < 0.6) {
        for (int leg = 0; leg < 4 && when < 0.6; ++leg) {
            const double swell = std::sin(synth::pi * when / 0.62);
            const std::vector<double> tap = tick(c, noise, noise.between(2800.0, 5500.0), 0.005, 0.015);
            std::vector<double> scaled(tap);
            const double level = swell * noise.between(0.5, 1.0);
            for (double& x : scaled) x *= level;
            add_panned(s, scaled, -0.7 + 1.4 * when / 0.6 + noise.between(-0.2, 0.2),
                       static_cast<std::size_t>(when * c.rate));
            when += noise.between(0.009, 0.016);
        }
        when += noise.between(0.03, 0.05);
    }
    return s;
}

// Pop: the film snaps with a click, the air inside goes "blip" rising, and
// a few droplets tick down around it.
stereo pompa(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    synth::random noise(161);
    std::vector<double> pop(c.frames, 0.0);
    synth::oscillator blip(c.rate);
    synth::highpass snap;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double click = snap.process(noise.white(), 3000.0, c.rate) * synth::strike(t, 0.0002, 0.0015);
        const double air =
            synth::sine(blip.advance(synth::glide(t, 600.0, 1900.0, 0.05))) * synth::strike(t, 0.001, 0.035);
        pop[i] = 1.2 * click + air;
    }
    add_panned(s, pop, 0.0);
    for (int drop = 0; drop < 6; ++drop) {
        const double when = noise.between(0.03, 0.35);
        std::vector<double> droplet = tick(c, noise, noise.between(2000.0, 4200.0), 0.012, 0.04);
        const double level = 0.25 * std::exp(-when / 0.2);
        for (double& x : droplet) x *= level;
        add_panned(s, droplet, noise.between(-0.8, 0.8), static_cast<std::size_t>(when * c.rate));
    }
    return s;
}

// Click-clack: a light switch snapping over and its spring settling.
stereo interruptor(const canvas& c) {
    std::vector<double> out(c.frames, 0.0);
    synth::random noise(171);
    synth::highpass crisp;
    const struct { double when, level, ping; } snaps[] = {{0.005, 1.0, 3200.0}, {0.045, 0.45, 2600.0}};
    for (const auto& snap : snaps) {
        for (std::size_t i = static_cast<std::size_t>(snap.when * c.rate); i < c.frames; ++i) {
            const double t = c.seconds(i) - snap.when;
            const double burst = crisp.process(noise.white(), 2000.0, c.rate) * synth::strike(t, 0.0002, 0.0012);
            const double body = 0.6 * std::sin(synth::two_pi * snap.ping * t) * synth::strike(t, 0.0003, 0.006) +
                                0.4 * std::sin(synth::two_pi * 1100.0 * t) * synth::strike(t, 0.0005, 0.01);
            out[i] += snap.level * (burst + body);
        }
    }
    return centred(std::move(out));
}

// Won: a quick rising major arpeggio that lands on a bright ringing chord.
stereo ok(const canvas& c) {
    stereo s{std::vector<double>(c.frames, 0.0), std::vector<double>(c.frames, 0.0)};
    const double notes[] = {783.99, 1046.50, 1318.51, 1567.98, 2093.00};
    const double step = 0.055;
    for (int n = 0; n < 5; ++n) {
        const bool last = n == 4;
        const double start = step * n;
        const std::vector<double> note = chime(c, notes[n], last ? 0.58 - start : 0.5 - start, last ? 0.14 : 0.12);
        add_panned(s, note, n % 2 ? 0.3 : -0.3, static_cast<std::size_t>(start * c.rate));
    }
    return s;
}

// Lost: a rough, low two-part buzzer, the second part longer and sagging.
// Two oscillators a semitone apart, driven into clipping, buzz through a
// nasal horn. Its low fundamental is thinned: small speakers drop it
// anyway, and the ear still hears the low pitch in the harmonics above.
stereo mal(const canvas& c) {
    std::vector<double> out(c.frames, 0.0);
    synth::oscillator a(c.rate), b(c.rate, 0.37);
    synth::biquad tone, thin, nasal;
    const synth::envelope pitch = {{0.0, 155.0}, {0.17, 150.0}, {0.2, 112.0}, {0.6, 96.0}};
    const synth::envelope gate = {{0.0, 0.0},   {0.006, 1.0}, {0.16, 1.0}, {0.175, 0.0},
                                  {0.215, 0.0}, {0.222, 1.0}, {0.5, 0.9},  {0.6, 0.0}};
    tone.set_lowpass(3000.0, 0.8, c.rate);
    thin.set_highpass(200.0, 0.7071, c.rate);
    nasal.set_bandpass(1100.0, 1.2, c.rate);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.seconds(i);
        const double f = pitch.at(t);
        const double pa = a.advance(f), pb = b.advance(f * 1.06);
        const double raw = synth::saw(pa, a.step()) + synth::pulse(pb, b.step(), 0.4);
        const double buzz = tone.process(std::tanh(3.0 * raw));
        out[i] = gate.at(t) * (thin.process(buzz) + nasal.process(buzz));
    }
    return centred(std::move(out));
}

}  // namespace sounds
