/*
 * Encodes interleaved stereo floats into an Ogg Vorbis stream held in memory, and decodes such
 * bytes back. encode sets up the libvorbis info, comment, analysis and block state and an Ogg
 * stream, then writes the three header packets. It feeds the audio in chunks and clears the state
 * in reverse order of setup. decode wraps the bytes in a memory_file that vorbisfile reads through
 * read_memory.
 */
#include "vorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "synth.h"

namespace music {

namespace {

constexpr int stream_serial = 0x546f6d62;
constexpr long nominal_bitrate = 160000;
constexpr long chunk_frames = 1024;

void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct memory_file {
    const std::vector<std::uint8_t>* data;
    std::size_t at = 0;
};

std::size_t read_memory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* f = static_cast<memory_file*>(source);
    // Copies at most what is left. At the end n is 0, which vorbisfile takes as end of stream. The
    // result counts whole elements, and a zero size returns 0 rather than dividing.
    std::size_t n = std::min(size * count, f->data->size() - f->at);
    std::memcpy(into, f->data->data() + f->at, n);
    f->at += n;
    return size ? n / size : 0;
}

}  // namespace

std::vector<std::uint8_t> encode(const std::vector<float>& stereo) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Only the nominal bitrate is set; -1 leaves the maximum and minimum unset.
    if (vorbis_encode_init(&info, 2, rate, -1, nominal_bitrate, -1) != 0)
        throw std::runtime_error("the Vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, stream_serial);

    std::vector<std::uint8_t> out;
    ogg_packet id, comments, codebooks;
    // The header packets are flushed to their own pages before any audio packet enters the stream.
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append_page(out, page);

    // Frames are sample pairs; an odd trailing sample is dropped.
    long frames = long(stereo.size() / 2);
    for (long done = 0;;) {
        long n = std::min(chunk_frames, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i) {
                buffer[0][i] = stereo[2 * (done + i)];
                buffer[1][i] = stereo[2 * (done + i) + 1];
            }
        }
        vorbis_analysis_wrote(&dsp, int(n));  // 0 frames marks the end
        done += n;
        // Each pass drains every block the analysis yields and moves its packets into pages. The
        // pass that writes 0 frames makes the encoder give up its last blocks before the loop
        // stops. Empty input goes straight to that pass.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append_page(out, page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) append_page(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> decode(const std::vector<std::uint8_t>& ogg) {
    memory_file source{&ogg};
    // Only a read callback is given, so the stream is read front to back without seeking.
    ov_callbacks callbacks{read_memory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
        throw std::runtime_error("the encoded stream does not open");
    std::vector<float> samples;
    int channels = ov_info(&file, -1)->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // n is frames per channel, 0 at the end and negative on a decode error.
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            throw std::runtime_error("the encoded stream does not decode");
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return samples;
}

}  // namespace music
