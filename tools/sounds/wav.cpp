/*
 * Builds a complete WAV file image in memory, with every number written little-endian. wav_file
 * first collects everything that follows the "WAVE" tag, then puts "RIFF" and the total size of
 * that content in front. Each chunk goes through put_chunk, which writes the id, the size and the
 * padded body; the LIST chunk nests one sub-chunk per tag.
 */
#include "wav.h"

#include <stdexcept>

namespace sounds {

namespace {

void put_text(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Writes the low 16 bits, least significant byte first; any higher bits are dropped.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

// A chunk's body is padded to an even length; the size field leaves the
// pad byte out.
void put_chunk(std::vector<std::uint8_t>& out, const std::string& id, const std::vector<std::uint8_t>& body) {
    if (id.size() != 4) throw std::invalid_argument("chunk id must have four characters: " + id);
    put_text(out, id);
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}

std::vector<std::uint8_t> format_body(int rate, int channels) {
    std::vector<std::uint8_t> body;
    // Bytes per frame is two per channel, so stereo gives 4, and 44100 Hz stereo gives a byte rate
    // of 176400.
    const std::uint32_t block = static_cast<std::uint32_t>(channels) * 2;
    put_u16(body, 1);  // plain PCM
    put_u16(body, static_cast<std::uint32_t>(channels));
    put_u32(body, static_cast<std::uint32_t>(rate));
    put_u32(body, static_cast<std::uint32_t>(rate) * block);
    put_u16(body, block);
    put_u16(body, 16);
    return body;
}

std::vector<std::uint8_t> list_body(const std::vector<info_tag>& tags) {
    std::vector<std::uint8_t> body;
    put_text(body, "INFO");
    for (const info_tag& tag : tags) {
        std::vector<std::uint8_t> text(tag.text.begin(), tag.text.end());
        // Each tag's text gets a terminating zero byte, so a four-character text becomes 5 bytes,
        // and put_chunk pads that to 6.
        text.push_back(0);
        put_chunk(body, tag.id, text);
    }
    return body;
}

}  // namespace

std::vector<std::uint8_t> wav_file(int rate, int channels, const std::vector<std::int16_t>& interleaved,
                                   const std::vector<info_tag>& tags) {
    std::vector<std::uint8_t> chunks;
    put_text(chunks, "WAVE");
    put_chunk(chunks, "fmt ", format_body(rate, channels));
    if (!tags.empty()) put_chunk(chunks, "LIST", list_body(tags));
    std::vector<std::uint8_t> data;
    data.reserve(interleaved.size() * 2);
    // The unsigned cast keeps the two's-complement bits, so a sample of -1 is written as FF FF.
    for (std::int16_t sample : interleaved) put_u16(data, static_cast<std::uint16_t>(sample));
    put_chunk(chunks, "data", data);

    std::vector<std::uint8_t> file;
    put_text(file, "RIFF");
    // The RIFF size counts everything after this field: the "WAVE" tag plus all chunks, pad bytes
    // included.
    put_u32(file, static_cast<std::uint32_t>(chunks.size()));
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

}  // namespace sounds
