// The sound decoders: WAV and Ogg Vorbis files made here decode to the
// right samples, rate and channels, and damaged files are refused cleanly
// by the decoders and by the mixer's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/embedded.h"
#include "platform/failure.h"
#include "support/audio_files.h"

namespace {

using platform::bytes;
using platform::pcm;

struct wav_case {
    const char* name;
    int channels;
    int rate;
    int bits;
    std::vector<int> stored;
    bool list_chunk;
    std::vector<std::int16_t> expected;
};

class wav_decoding : public testing::TestWithParam<wav_case> {};

// The file comes from the support writer wav_file, so the decoder is checked against that writer's
// layout. Rate and channel count must come back unchanged, and the samples must match one for one,
// interleaved frame by frame.
TEST_P(wav_decoding, gives_the_stored_samples_as_16_bit) {
    const wav_case& c = GetParam();
    const auto file = wav_file(c.channels, c.rate, c.bits, c.stored, c.list_chunk);
    const pcm decoded = platform::decode_wav(file);
    EXPECT_EQ(decoded.channels, c.channels);
    EXPECT_EQ(decoded.rate, c.rate);
    EXPECT_EQ(decoded.samples, c.expected);
}

// The 8-bit row shows the widening of unsigned bytes: they are centred on 128 and scaled by 256,
// so 0 gives -32768, 64 gives -16384, 128 gives 0 and 255 gives (255-128)*256 = 32512. 16-bit
// samples pass through untouched, including both extremes. The last lambda makes each row's name
// the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    formats, wav_decoding,
    testing::Values(
        wav_case{"stereo_16_bit", 2, 44100, 16, {0, 16384, -32768, 32767, -1, 1},
                 false, {0, 16384, -32768, 32767, -1, 1}},
        wav_case{"mono_16_bit", 1, 22050, 16, {-16384, 8192, 0}, false, {-16384, 8192, 0}},
        wav_case{"mono_8_bit", 1, 11025, 8, {0, 64, 128, 255}, false, {-32768, -16384, 0, 32512}},
        wav_case{"stereo_16_bit_with_a_list_chunk", 2, 96000, 16, {8192, -8192, 16384, -16384},
                 true, {8192, -8192, 16384, -16384}}),
    [](const testing::TestParamInfo<wav_case>& info) { return std::string(info.param.name); });

// Root mean square of one channel, with full scale taken as 1.0. Frames are the sample count
// divided by channels, and sample f of channel c sits at f*channels + c. For example, frame 2 of
// channel 1 in stereo is index 5.
double rms(const pcm& sound, int channel) {
    double sum = 0;
    std::size_t frames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const double v =
            sound.samples[f * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(channel)] / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

struct ogg_case {
    int channels;
    int rate;
    int frames;
};

class ogg_decoding : public testing::TestWithParam<ogg_case> {};

// The tone is on the first channel only, so samples put in the wrong
// channel show up as sound where there should be none.
TEST_P(ogg_decoding, gives_every_frame_in_its_channel) {
    const ogg_case& c = GetParam();
    const pcm decoded = platform::decode_ogg(ogg_file(c.channels, c.rate, c.frames));
    EXPECT_EQ(decoded.channels, c.channels);
    EXPECT_EQ(decoded.rate, c.rate);
    // ASSERT rather than EXPECT, so rms never indexes a buffer of the wrong length. For example, 3
    // channels of 12000 frames must give exactly 36000 samples, with no frame dropped or padded at
    // the end.
    ASSERT_EQ(decoded.samples.size(), static_cast<std::size_t>(c.frames) * c.channels);
    // 0.5/√2 ≈ 0.354 is the RMS of a sine of peak 0.5. The 0.03 margin leaves room for Vorbis
    // being a lossy format.
    EXPECT_NEAR(rms(decoded, 0), 0.5 / std::sqrt(2.0), 0.03);
    for (int channel = 1; channel < c.channels; ++channel)
        EXPECT_LT(rms(decoded, channel), 0.01) << "channel " << channel;
}

// Covers mono, stereo and a three-channel layout. The 5001-frame row checks that a frame count
// that is not round still comes out exact.
INSTANTIATE_TEST_SUITE_P(layouts, ogg_decoding,
                         testing::Values(ogg_case{2, 44100, 44100}, ogg_case{1, 22050, 5001},
                                         ogg_case{3, 48000, 12000}));

using file = std::vector<std::uint8_t>;

// Each row holds a name, a factory that builds the bad bytes afresh for every run, and the decoder
// that must refuse them.
struct damaged_case {
    const char* name;
    std::function<file()> make;
    pcm (*decoder)(bytes);
};

// Takes the file by value, so the caller's copy is left whole. keep must not exceed the current
// size.
file cut(file f, std::size_t keep) {
    f.resize(keep);
    return f;
}

// Writes the value little-endian, as RIFF fields are stored: 0x12345678 becomes the bytes 78 56 34
// 12 at at..at+3.
file with_u32(file f, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        f[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return f;
}

file with_u16(file f, std::size_t at, std::uint16_t value) {
    f[at] = static_cast<std::uint8_t>(value);
    f[at + 1] = static_cast<std::uint8_t>(value >> 8);
    return f;
}

// 400 samples of 1000 across 2 channels make 200 frames, or 800 bytes of 16-bit data. The offsets
// below assume this file.
file tone_wav() { return wav_file(2, 44100, 16, std::vector<int>(400, 1000)); }
// 20000 stereo frames. The absurd-length test below relies on this count.
file tone_ogg() { return ogg_file(2, 44100, 20000); }

// Offsets in wav_file's layout without a list chunk.
constexpr std::size_t fmt_id_at = 12, fmt_size_at = 16, format_tag_at = 20, channels_at = 22, block_at = 32,
                      bits_at = 34, data_size_at = 40;

// WAV cases cover truncation, a wrong signature, sizes far beyond the file, zero channels, an
// unsupported width, a format tag and a block size that disagree with the rest of the header, and
// a renamed format chunk. Ogg cases cover empty input, a capture pattern followed by filler,
// truncation, a missing final page, and one byte inverted mid-stream.
const damaged_case damaged_cases[] = {
    {"wav_empty", [] { return file{}; }, platform::decode_wav},
    {"wav_header_cut_short", [] { return cut(tone_wav(), 20); }, platform::decode_wav},
    {"wav_data_cut_short", [] { auto f = tone_wav(); return cut(f, f.size() - 6); }, platform::decode_wav},
    {"wav_bad_magic", [] { auto f = tone_wav(); f[0] = 'J'; return f; }, platform::decode_wav},
    {"wav_absurd_data_size", [] { return with_u32(tone_wav(), data_size_at, 0xfffffff0u); }, platform::decode_wav},
    {"wav_absurd_format_size", [] { return with_u32(tone_wav(), fmt_size_at, 0x7ffffff0u); }, platform::decode_wav},
    {"wav_no_channels", [] { return with_u16(tone_wav(), channels_at, 0); }, platform::decode_wav},
    {"wav_32_bit_samples", [] { return with_u16(tone_wav(), bits_at, 32); }, platform::decode_wav},
    {"wav_compressed", [] { return with_u16(tone_wav(), format_tag_at, 2); }, platform::decode_wav},
    {"wav_block_size_off", [] { return with_u16(tone_wav(), block_at, 3); }, platform::decode_wav},
    {"wav_no_format_chunk", [] { auto f = tone_wav(); f[fmt_id_at] = 'x'; return f; }, platform::decode_wav},
    {"ogg_empty", [] { return file{}; }, platform::decode_ogg},
    {"ogg_garbage_page", [] { file f{'O', 'g', 'g', 'S'}; f.resize(300, 0x5a); return f; }, platform::decode_ogg},
    {"ogg_cut_in_half", [] { auto f = tone_ogg(); return cut(f, f.size() / 2); }, platform::decode_ogg},
    {"ogg_last_page_missing", [] { return without_last_page(tone_ogg()); }, platform::decode_ogg},
    {"ogg_audio_page_damaged", [] { auto f = tone_ogg(); f[f.size() / 2] ^= 0xff; return f; }, platform::decode_ogg},
};

class damaged_file : public testing::TestWithParam<damaged_case> {};

// The same bytes must throw platform::failure twice: once from their own decoder, and once through
// mixer::load, which receives no hint of the format. The mixer is opened before the load is tried.
TEST_P(damaged_file, is_refused_by_its_decoder_and_by_the_loader) {
    const file f = GetParam().make();
    EXPECT_THROW(GetParam().decoder(f), platform::failure);
    const audio_driver driver("dummy");
    platform::mixer audio(platform::mixer::output::held);
    audio.open();
    EXPECT_THROW(audio.load(f, false), platform::failure);
}

INSTANTIATE_TEST_SUITE_P(cases, damaged_file, testing::ValuesIn(damaged_cases),
                         [](const testing::TestParamInfo<damaged_case>& info) { return std::string(info.param.name); });

// A valid file of the other format must be refused, not decoded as noise.
TEST(sound_decoders, refuse_each_others_files) {
    EXPECT_THROW(platform::decode_ogg(tone_wav()), platform::failure);
    EXPECT_THROW(platform::decode_wav(tone_ogg()), platform::failure);
}

// A claim the audio does not back is not taken at its word: no room is
// made for it, and only the frames the stream holds come out.
TEST(ogg_decoding, of_a_stream_claiming_an_absurd_length_gives_the_audio_it_holds) {
    // The last granule is set to 2^62, far more frames than the 20000 encoded. Dividing by 2
    // because the tone is stereo, the result must hold at least the 20000 real frames and at most
    // 2048 more.
    const pcm decoded = platform::decode_ogg(with_last_granule(tone_ogg(), std::uint64_t{1} << 62));
    const std::size_t frames = decoded.samples.size() / 2;
    EXPECT_GE(frames, 20000u);
    EXPECT_LE(frames, 20000u + 2048u);
}

// Only the 12 leading bytes of a PNG are given. They match neither sound format, so the loader
// must fail rather than guess.
TEST(sound_loader, refuses_a_file_that_is_neither_wav_nor_ogg) {
    const audio_driver driver("dummy");
    platform::mixer audio(platform::mixer::output::held);
    audio.open();
    const file png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};
    EXPECT_THROW(audio.load(png, false), platform::failure);
}

// Loading gives the pages of a built-in file back to the system; they come
// back unchanged when read again. Sound data in the loader's own memory is
// never touched.
TEST(sound_loader, leaves_every_file_it_loaded_as_it_was) {
    const audio_driver driver("dummy");
    platform::mixer audio(platform::mixer::output::held);
    audio.open();
    for (const platform::embedded_file& f : platform::embedded_files()) {
        // Only entries under sonidos/ are sounds.
        if (!f.name.starts_with("sonidos/")) continue;
        // The copy is taken before loading, so the built-in bytes can be compared afterwards.
        const std::vector<std::uint8_t> before(f.bytes.begin(), f.bytes.end());
        const auto first = audio.load(f.bytes, false);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), f.bytes.begin(), f.bytes.end())) << f.name;
        // Reading the bytes a second time must decode to the same samples as the first load.
        EXPECT_EQ(audio.load(f.bytes, false)->samples(), first->samples()) << f.name;
    }
    // The tone lives in ordinary vector memory, not in a built-in file. Loading it and calling
    // release_built_in on it must leave every byte as it was.
    const file tone = tone_wav();
    const file copy = tone;
    audio.load(tone, false);
    platform::release_built_in(tone);
    EXPECT_EQ(tone, copy);
}

}  // namespace
