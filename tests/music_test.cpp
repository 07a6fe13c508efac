// The three music tracks as the game embeds them: their stream format and
// length, that the game's decoder takes them whole, their loudness, and
// that each loops from its last sample back to its first without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/embedded.h"

namespace {

struct track {
    const char* name;
    double seconds;
};

const track tracks[] = {
    {"sonidos/juego.ogg", 69.90},
    {"sonidos/intro.ogg", 67.84},
    {"sonidos/gameover.ogg", 66.74},
};

void PrintTo(const track& t, std::ostream* os) { *os << t.name; }

platform::bytes embedded(const std::string& name) {
    for (const platform::embedded_file& f : platform::embedded_files())
        if (f.name == name) return f.bytes;
    return {};
}

struct memory_file {
    platform::bytes data;
    std::size_t at = 0;
};

std::size_t read_memory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* f = static_cast<memory_file*>(source);
    std::size_t n = std::min(size * count, f->data.size() - f->at);
    std::memcpy(into, f->data.data() + f->at, n);
    f->at += n;
    return size ? n / size : 0;
}

int seek_memory(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<memory_file*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->at) : ogg_int64_t(f->data.size());
    if (base + offset < 0 || base + offset > ogg_int64_t(f->data.size())) return -1;
    f->at = std::size_t(base + offset);
    return 0;
}

long tell_memory(void* source) { return long(static_cast<memory_file*>(source)->at); }

// The stream's headers, read with libvorbisfile over a seekable source so
// that it counts the logical streams and the whole length.
struct stream_facts {
    long streams = 0;
    int channels = 0;
    long rate = 0;
    long nominal_bitrate = 0;
    ogg_int64_t frames = 0;
};

stream_facts read_facts(platform::bytes data) {
    memory_file source{data};
    ov_callbacks callbacks{read_memory, seek_memory, nullptr, tell_memory};
    OggVorbis_File file;
    stream_facts facts;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return facts;
    facts.streams = ov_streams(&file);
    const vorbis_info* info = ov_info(&file, -1);
    facts.channels = info->channels;
    facts.rate = info->rate;
    facts.nominal_bitrate = info->bitrate_nominal;
    facts.frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    return facts;
}

// Decoded once per track and kept: decoding is the slow part.
const platform::pcm& decoded(const track& t) {
    static std::vector<std::pair<std::string, platform::pcm>> cache;
    for (const auto& [name, pcm] : cache)
        if (name == t.name) return pcm;
    cache.emplace_back(t.name, platform::decode_ogg(embedded(t.name)));
    return cache.back().second;
}

// Sample i at full scale 1.
double at(const platform::pcm& p, std::size_t i) { return p.samples[i] / 32768.0; }

double frame_step(const platform::pcm& p, std::size_t from, std::size_t to, int c) {
    return std::abs(at(p, to * p.channels + c) - at(p, from * p.channels + c));
}

class music_track : public testing::TestWithParam<track> {};

TEST_P(music_track, is_one_stereo_vorbis_stream_of_its_length) {
    platform::bytes data = embedded(GetParam().name);
    ASSERT_FALSE(data.empty()) << GetParam().name << " is not embedded";
    stream_facts facts = read_facts(data);
    EXPECT_EQ(facts.streams, 1);
    EXPECT_EQ(facts.channels, 2);
    EXPECT_EQ(facts.rate, 44100);
    EXPECT_EQ(facts.nominal_bitrate, 160000);
    EXPECT_NEAR(facts.frames / 44100.0, GetParam().seconds, 0.05);
}

TEST_P(music_track, decodes_whole_with_the_game_decoder_and_peaks_under_minus_one_dbfs) {
    const platform::pcm& p = decoded(GetParam());
    stream_facts facts = read_facts(embedded(GetParam().name));
    EXPECT_EQ(p.rate, 44100);
    ASSERT_EQ(p.channels, 2);
    EXPECT_EQ(std::int64_t(p.samples.size() / 2), std::int64_t(facts.frames));
    double peak = 0.0;
    for (std::size_t i = 0; i < p.samples.size(); ++i) peak = std::max(peak, std::abs(at(p, i)));
    EXPECT_LE(20.0 * std::log10(peak), -1.0) << "peak " << peak;
}

// The game loops the whole decoded track. The jump from the last frame to
// the first must look like any other step of the music, and the music
// must not fall silent around the seam or drift off centre.
TEST_P(music_track, loops_from_its_last_frame_to_its_first_without_a_click) {
    const platform::pcm& p = decoded(GetParam());
    ASSERT_EQ(p.channels, 2);
    std::size_t frames = p.samples.size() / 2;
    ASSERT_GT(frames, 44100u);
    for (int c = 0; c < 2; ++c) {
        std::vector<double> steps;
        steps.reserve(frames);
        double sum = 0.0;
        for (std::size_t n = 0; n + 1 < frames; ++n) {
            steps.push_back(frame_step(p, n, n + 1, c));
            sum += at(p, n * 2 + c);
        }
        auto typical = steps.begin() + std::ptrdiff_t(steps.size() * 9 / 10);
        std::nth_element(steps.begin(), typical, steps.end());
        EXPECT_LE(frame_step(p, frames - 1, 0, c), *typical) << "channel " << c;
        EXPECT_LT(std::abs(sum / frames), 0.002) << "channel " << c << " off centre";

        auto rms = [&](std::size_t from) {
            double s = 0.0;
            for (std::size_t n = from; n < from + 4410; ++n) s += at(p, n * 2 + c) * at(p, n * 2 + c);
            return 20.0 * std::log10(std::sqrt(s / 4410) + 1e-12);
        };
        EXPECT_GT(rms(0), -45.0) << "channel " << c << " starts in silence";
        EXPECT_GT(rms(frames - 4410), -45.0) << "channel " << c << " ends in silence";
    }
}

INSTANTIATE_TEST_SUITE_P(tracks, music_track, testing::ValuesIn(tracks),
                         [](const testing::TestParamInfo<track>& info) {
                             std::string name = info.param.name;
                             return name.substr(name.find('/') + 1, name.find('.') - name.find('/') - 1);
                         });

}  // namespace
