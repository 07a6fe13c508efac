// The WAV decoder: uncompressed PCM, 8 or 16 bits, read straight from the
// file's bytes into 16-bit samples at the file's own rate and channel
// count. It is the game's own rather than SDL's loader so that it can run
// on the sound workers, which call no SDL function.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/failure.h"

namespace platform {

namespace {

[[noreturn]] void wav_failure(const std::string& why) { throw failure("WAV: " + why); }

std::uint32_t little_endian32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::uint16_t little_endian16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

struct wav_format {
    int channels;
    int rate;
    int bits;
};

constexpr std::uint16_t pcm_tag = 1;

wav_format read_format(bytes chunk) {
    if (chunk.size() < 16)
        wav_failure("the format chunk is too short");
    if (little_endian16(&chunk[0]) != pcm_tag)
        wav_failure("only uncompressed PCM is supported");
    const wav_format format{little_endian16(&chunk[2]), static_cast<int>(little_endian32(&chunk[4])),
                            little_endian16(&chunk[14])};
    if (format.channels < 1 || format.channels > 8)
        wav_failure("unsupported channel count " + std::to_string(format.channels));
    if (format.rate <= 0)
        wav_failure("no sample rate");
    if (format.bits != 8 && format.bits != 16)
        wav_failure("only 8- and 16-bit samples are supported");
    if (little_endian16(&chunk[12]) != format.channels * format.bits / 8)
        wav_failure("the block size does not match the format");
    return format;
}

// Whole frames only; a stray byte at the end of the data is dropped.
std::vector<std::int16_t> read_samples(bytes data, const wav_format& format) {
    const std::size_t bytes_per_sample = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frame = bytes_per_sample * static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> samples(data.size() / frame * static_cast<std::size_t>(format.channels));
    const std::uint8_t* from = data.data();
    for (std::int16_t& sample : samples) {
        sample = format.bits == 8 ? static_cast<std::int16_t>((*from - 128) * 256)
                                  : static_cast<std::int16_t>(little_endian16(from));
        from += bytes_per_sample;
    }
    return samples;
}

}  // namespace

// The chunks are walked in order; the format must come before the data,
// and a chunk that runs past the end of the file is refused rather than
// read in part: a built-in sound is always whole.
pcm decode_wav(bytes wav) {
    if (wav.size() < 12 || std::memcmp(&wav[0], "RIFF", 4) != 0 || std::memcmp(&wav[8], "WAVE", 4) != 0)
        wav_failure("not a RIFF/WAVE file");
    std::optional<wav_format> format;
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::size_t length = little_endian32(&wav[at + 4]);
        if (length > wav.size() - at - 8)
            wav_failure(std::string("the ") + (std::memcmp(&wav[at], "data", 4) == 0 ? "sound data" : "file") +
                        " is cut short");
        const bytes body = wav.subspan(at + 8, length);
        if (std::memcmp(&wav[at], "fmt ", 4) == 0) {
            format = read_format(body);
        } else if (std::memcmp(&wav[at], "data", 4) == 0) {
            if (!format)
                wav_failure("the sound data comes before its format");
            return {format->rate, format->channels, read_samples(body, *format)};
        }
        at += 8 + length + (length & 1);
    }
    wav_failure("no sound data");
}

}  // namespace platform
