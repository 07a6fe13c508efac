/*
 * Builds mono sample buffers at `rate`, each starting at sample 0 of one note or drum hit.
 * play_note sums an oscillator per key (or one arpeggiating oscillator) under an envelope with
 * delayed vibrato. play_drum builds each drum letter from gliding tones and LFSR noise. The
 * instrument's pan and echo are not read here.
 */
#include "synth.h"

#include "sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>

namespace music {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// Key 69 is 440 Hz and each 12 keys double it, so key 81 gives 880 Hz; fractional keys carry the
// vibrato bend.
double key_hz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

double pulse(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += synth::poly_blep(phase, dt);
    v -= synth::poly_blep(std::fmod(phase - duty + 1.0, 1.0), dt);
    // The raw wave averages 2·duty − 1, so subtracting that centres it: a duty of 0.25 averages
    // −0.5 and is raised by 0.5.
    return v - (2.0 * duty - 1.0);  // a pulse wave sits off centre by its duty
}

double triangle(double phase) { return 2.0 * std::abs(2.0 * phase - 1.0) - 1.0; }

// Attack, decay towards the sustain level, hold, and a release that ends
// at exactly zero so a note never stops on a step.
class envelope {
public:
    // off_level_ is the level reached at release, so a note released mid-attack fades from that
    // partial level. The envelope holds a reference, so the instrument must outlive it.
    envelope(const instrument& s, long held) : s_(s), held_(held) {
        double t = held / double(rate);
        off_level_ = level_before_release(t);
    }
    long length() const { return held_ + long(s_.release * rate) + 1; }
    double at(long n) const {
        double t = n / double(rate);
        if (n < held_) return level_before_release(t);
        double r = (n - held_) / double(rate) / s_.release;
        if (r >= 1.0) return 0.0;
        return off_level_ * (1.0 - r) * (1.0 - r);
    }

private:
    double level_before_release(double t) const {
        // Linear rise over the attack, then an exponential fall towards sustain with time constant
        // decay. One decay after the attack the level is sustain + 0.37 × (1 − sustain).
        if (t < s_.attack) return t / s_.attack;
        double d = t - s_.attack;
        return s_.sustain + (1.0 - s_.sustain) * std::exp(-d / s_.decay);
    }
    const instrument& s_;
    long held_;
    double off_level_;
};

double vibrato_at(const instrument& s, double t) {
    if (s.vibrato <= 0.0 || t < s.vibrato_delay) return 0.0;
    // Depth ramps in over 0.3 s after the delay: with vibrato 0.2, 0.15 s past the delay the swing
    // is ±0.1 semitone.
    double ramp = std::min(1.0, (t - s.vibrato_delay) / 0.3);
    return s.vibrato * ramp * std::sin(two_pi * s.vibrato_rate * (t - s.vibrato_delay));
}

double oscillator(const instrument& s, double phase, double dt) {
    return s.shape == wave::triangle ? triangle(phase) : pulse(phase, dt, s.duty);
}

// The NES-style 15-bit noise register, clocked at `clock` Hz.
class noise {
public:
    // step_ is register shifts per output sample: a clock of 44100 shifts once a sample, and 9000
    // about once every 4.9 samples.
    explicit noise(double clock) : step_(clock / rate) {}
    double next() {
        acc_ += step_;
        while (acc_ >= 1.0) {
            acc_ -= 1.0;
            // Bits 0 and 1 XORed feed bit 14. Each noise starts from 1, never the all-zero state
            // that would stay put, so every hit of one kind repeats sample for sample.
            std::uint16_t bit = (reg_ ^ (reg_ >> 1)) & 1u;
            reg_ = std::uint16_t((reg_ >> 1) | (bit << 14));
        }
        return (reg_ & 1u) ? 1.0 : -1.0;
    }

private:
    double step_;
    double acc_ = 0.0;
    std::uint16_t reg_ = 1;
};

// A pitched drum: a tone gliding down from `high` to `low` Hz while it
// decays; the kick is a sine, the tom a rougher triangle.
std::vector<float> thump(double volume, double low, double high, double decay, double seconds, bool sine) {
    std::vector<float> out(long(seconds * rate));
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = n / double(rate);
        // Frequency glides from high towards low with time constant decay / 3; the kick starts at
        // 160 Hz and nears 45 Hz.
        phase = std::fmod(phase + (low + (high - low) * std::exp(-t / (decay / 3.0))) / rate, 1.0);
        // Exponential decay, a 1 ms fade-in and a linear taper that reaches zero at the buffer's
        // end.
        double amp = std::exp(-t / decay) * std::min(1.0, t / 0.001) * (1.0 - t / seconds);
        out[n] = float(volume * amp * (sine ? std::sin(two_pi * phase) : triangle(phase)));
    }
    return out;
}

// Filtered noise with an exponential decay; `bright` keeps only the
// sample-to-sample changes, which leaves the hiss of a cymbal.
std::vector<float> hiss(double volume, double clock, double seconds, double fade, bool bright) {
    std::vector<float> out(long(seconds * rate));
    noise source(clock);
    double last = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = n / double(rate);
        double v = source.next();
        // v is ±1, so half its change is −1, 0 or 1.
        double s = bright ? 0.5 * (v - last) : v;
        last = v;
        double tail = 1.0 - t / seconds;
        out[n] = float(volume * s * std::exp(-t / fade) * tail * std::min(1.0, t / 0.0005));
    }
    return out;
}

std::vector<float> snare(double volume) {
    std::vector<float> out = hiss(volume * 0.8, 9000.0, 0.25, 0.06, false);
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = n / double(rate);
        phase += (180.0 + 80.0 * std::exp(-t / 0.02)) / rate;
        out[n] += float(volume * 0.6 * std::exp(-t / 0.04) * std::sin(two_pi * phase));
    }
    return out;
}

}  // namespace

std::vector<float> play_note(const instrument& s, const std::vector<int>& keys, long held) {
    envelope env(s, held);
    std::vector<float> out(env.length());
    // Arpeggio mode runs one oscillator stepping through the keys every `arpeggio` seconds: at
    // 0.05 s per tone, t = 0.12 s plays keys[2]. A single key ignores the setting.
    bool arpeggiate = s.arpeggio > 0.0 && keys.size() > 1;
    std::size_t voices = arpeggiate ? 1 : keys.size();
    // Splitting volume by the square root of the oscillator count means three keys at volume 0.5
    // get 0.29 each.
    double share = s.volume / std::sqrt(double(voices));
    std::vector<double> phases(voices, 0.0);
    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = n / double(rate);
        double bend = vibrato_at(s, t);
        double sum = 0.0;
        for (std::size_t v = 0; v < voices; ++v) {
            int key = arpeggiate ? keys[std::size_t(t / s.arpeggio) % keys.size()] : keys[v];
            double dt = key_hz(key + bend) / rate;
            sum += oscillator(s, phases[v], dt);
            phases[v] = std::fmod(phases[v] + dt, 1.0);
        }
        out[n] = float(share * env.at(long(n)) * sum);
    }
    return out;
}

// The letters match those lay_notes in score.cpp accepts; any other letter throws.
std::vector<float> play_drum(const instrument& s, char kind) {
    switch (kind) {
    case 'k': return thump(s.volume * 1.4, 45.0, 160.0, 0.09, 0.30, true);
    case 's': return snare(s.volume);
    case 'h': return hiss(s.volume * 0.5, 44100.0, 0.06, 0.015, true);
    case 'o': return hiss(s.volume * 0.45, 44100.0, 0.35, 0.09, true);
    case 'c': return hiss(s.volume * 0.5, 30000.0, 1.6, 0.4, true);
    case 't': return thump(s.volume * 1.1, 95.0, 155.0, 0.12, 0.35, false);
    }
    throw std::runtime_error(std::string("unknown drum '") + kind + "'");
}

}  // namespace music
