#pragma once
// Small building blocks for the game's synthesised sounds: a seeded noise
// source, oscillators, envelopes, filters and a formant voice. Everything is
// deterministic, so a generator that uses them writes the same bytes on
// every run.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace synth {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double two_pi = 2.0 * pi;

inline double db(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

// xorshift64*: our own generator, because the standard distributions may
// differ between library versions and the files must not.
class random {
public:
    explicit random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double white() { return uniform() * 2.0 - 1.0; }
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state_;
};

// A value that wanders smoothly between -1 and 1, heading for a new random
// target every `period` seconds: the unsteadiness of breath, engines and
// hands.
class wander {
public:
    wander(std::uint64_t seed, double rate, double period) : noise_(seed), rate_(rate), period_(period) {}
    double next() {
        if (--left_ <= 0) {
            target_ = noise_.white();
            left_ = std::max(1, static_cast<int>(period_ * rate_));
        }
        value_ += (target_ - value_) * (1.0 - std::exp(-3.0 / (period_ * rate_)));
        return value_;
    }

private:
    random noise_;
    double rate_;
    double period_;
    double target_ = 0.0;
    double value_ = 0.0;
    int left_ = 0;
};

// A phase that runs from 0 to 1 once per cycle; the frequency may change
// every sample without a jump in the wave.
class oscillator {
public:
    explicit oscillator(double rate, double phase = 0.0) : rate_(rate), phase_(phase) {}
    // Answers the phase of this sample and moves on by one sample.
    double advance(double frequency) {
        const double now = phase_;
        step_ = frequency / rate_;
        phase_ += step_;
        phase_ -= std::floor(phase_);
        return now;
    }
    double step() const { return step_; }  // the last advance, in cycles

private:
    double rate_;
    double phase_;
    double step_ = 0.0;
};

inline double sine(double phase) {
    return std::sin(two_pi * phase);
}

inline double triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - std::floor(phase + 0.5));
}

// Rounds off the corner of a jump in the wave, so that saws and pulses do
// not alias into whistles at high pitches.
inline double poly_blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - poly_blep(phase, dt);
}

// A pulse that is high for `duty` of each cycle, centred on zero so that a
// narrow pulse carries no offset.
inline double pulse(double phase, double dt, double duty = 0.5) {
    double value = (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
    value += poly_blep(phase, dt);
    double shifted = phase - duty;
    shifted -= std::floor(shifted);
    value -= poly_blep(shifted, dt);
    return value;
}

// Straight lines between (seconds, value) points; flat before the first
// and after the last.
class envelope {
public:
    struct point {
        double time;
        double value;
    };
    envelope(std::initializer_list<point> points) : points_(points) {}
    double at(double t) const {
        if (points_.empty()) return 0.0;
        if (t <= points_.front().time) return points_.front().value;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            const point& a = points_[i - 1];
            const point& b = points_[i];
            if (t <= b.time) {
                if (b.time <= a.time) return b.value;
                return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
            }
        }
        return points_.back().value;
    }

private:
    std::vector<point> points_;
};

// A struck or plucked thing: a quick rise, then an exponential fall.
inline double strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Glides exponentially from one frequency to another over `time` seconds.
inline double glide(double t, double from, double to, double time) {
    const double x = std::clamp(t / time, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

class lowpass {
public:
    double process(double x, double cutoff, double rate) {
        const double a = 1.0 - std::exp(-two_pi * cutoff / rate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0.0;
};

class highpass {
public:
    double process(double x, double cutoff, double rate) { return x - low_.process(x, cutoff, rate); }

private:
    lowpass low_;
};

// A two-pole filter in the usual audio-cookbook forms; the coefficients may
// be set anew every sample for sweeps.
class biquad {
public:
    void set_bandpass(double frequency, double q, double rate) {
        design(frequency, q, rate);
        set(alpha_, 0.0, -alpha_);
    }
    void set_lowpass(double frequency, double q, double rate) {
        design(frequency, q, rate);
        set((1.0 - cos_) / 2.0, 1.0 - cos_, (1.0 - cos_) / 2.0);
    }
    void set_highpass(double frequency, double q, double rate) {
        design(frequency, q, rate);
        set((1.0 + cos_) / 2.0, -(1.0 + cos_), (1.0 + cos_) / 2.0);
    }
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void design(double frequency, double q, double rate) {
        const double w = two_pi * std::min(frequency, rate * 0.45) / rate;
        cos_ = std::cos(w);
        alpha_ = std::sin(w) / (2.0 * q);
        a0_ = 1.0 + alpha_;
    }
    void set(double b0, double b1, double b2) {
        b0_ = b0 / a0_;
        b1_ = b1 / a0_;
        b2_ = b2 / a0_;
        a1_ = -2.0 * cos_ / a0_;
        a2_ = (1.0 - alpha_) / a0_;
    }
    double cos_ = 1.0, alpha_ = 0.0, a0_ = 1.0;
    double b0_ = 0.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// A resonance of the vocal tract (or of a snout, or a throat).
struct formant {
    double frequency;
    double bandwidth;
    double gain;
};

inline double formant_gain(double frequency, const std::vector<formant>& formants) {
    double gain = 0.0;
    for (const formant& f : formants) {
        const double x = (frequency - f.frequency) / (f.bandwidth * 0.5);
        gain += f.gain / std::sqrt(1.0 + x * x);
    }
    return gain;
}

// A voiced sound made harmonic by harmonic: each harmonic below the
// Nyquist limit gets the loudness that the formants give its frequency,
// times a falling source slope. The formants and the pitch may move every
// sample without clicks.
class harmonic_voice {
public:
    explicit harmonic_voice(double rate) : rate_(rate), phase_(rate) {}
    double next(double f0, const std::vector<formant>& formants, double tilt = 1.0) {
        const double phase = phase_.advance(f0);
        double sum = 0.0;
        for (int k = 1; k * f0 < rate_ * 0.45; ++k) {
            const double gain = formant_gain(k * f0, formants) * std::pow(k, -tilt);
            sum += gain * std::sin(two_pi * phase * k);
        }
        return sum;
    }

private:
    double rate_;
    oscillator phase_;
};

// One moment of a voice: its pitch, its loudness and the shape of the mouth.
struct vocal_key {
    double time;
    double pitch;
    double loudness;
    std::vector<formant> formants;
};

// A voice's road through time: the keys are met in order and everything
// between them is interpolated, so vowels slide into each other. All keys
// carry the same number of formants.
class vocal_path {
public:
    vocal_path(std::initializer_list<vocal_key> keys) : keys_(keys) {}
    vocal_key at(double t) const {
        if (t <= keys_.front().time) return keys_.front();
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            const vocal_key& a = keys_[i - 1];
            const vocal_key& b = keys_[i];
            if (t > b.time) continue;
            const double x = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0;
            vocal_key k{t, mix(a.pitch, b.pitch, x), mix(a.loudness, b.loudness, x), a.formants};
            for (std::size_t f = 0; f < k.formants.size(); ++f) {
                k.formants[f].frequency = mix(a.formants[f].frequency, b.formants[f].frequency, x);
                k.formants[f].bandwidth = mix(a.formants[f].bandwidth, b.formants[f].bandwidth, x);
                k.formants[f].gain = mix(a.formants[f].gain, b.formants[f].gain, x);
            }
            return k;
        }
        return keys_.back();
    }

private:
    static double mix(double a, double b, double x) { return a + (b - a) * x; }
    std::vector<vocal_key> keys_;
};

// Raised-cosine fades, so a sound neither starts nor stops with a click.
inline void fade(std::vector<double>& samples, double rate, double in_seconds, double out_seconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(in_seconds * rate));
    const std::size_t out = std::min(n, static_cast<std::size_t>(out_seconds * rate));
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= 0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= 0.5 - 0.5 * std::cos(pi * static_cast<double>(i) / static_cast<double>(out));
}

}  // namespace synth
