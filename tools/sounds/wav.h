#pragma once
// Writes RIFF/WAVE files of 16-bit PCM: the format chunk first, an optional
// LIST/INFO chunk of text tags next, the data chunk last.
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

struct info_tag {
    std::string id;  // four characters, such as "INAM"
    std::string text;
};

std::vector<std::uint8_t> wav_file(int rate, int channels, const std::vector<std::int16_t>& interleaved,
                                   const std::vector<info_tag>& tags = {});

}  // namespace sounds
