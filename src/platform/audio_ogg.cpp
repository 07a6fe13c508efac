// The Ogg Vorbis decoder: libvorbisfile reading straight from the embedded
// bytes, giving 16-bit samples at the file's own rate and channel count.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/audio.h"
#include "platform/failure.h"

namespace platform {

namespace {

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
