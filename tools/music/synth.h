#pragma once
// The chiptune voices of the music generator: band-limited pulse waves with
// a choice of duty, a triangle bass, LFSR noise drums, simple envelopes,
// delayed vibrato and fast arpeggios.
#include <vector>

namespace music {

constexpr int rate = 44100;

enum class wave { pulse, triangle, drums };

struct instrument {
    wave shape = wave::pulse;
    double duty = 0.5;             // fraction of the period spent high
    double volume = 0.5;
    double pan = 0.0;              // -1 left, 0 centre, 1 right
    double attack = 0.004;         // seconds
    double decay = 0.15;           // seconds, time constant towards sustain
    double sustain = 0.7;          // level held until the note is released
    double release = 0.05;         // seconds to fade out after release
    double vibrato = 0.0;          // depth in semitones
    double vibrato_rate = 5.5;     // Hz
    double vibrato_delay = 0.25;   // seconds before the vibrato sets in
    double arpeggio = 0.0;         // seconds per chord tone; 0 plays chords whole
    double echo = 0.0;             // share sent to the echo
};

// One pitched note: MIDI keys (several for a chord) held for `held`
// samples, then released.
std::vector<float> play_note(const instrument& sound, const std::vector<int>& keys, long held);

// One drum hit: 'k' kick, 's' snare, 'h' closed hat, 'o' open hat,
// 'c' crash, 't' low tom.
std::vector<float> play_drum(const instrument& sound, char kind);

}  // namespace music
