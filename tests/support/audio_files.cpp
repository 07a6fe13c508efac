#include "support/audio_files.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace {

using file = std::vector<std::uint8_t>;

void put(file& f, const char* tag) {
    for (int i = 0; i < 4; ++i)
        f.push_back(static_cast<std::uint8_t>(tag[i]));
}

void put_le(file& f, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        f.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

file sample_bytes(int bits, const std::vector<int>& stored) {
    file data;
    for (int value : stored)
        put_le(data, static_cast<std::uint32_t>(value), bits / 8);
    return data;
}

void append_page(file& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    file out;

    encoder(int channels, int rate) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
            throw std::runtime_error("vorbis encoder refused the layout");
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& h : headers)
            ogg_stream_packetin(&stream, &h);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
            append_page(out, page);
    }

    ~encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    void drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    append_page(out, page);
            }
        }
    }

    void finish() {
        vorbis_analysis_wrote(&dsp, 0);
        drain();
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
            append_page(out, page);
    }
};

// Where each page starts, and where the stream ends.
std::vector<std::size_t> page_starts(const file& ogg) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at + 27 <= ogg.size()) {
        starts.push_back(at);
        const std::size_t segments = ogg[at + 26];
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += ogg[at + 27 + i];
        at += 27 + segments + body;
    }
    return starts;
}

}  // namespace

std::vector<std::uint8_t> wav_file(int channels, int rate, int bits, const std::vector<int>& stored,
                                   bool list_chunk) {
    const file data = sample_bytes(bits, stored);
    const int block = channels * bits / 8;
    file chunks;
    put(chunks, "WAVE");
    put(chunks, "fmt ");
    put_le(chunks, 16, 4);
    put_le(chunks, 1, 2);
    put_le(chunks, static_cast<std::uint32_t>(channels), 2);
    put_le(chunks, static_cast<std::uint32_t>(rate), 4);
    put_le(chunks, static_cast<std::uint32_t>(rate * block), 4);
    put_le(chunks, static_cast<std::uint32_t>(block), 2);
    put_le(chunks, static_cast<std::uint32_t>(bits), 2);
    if (list_chunk) {
        put(chunks, "LIST");
        put_le(chunks, 16, 4);
        put(chunks, "INFO");
        put(chunks, "ISFT");
        put_le(chunks, 4, 4);
        put(chunks, "test");
    }
    put(chunks, "data");
    put_le(chunks, static_cast<std::uint32_t>(data.size()), 4);
    chunks.insert(chunks.end(), data.begin(), data.end());
    file wav;
    put(wav, "RIFF");
    put_le(wav, static_cast<std::uint32_t>(chunks.size()), 4);
    wav.insert(wav.end(), chunks.begin(), chunks.end());
    return wav;
}

std::vector<std::uint8_t> ogg_file(int channels, int rate, int frames) {
    encoder e(channels, rate);
    constexpr int step = 1024;
    for (int start = 0; start < frames; start += step) {
        const int count = std::min(step, frames - start);
        float** buffer = vorbis_analysis_buffer(&e.dsp, count);
        for (int f = 0; f < count; ++f) {
            const double t = static_cast<double>(start + f) / rate;
            buffer[0][f] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t));
            for (int c = 1; c < channels; ++c)
                buffer[c][f] = 0.0f;
        }
        vorbis_analysis_wrote(&e.dsp, count);
        e.drain();
    }
    e.finish();
    return e.out;
}

std::vector<std::uint8_t> without_last_page(std::vector<std::uint8_t> ogg) {
    ogg.resize(page_starts(ogg).back());
    return ogg;
}

std::vector<std::uint8_t> with_last_granule(std::vector<std::uint8_t> ogg, std::uint64_t frames) {
    const std::size_t at = page_starts(ogg).back();
    for (int i = 0; i < 8; ++i)
        ogg[at + 6 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(frames >> (8 * i));
    ogg_page page;
    page.header = &ogg[at];
    page.header_len = 27 + ogg[at + 26];
    page.body = &ogg[at] + page.header_len;
    page.body_len = static_cast<long>(ogg.size() - at) - page.header_len;
    ogg_page_checksum_set(&page);
    return ogg;
}

audio_driver::audio_driver(const char* name) {
    if (const char* current = std::getenv("SDL_AUDIODRIVER"))
        saved_ = current;
    setenv("SDL_AUDIODRIVER", name, 1);
}

audio_driver::~audio_driver() {
    if (saved_)
        setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
