// The two sound decoders: WAV through SDL's own loader, Ogg Vorbis through
// libvorbisfile reading straight from the embedded bytes. Both give 16-bit
// samples at the file's own rate and channel count; the loader converts
// them.
#include <SDL.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/failure.h"

namespace platform {

namespace {

std::uint64_t little_endian32(const std::uint8_t* at) {
    return std::uint64_t{at[0]} | std::uint64_t{at[1]} << 8 | std::uint64_t{at[2]} << 16 |
           std::uint64_t{at[3]} << 24;
}

[[noreturn]] void wav_failure(const std::string& why) { throw failure("WAV: " + why); }

// SDL's loader makes room for the data chunk's stated size, however absurd,
// and then quietly drops whatever part runs past the end of the file. A
// built-in sound is always whole, so a cut one is refused before SDL sees
// it; a data chunk this walk cannot find is left to SDL's judgement.
void require_whole_data(bytes wav) {
    std::uint64_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::uint64_t length = little_endian32(&wav[at + 4]);
        if (std::memcmp(&wav[at], "data", 4) == 0) {
            if (at + 8 + length > wav.size())
                wav_failure("the sound data is cut short");
            return;
        }
        at += 8 + length + (length & 1);
    }
}

std::vector<std::int16_t> wav_samples(SDL_AudioFormat format, const std::uint8_t* data, std::uint32_t length) {
    std::vector<std::int16_t> samples;
    if (format == AUDIO_U8) {
        samples.resize(length);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
    } else if (format == AUDIO_S16LSB) {
        samples.resize(length / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    } else {
        wav_failure("only 8- and 16-bit samples are supported");
    }
    return samples;
}

// libvorbisfile reads through these, so the stream never leaves memory.
struct memory_file {
    bytes data;
    std::size_t position = 0;
};

std::size_t read_memory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<memory_file*>(source);
    if (size == 0)
        return 0;
    const std::size_t items = std::min(count, (file->data.size() - file->position) / size);
    if (items > 0)
        std::memcpy(out, file->data.data() + file->position, items * size);
    file->position += items * size;
    return items;
}

int seek_memory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<memory_file*>(source);
    const auto size = static_cast<ogg_int64_t>(file->data.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(file->position);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    if (offset < -base || offset > size - base)
        return -1;
    file->position = static_cast<std::size_t>(base + offset);
    return 0;
}

long tell_memory(void* source) { return static_cast<long>(static_cast<memory_file*>(source)->position); }

[[noreturn]] void ogg_failure(const std::string& why) { throw failure("Ogg Vorbis: " + why); }

std::string vorbis_error(long code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not Vorbis data";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_HOLE: return "missing or corrupt data";
    case OV_EBADLINK: return "bad link in the stream";
    default: return "unreadable stream (error " + std::to_string(code) + ")";
    }
}

// libvorbisfile stops without a word where a stream is cut short. Every
// page must be whole, one after the other to the last byte, and the last
// one must close the stream.
void require_whole_stream(bytes ogg) {
    constexpr std::size_t header = 27;
    std::size_t at = 0;
    bool closed = false;
    while (at < ogg.size()) {
        const std::size_t left = ogg.size() - at;
        if (left < header || std::memcmp(&ogg[at], "OggS", 4) != 0)
            ogg_failure("damaged or cut-short page");
        const std::size_t segments = ogg[at + 26];
        if (left < header + segments)
            ogg_failure("damaged or cut-short page");
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += ogg[at + header + i];
        if (left < header + segments + body)
            ogg_failure("damaged or cut-short page");
        closed = (ogg[at + 5] & 0x04) != 0;
        at += header + segments + body;
    }
    if (!closed)
        ogg_failure("the stream has no end");
}

struct vorbis_file {
    OggVorbis_File file;
    explicit vorbis_file(memory_file& source) {
        const ov_callbacks callbacks{read_memory, seek_memory, nullptr, tell_memory};
        if (const int error = ov_open_callbacks(&source, &file, nullptr, 0, callbacks); error < 0)
            ogg_failure(vorbis_error(error));
    }
    ~vorbis_file() { ov_clear(&file); }
    vorbis_file(const vorbis_file&) = delete;
    vorbis_file& operator=(const vorbis_file&) = delete;
};

}  // namespace

pcm decode_wav(bytes wav) {
    if (wav.size() > INT_MAX)
        wav_failure("file too large");
    require_whole_data(wav);
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!stream)
        wav_failure(SDL_GetError());
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length))
        wav_failure(SDL_GetError());
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, SDL_FreeWAV);
    return {format.freq, format.channels, wav_samples(format.format, buffer, length)};
}

pcm decode_ogg(bytes ogg) {
    require_whole_stream(ogg);
    memory_file source{ogg};
    vorbis_file vorbis(source);
    const vorbis_info* first = ov_info(&vorbis.file, 0);
    const int channels = first->channels;
    const int rate = static_cast<int>(first->rate);
    pcm out{rate, channels, {}};
    // libvorbisfile measures the stream by its audio, not by what its last
    // page claims, so this is safe to reserve; reserved whole, a track
    // never needs a second, larger copy while it grows.
    if (const ogg_int64_t frames = ov_pcm_total(&vorbis.file, -1); frames > 0)
        out.samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // libvorbisfile gives 16-bit samples itself, so no float copy of a
    // whole track is ever made.
    constexpr int big_endian = std::endian::native == std::endian::big;
    std::int16_t piece[4096];
    for (;;) {
        int link = 0;
        const long length = ov_read(&vorbis.file, reinterpret_cast<char*>(piece), sizeof piece, big_endian,
                                    sizeof piece[0], 1, &link);
        if (length < 0)
            ogg_failure(vorbis_error(length));
        if (length == 0)
            break;
        const vorbis_info* info = ov_info(&vorbis.file, link);
        if (info->channels != channels || info->rate != first->rate)
            ogg_failure("the format changes inside the stream");
        out.samples.insert(out.samples.end(), piece, piece + length / static_cast<long>(sizeof piece[0]));
    }
    return out;
}

}  // namespace platform
