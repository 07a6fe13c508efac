#pragma once
// Small sound files made in memory for the audio tests: WAV in any PCM
// layout and Ogg Vorbis encoded on the spot, plus ways to damage an Ogg
// stream that keep its pages' checksums right.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A RIFF/WAVE file: "fmt " chunk, an optional "LIST" chunk, then "data".
// Each stored value is one sample: unsigned for 8 bits, signed otherwise.
std::vector<std::uint8_t> wav_file(int channels, int rate, int bits, const std::vector<int>& stored,
                                   bool list_chunk = false);

// An Ogg Vorbis stream of the given length: a 440 Hz tone at half scale on
// the first channel, silence on the others.
std::vector<std::uint8_t> ogg_file(int channels, int rate, int frames);

// The stream without its last page, so that it never ends.
std::vector<std::uint8_t> without_last_page(std::vector<std::uint8_t> ogg);

// The stream with its last page claiming this length in frames.
std::vector<std::uint8_t> with_last_granule(std::vector<std::uint8_t> ogg, std::uint64_t frames);

// Chooses SDL's audio driver (read when SDL's audio starts) for the life
// of this object, then puts back what was there before.
class audio_driver {
public:
    explicit audio_driver(const char* name);
    ~audio_driver();
    audio_driver(const audio_driver&) = delete;
    audio_driver& operator=(const audio_driver&) = delete;

private:
    std::optional<std::string> saved_;
};
