// Writes the game's 22 sound effects as WAV files into the folder given on
// the command line (the build's `sounds` target passes assets/sonidos).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "effects.h"
#include "synth.h"
#include "wav.h"

namespace {

using sounds::canvas;
using sounds::stereo;

struct effect_row {
    const char* name;
    int channels;
    int rate;
    double seconds;
    double level_db;  // loudness of its loudest moment, against the others
    bool loops;       // played over and over: no fades, the ends must meet
    stereo (*make)(const canvas&);
};

// The files, their formats and lengths, and how loud each one is.
const effect_row effects[] = {
    {"_perro.wav", 2, 44100, 0.61, 0.0, false, sounds::perro},
    {"_gato.wav", 2, 44100, 1.01, -1.0, false, sounds::gato},
    {"_cerdo.wav", 2, 44100, 0.56, 0.0, false, sounds::cerdo},
    {"_pedo_corto.wav", 2, 11025, 0.31, 0.0, false, sounds::pedo_corto},
    {"_pedo_normal.wav", 2, 44100, 0.77, 0.0, false, sounds::pedo_normal},
    {"_pedo_largo.wav", 2, 44100, 1.81, 0.0, false, sounds::pedo_largo},
    {"_motor.wav", 2, 44100, 1.89, -3.0, true, sounds::motor},
    {"_derrape.wav", 1, 96000, 1.01, -3.0, false, sounds::derrape},
    {"_choque.wav", 2, 44100, 1.09, 0.0, false, sounds::choque},
    // The shot is known as 0.38 and as 0.39 s long; this fits both.
    {"_laser.wav", 2, 44100, 0.385, -2.0, false, sounds::laser},
    {"_explosion.wav", 2, 44100, 1.06, 0.0, false, sounds::explosion},
    {"_espada.wav", 2, 22050, 0.19, -2.0, false, sounds::espada},
    {"_grito.wav", 2, 22050, 1.08, -1.0, false, sounds::grito},
    {"_golpe.wav", 2, 22050, 0.30, 0.0, false, sounds::golpe},
    {"_golpe2.wav", 2, 11025, 0.22, -2.0, false, sounds::golpe2},
    {"_salto.wav", 2, 44100, 0.34, -3.0, false, sounds::salto},
    {"_moneda.wav", 2, 44100, 1.17, -3.0, false, sounds::moneda},
    {"_arana.wav", 2, 44100, 0.66, -2.0, false, sounds::arana},
    {"_pompa.wav", 2, 44100, 0.59, -1.0, false, sounds::pompa},
    {"_interruptor.wav", 2, 22050, 0.13, -2.0, false, sounds::interruptor},
    {"_ok.wav", 2, 44100, 0.58, -1.5, false, sounds::ok},
    {"_mal.wav", 2, 44100, 0.63, 0.0, false, sounds::mal},
};

// The bubble's file carries a few text tags, which players skip.
const std::vector<sounds::info_tag> pompa_tags = {{"INAM", "Bubble pop"}, {"ISFT", "Tombolix make_sounds"}};

// Every effect's loudest 50 ms is brought to this RMS (plus its row's
// level), unless its peak would pass the ceiling first. The music sits a
// little lower, so several effects over it stay clear of clipping.
constexpr double loud_rms_db = -14.0;
constexpr double ceiling_db = -3.0;

// What the ear makes of a sound's loudness, roughly: deep bass counts for
// little, so it is filtered off before measuring.
std::vector<double> heard(const std::vector<double>& samples, double rate) {
    synth::biquad ear;
    ear.set_highpass(150.0, 0.7071, rate);
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = ear.process(samples[i]);
    return out;
}

double loudest_rms(const stereo& s, double rate) {
    const std::size_t n = s.left.size();
    if (n == 0) return 0.0;
    const std::vector<double> left = heard(s.left, rate), right = heard(s.right, rate);
    const std::size_t window = std::clamp<std::size_t>(static_cast<std::size_t>(0.05 * rate), 1, n);
    std::vector<double> energy(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) energy[i + 1] = energy[i] + 0.5 * (left[i] * left[i] + right[i] * right[i]);
    double loudest = 0.0;
    for (std::size_t end = window; end <= n; ++end) loudest = std::max(loudest, energy[end] - energy[end - window]);
    return std::sqrt(loudest / static_cast<double>(window));
}

double peak(const stereo& s) {
    double p = 0.0;
    for (std::size_t i = 0; i < s.left.size(); ++i) p = std::max({p, std::abs(s.left[i]), std::abs(s.right[i])});
    return p;
}

// A sound that drifts off zero wastes headroom and thumps when it starts.
void remove_offset(std::vector<double>& samples, double rate) {
    synth::biquad blocker;
    blocker.set_highpass(20.0, 0.7071, rate);
    for (double& x : samples) x = blocker.process(x);
}

std::int16_t quantise(double x) {
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
}

std::vector<std::int16_t> master(const effect_row& row, stereo s) {
    const double rate = row.rate;
    if (row.channels == 1) s.right = s.left;
    if (!row.loops) {
        remove_offset(s.left, rate);
        remove_offset(s.right, rate);
        synth::fade(s.left, rate, 0.003, 0.008);
        synth::fade(s.right, rate, 0.003, 0.008);
    }
    const double rms = loudest_rms(s, rate);
    const double top = peak(s);
    double gain = 0.0;
    if (rms > 0.0 && top > 0.0)
        gain = std::min(synth::db(loud_rms_db + row.level_db) / rms, synth::db(ceiling_db) / top);
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        out.push_back(quantise(s.left[i] * gain));
        if (row.channels == 2) out.push_back(quantise(s.right[i] * gain));
    }
    std::printf("%-20s %d ch %6d Hz %6.3f s  peak %6.1f dBFS  loudest 50 ms %6.1f dBFS\n", row.name, row.channels,
                row.rate, static_cast<double>(s.left.size()) / rate, 20.0 * std::log10(top * gain + 1e-12),
                20.0 * std::log10(rms * gain + 1e-12));
    return out;
}

bool write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const effect_row& row : effects) {
        const canvas c{static_cast<double>(row.rate), static_cast<std::size_t>(std::lround(row.seconds * row.rate))};
        stereo s = row.make(c);
        s.left.resize(c.frames, 0.0);
        s.right.resize(c.frames, 0.0);
        const std::string name = row.name;
        const auto bytes = sounds::wav_file(row.rate, row.channels, master(row, std::move(s)),
                                            name == "_pompa.wav" ? pompa_tags : std::vector<sounds::info_tag>{});
        if (!write(folder / name, bytes)) {
            std::cerr << "make_sounds: cannot write " << (folder / name).string() << "\n";
            return 1;
        }
    }
    return 0;
}
