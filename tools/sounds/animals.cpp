// The three animals' voices: formant voices whose pitch and mouth shape
// move along a path, with a little breath and roughness.
#include <cmath>

#include "effects.h"
#include "synth.h"

namespace sounds {

namespace {

using synth::vocal_path;

// Sings a path into `out` from `start` seconds on. `vibrato` is the depth
// of a slow pitch wobble, `jitter` of a fast random one; `breath` adds
// noise shaped by the same formants; `growl` adds a voice an octave down,
// the rasp of a throat that closes on every other cycle; `burst` is a
// puff of air as the mouth bursts open.
struct voice_style {
    double tilt = 1.0;
    double vibrato = 0.0;
    double vibrato_rate = 5.5;
    double jitter = 0.0;
    double breath = 0.0;
    double growl = 0.0;
    double burst = 0.0;
    std::uint64_t seed = 1;
};

void sing(std::vector<double>& out, const canvas& c, const vocal_path& path, double start, const voice_style& style) {
    synth::harmonic_voice voice(c.rate);
    synth::harmonic_voice under(c.rate);
    synth::random noise(style.seed);
    synth::biquad breath_filter;
    synth::lowpass puff;
    synth::wander shake(style.seed + 1, c.rate, 0.004);
    for (std::size_t i = static_cast<std::size_t>(start * c.rate); i < c.frames; ++i) {
        const double t = c.seconds(i) - start;
        const synth::vocal_key key = path.at(t);
        const double pitch = key.pitch * (1.0 + style.vibrato * std::sin(synth::two_pi * style.vibrato_rate * t) +
                                          style.jitter * shake.next());
        double x = voice.next(pitch, key.formants, style.tilt);
        if (style.growl > 0.0) x += style.growl * under.next(pitch * 0.5, key.formants, style.tilt);
        if (style.breath > 0.0) {
            breath_filter.set_bandpass(key.formants[1].frequency, 2.0, c.rate);
            x += style.breath * breath_filter.process(noise.white()) * 4.0;
        }
        const double opening =
            style.burst * puff.process(noise.white(), 2500.0, c.rate) * synth::strike(t, 0.001, 0.01);
        out[i] += key.loudness * x + opening;
    }
}

}  // namespace

// Mi-a-ow: the pitch climbs while the mouth opens from a hum through "ee"
// to "ah", then falls as it rounds to "ow".
stereo gato(const canvas& c) {
    const vocal_path path = {
        {0.00, 470, 0.0, {{350, 150, 1.0}, {1000, 300, 0.2}, {2600, 400, 0.1}}},
        {0.05, 500, 0.35, {{380, 150, 1.0}, {1200, 300, 0.3}, {2700, 400, 0.15}}},
        {0.18, 640, 0.9, {{650, 160, 1.0}, {2200, 250, 0.7}, {3400, 400, 0.3}}},
        {0.38, 780, 1.0, {{1000, 180, 1.0}, {1700, 250, 0.8}, {3000, 400, 0.3}}},
        {0.60, 740, 0.9, {{950, 180, 1.0}, {1500, 250, 0.7}, {2900, 400, 0.25}}},
        {0.78, 600, 0.6, {{750, 160, 1.0}, {1100, 220, 0.5}, {2700, 400, 0.15}}},
        {0.95, 430, 0.0, {{600, 150, 1.0}, {900, 200, 0.4}, {2600, 400, 0.1}}},
    };
    std::vector<double> out(c.frames, 0.0);
    sing(out, c, path, 0.01, {.tilt = 0.6, .vibrato = 0.012, .jitter = 0.004, .breath = 0.04, .seed = 11});
    return centred(std::move(out));
}

// Two barks, woof-woof: each bursts open on a high, rough pitch and drops
// at once as the jaw closes; the second is a little lower.
stereo perro(const canvas& c) {
    const vocal_path bark = {
        {0.000, 380, 0.0, {{450, 200, 1.0}, {900, 250, 0.6}, {2500, 500, 0.2}}},
        {0.012, 520, 1.0, {{700, 220, 1.0}, {1300, 300, 0.8}, {2700, 500, 0.35}}},
        {0.070, 430, 0.85, {{750, 220, 1.0}, {1250, 300, 0.7}, {2600, 500, 0.3}}},
        {0.140, 320, 0.4, {{600, 200, 1.0}, {1050, 260, 0.5}, {2500, 500, 0.2}}},
        {0.210, 240, 0.0, {{450, 200, 1.0}, {900, 250, 0.4}, {2500, 500, 0.1}}},
    };
    std::vector<double> out(c.frames, 0.0);
    const voice_style rough{.tilt = 0.8, .jitter = 0.02, .breath = 0.25, .growl = 0.35, .burst = 1.5, .seed = 21};
    sing(out, c, bark, 0.01, rough);
    std::vector<double> second(c.frames, 0.0);
    voice_style lower = rough;
    lower.seed = 22;
    sing(second, c, bark, 0.31, lower);
    for (std::size_t i = 0; i < c.frames; ++i) out[i] += 0.85 * second[i];
    return centred(std::move(out));
}

// Oink-oink: two nasal grunts gliding from "o" to "ee" and shut off by the
// snout, with the growl of a pig's rattling throat.
stereo cerdo(const canvas& c) {
    const vocal_path oink = {
        {0.00, 170, 0.0, {{350, 120, 1.0}, {750, 200, 0.6}, {2400, 400, 0.2}}},
        {0.03, 230, 1.0, {{420, 120, 1.0}, {850, 200, 0.7}, {2500, 400, 0.25}}},
        {0.12, 265, 0.9, {{400, 120, 1.0}, {1900, 250, 0.6}, {2700, 400, 0.3}}},
        {0.19, 220, 0.6, {{300, 100, 1.0}, {2000, 250, 0.4}, {2800, 400, 0.2}}},
        {0.23, 200, 0.0, {{280, 100, 1.0}, {2000, 250, 0.3}, {2800, 400, 0.1}}},
    };
    std::vector<double> out(c.frames, 0.0);
    const voice_style snout{.tilt = 0.7, .jitter = 0.03, .breath = 0.15, .growl = 0.6, .seed = 31};
    sing(out, c, oink, 0.01, snout);
    voice_style again = snout;
    again.seed = 32;
    sing(out, c, oink, 0.29, again);
    return centred(std::move(out));
}

}  // namespace sounds
