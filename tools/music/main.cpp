// Renders one .song file to an Ogg Vorbis track of the game:
//   tombolix_music SONG OUT.ogg
// The track is levelled to sit a few dB under the sound effects and checked
// after decoding: exact length, peaks under -1 dBFS.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "render.h"
#include "vorbis.h"

namespace {

constexpr double target_rms_db = -20.0;
constexpr double target_peak_db = -3.0;
constexpr double ceiling_db = -1.2;  // decoded peaks must stay under -1 dBFS

double db(double level) { return 20.0 * std::log10(level); }
double gain(double db) { return std::pow(10.0, db / 20.0); }

void scale(std::vector<float>& stereo, double factor) {
    for (float& v : stereo) v = float(v * factor);
}

void write_file(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

// Vorbis can overshoot the peaks it was given; when it does, lower the
// whole track by the overshoot and encode again.
std::vector<std::uint8_t> encode_under_ceiling(std::vector<float> stereo, long frames) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<std::uint8_t> ogg = music::encode(stereo);
        std::vector<float> back = music::decode(ogg);
        if (long(back.size()) != 2 * frames)
            throw std::runtime_error("the decoded track has " + std::to_string(back.size() / 2) +
                                     " frames, not " + std::to_string(frames));
        music::levels heard = music::measure(back);
        if (db(heard.peak) <= ceiling_db) {
            std::printf("%.2f s, peak %.2f dBFS, rms %.2f dBFS, %zu bytes\n", frames / double(music::rate),
                        db(heard.peak), db(heard.rms), ogg.size());
            return ogg;
        }
        scale(stereo, gain(ceiling_db - db(heard.peak) - 0.1));
    }
    throw std::runtime_error("the track keeps peaking over the ceiling");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SONG OUT.ogg\n", argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot read the song");
        music::score song = music::read_score(in);
        std::vector<float> stereo = music::render(song);
        music::levels made = music::measure(stereo);
        if (made.peak <= 0.0) throw std::runtime_error("the song is silent");
        double level_db = std::min(target_rms_db - db(made.rms), target_peak_db - db(made.peak));
        scale(stereo, gain(level_db));
        write_file(argv[2], encode_under_ceiling(std::move(stereo), music::total_frames(song)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
