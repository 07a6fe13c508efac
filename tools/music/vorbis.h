#pragma once
// Ogg Vorbis in and out for the music generator.
#include <cstdint>
#include <vector>

namespace music {

// Encodes interleaved 44100 Hz stereo as one Ogg Vorbis stream, nominal
// 160 kbit/s, under a fixed stream serial so that re-running gives the
// same file.
std::vector<std::uint8_t> encode(const std::vector<float>& stereo);

// Decodes a whole stream back to interleaved samples, as the game will.
std::vector<float> decode(const std::vector<std::uint8_t>& ogg);

}  // namespace music
