// The 22 built-in sound effects: each file's WAV layout, format and length
// as the game's sound table wants them, their loudness, what of the engine
// and the verdicts is left on small speakers, and that the game's own
// decoder reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/embedded.h"
#include "sounds/synth.h"

namespace {

struct expected_sound {
    const char* name;
    int channels;
    int rate;
    double seconds;
};

const expected_sound sound_table[] = {
    {"sonidos/_gato.wav", 2, 44100, 1.01},        {"sonidos/_perro.wav", 2, 44100, 0.61},
    {"sonidos/_cerdo.wav", 2, 44100, 0.56},       {"sonidos/_pedo_corto.wav", 2, 11025, 0.31},
    {"sonidos/_pedo_normal.wav", 2, 44100, 0.77}, {"sonidos/_pedo_largo.wav", 2, 44100, 1.81},
    {"sonidos/_motor.wav", 2, 44100, 1.89},       {"sonidos/_derrape.wav", 1, 96000, 1.01},
    {"sonidos/_choque.wav", 2, 44100, 1.09},      {"sonidos/_laser.wav", 2, 44100, 0.38},
    {"sonidos/_explosion.wav", 2, 44100, 1.06},   {"sonidos/_espada.wav", 2, 22050, 0.19},
    {"sonidos/_grito.wav", 2, 22050, 1.08},       {"sonidos/_golpe.wav", 2, 22050, 0.30},
    {"sonidos/_golpe2.wav", 2, 11025, 0.22},      {"sonidos/_salto.wav", 2, 44100, 0.34},
    {"sonidos/_moneda.wav", 2, 44100, 1.17},      {"sonidos/_arana.wav", 2, 44100, 0.66},
    {"sonidos/_pompa.wav", 2, 44100, 0.59},       {"sonidos/_interruptor.wav", 2, 22050, 0.13},
    {"sonidos/_ok.wav", 2, 44100, 0.58},          {"sonidos/_mal.wav", 2, 44100, 0.63},
};

void PrintTo(const expected_sound& s, std::ostream* out) {
    *out << s.name;
}

const char* const looping_sound = "sonidos/_motor.wav";

// -1 dBFS of a 16-bit sample.
const int loudest_sample = static_cast<int>(std::pow(10.0, -1.0 / 20.0) * 32768.0);

std::uint32_t u32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::uint16_t u16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

struct chunk {
    std::string id;
    std::size_t body;  // offset of the chunk's body in the file
    std::uint32_t size;
};

// A plain walk over the RIFF chunks, separate from the game's decoder, so
// that the layout itself is checked.
struct riff_file {
    std::uint32_t riff_size = 0;
    std::string form;
    std::vector<chunk> chunks;
    bool walked_to_end = false;
};

riff_file walk(platform::bytes file) {
    riff_file riff;
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0) return riff;
    riff.riff_size = u32(&file[4]);
    riff.form.assign(reinterpret_cast<const char*>(&file[8]), 4);
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = u32(&file[at + 4]);
        if (at + 8 + size > file.size()) return riff;
        riff.chunks.push_back({std::string(reinterpret_cast<const char*>(&file[at]), 4), at + 8, size});
        at += 8 + size + (size & 1);
    }
    riff.walked_to_end = at == file.size();
    return riff;
}

std::map<std::string, platform::bytes> wav_files() {
    std::map<std::string, platform::bytes> files;
    for (const platform::embedded_file& f : platform::embedded_files())
        if (f.name.ends_with(".wav")) files[f.name] = f.bytes;
    return files;
}

// The sample frames of one channel, as 16-bit values.
std::vector<int> channel_samples(platform::bytes file, const chunk& data, int channels, int channel) {
    std::vector<int> samples;
    for (std::size_t at = data.body + 2 * channel; at + 2 <= data.body + data.size; at += 2 * channels)
        samples.push_back(static_cast<std::int16_t>(u16(&file[at])));
    return samples;
}

TEST(SoundCatalogue, HoldsExactlyTheTwentyTwoEffects) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : wav_files()) names.push_back(name);
    std::vector<std::string> expected;
    for (const expected_sound& s : sound_table) expected.push_back(s.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

class SoundFile : public ::testing::TestWithParam<expected_sound> {
protected:
    void SetUp() override {
        const auto files = wav_files();
        const auto found = files.find(GetParam().name);
        ASSERT_NE(found, files.end()) << GetParam().name << " is not built in";
        file = found->second;
        riff = walk(file);
        ASSERT_TRUE(riff.walked_to_end) << "chunks do not fill the file exactly";
        ASSERT_GE(riff.chunks.size(), 2u);
    }
    const chunk& data() const { return riff.chunks.back(); }

    platform::bytes file;
    riff_file riff;
};

TEST_P(SoundFile, IsAWholeRiffWaveWithFormatFirstAndDataLast) {
    EXPECT_EQ(riff.form, "WAVE");
    EXPECT_EQ(std::size_t{riff.riff_size} + 8, file.size());
    EXPECT_EQ(riff.chunks.front().id, "fmt ");
    EXPECT_EQ(riff.chunks.back().id, "data");
    std::vector<std::string> middle;
    for (std::size_t i = 1; i + 1 < riff.chunks.size(); ++i) middle.push_back(riff.chunks[i].id);
    if (std::string(GetParam().name) == "sonidos/_pompa.wav") {
        ASSERT_EQ(middle, std::vector<std::string>{"LIST"});
        const chunk& list = riff.chunks[1];
        ASSERT_GE(list.size, 4u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[list.body]), 4), "INFO");
    } else {
        EXPECT_TRUE(middle.empty());
    }
}

TEST_P(SoundFile, Is16BitPcmWithTheTablesChannelsRateAndLength) {
    const expected_sound& want = GetParam();
    const chunk& format = riff.chunks.front();
    ASSERT_GE(format.size, 16u);
    const std::uint8_t* f = &file[format.body];
    EXPECT_EQ(u16(f), 1) << "format tag";
    EXPECT_EQ(u16(f + 2), want.channels);
    EXPECT_EQ(u32(f + 4), static_cast<std::uint32_t>(want.rate));
    EXPECT_EQ(u32(f + 8), static_cast<std::uint32_t>(want.rate * want.channels * 2)) << "bytes a second";
    EXPECT_EQ(u16(f + 12), want.channels * 2) << "block size";
    EXPECT_EQ(u16(f + 14), 16) << "bits a sample";
    ASSERT_EQ(data().size % (want.channels * 2), 0u);
    const double seconds = static_cast<double>(data().size / (want.channels * 2)) / want.rate;
    EXPECT_NEAR(seconds, want.seconds, 0.01);
}

TEST_P(SoundFile, PeaksAtOrBelowMinusOneDecibel) {
    const int channels = GetParam().channels;
    int peak = 0;
    for (int c = 0; c < channels; ++c)
        for (int s : channel_samples(file, data(), channels, c)) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, loudest_sample);
    EXPECT_GT(peak, loudest_sample / 16) << "far too quiet to be heard beside the others";
}

// A sound played once must start and end at rest, or it clicks.
TEST_P(SoundFile, StartsAndEndsWithoutAClick) {
    if (std::string(GetParam().name) == looping_sound) GTEST_SKIP() << "looped; checked by its own test";
    const int channels = GetParam().channels;
    for (int c = 0; c < channels; ++c) {
        const std::vector<int> s = channel_samples(file, data(), channels, c);
        ASSERT_FALSE(s.empty());
        EXPECT_LE(std::abs(s.front()), 64) << "channel " << c << " first sample";
        EXPECT_LE(std::abs(s.back()), 64) << "channel " << c << " last sample";
    }
}

TEST_P(SoundFile, DecodesWithTheGamesDecoder) {
    const expected_sound& want = GetParam();
    const platform::pcm sound = platform::decode_wav(file);
    EXPECT_EQ(sound.channels, want.channels);
    EXPECT_EQ(sound.rate, want.rate);
    ASSERT_EQ(sound.samples.size(), data().size / 2);
    for (std::size_t i = 0; i < sound.samples.size(); i += 997)
        EXPECT_EQ(sound.samples[i], static_cast<std::int16_t>(u16(&file[data().body + 2 * i]))) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundFile, ::testing::ValuesIn(sound_table),
                         [](const ::testing::TestParamInfo<expected_sound>& info) {
                             std::string name = info.param.name;
                             name = name.substr(name.find('_') + 1);
                             return name.substr(0, name.find('.'));
                         });

// The engine is looped while the car drives: the jump from its last sample
// frame back to its first must be no bigger than a typical step inside it.
TEST(MotorLoop, JoinsItsEndToItsStartWithoutAClick) {
    const platform::bytes file = wav_files().at(looping_sound);
    const riff_file riff = walk(file);
    ASSERT_TRUE(riff.walked_to_end);
    for (int c = 0; c < 2; ++c) {
        const std::vector<int> s = channel_samples(file, riff.chunks.back(), 2, c);
        ASSERT_GT(s.size(), 2u);
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        const int typical = steps[steps.size() / 2];
        EXPECT_LE(std::abs(s.front() - s.back()), typical) << "channel " << c;
    }
}

// Laptop and phone speakers give out below about 300 Hz. What is left of a
// sound there: its samples after a fourth-order Butterworth high-pass at
// 300 Hz, as power averaged over the channels.
std::vector<double> above_300_hz_power(const platform::pcm& sound) {
    const std::size_t frames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < sound.channels; ++c) {
        synth::biquad first, second;  // the two sections of the Butterworth
        first.set_highpass(300.0, 0.5412, sound.rate);
        second.set_highpass(300.0, 1.3066, sound.rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = second.process(first.process(sound.samples[i * sound.channels + c]));
            power[i] += x * x / sound.channels;
        }
    }
    return power;
}

// An effect's loudness is its loudest 400 ms, the span over which the ear
// adds a sound up; a music track's is its mean over the whole track.
enum class span { loudest_400_ms, whole };

double level_db(const std::vector<double>& power, int rate, span over) {
    const std::size_t window =
        over == span::whole ? power.size() : std::min(power.size(), static_cast<std::size_t>(0.4 * rate));
    std::vector<double> sum(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) sum[i + 1] = sum[i] + power[i];
    double loudest = 0.0;
    for (std::size_t end = window; end <= power.size(); ++end)
        loudest = std::max(loudest, sum[end] - sum[end - window]);
    return 10.0 * std::log10(loudest / static_cast<double>(window) + 1e-20);
}

struct heard {
    const char* name;
    double volume;  // the channel volume the game plays it at
    span over;
};

const heard won{"sonidos/_ok.wav", 1.0, span::loudest_400_ms};
const heard lost{"sonidos/_mal.wav", 1.0, span::loudest_400_ms};
const heard engine{"sonidos/_motor.wav", 1.0, span::loudest_400_ms};
const heard play_music{"sonidos/juego.ogg", 0.75, span::whole};

double decode_small_speaker_db(const heard& sound) {
    for (const platform::embedded_file& f : platform::embedded_files()) {
        if (f.name != sound.name) continue;
        const platform::pcm pcm =
            f.name.ends_with(".ogg") ? platform::decode_ogg(f.bytes) : platform::decode_wav(f.bytes);
        return level_db(above_300_hz_power(pcm), pcm.rate, sound.over) + 20.0 * std::log10(sound.volume);
    }
    ADD_FAILURE() << sound.name << " is not built in";
    return 0.0;
}

// Measured once each: the music is slow to decode.
double small_speaker_db(const heard& sound) {
    static std::map<std::string, double> measured;
    const auto [at, fresh] = measured.try_emplace(sound.name);
    if (fresh) at->second = decode_small_speaker_db(sound);
    return at->second;
}

// On small speakers the engine must not sink under the play music, and
// losing must not sound weaker than winning.
TEST(SmallSpeakers, KeepTheEngineAndTheVerdictsLevelAndAboveThePlayMusic) {
    const double any = std::numeric_limits<double>::infinity();
    const struct {
        heard sound;
        heard against;
        double lowest_db, highest_db;
    } rules[] = {
        {engine, won, -3.0, 3.0},
        {lost, won, -3.0, 3.0},
        {engine, play_music, 3.0, any},
        {lost, play_music, 3.0, any},
        {won, play_music, 3.0, any},
    };
    for (const auto& rule : rules) {
        const double sound = small_speaker_db(rule.sound), against = small_speaker_db(rule.against);
        const double difference = sound - against;
        std::ostringstream levels;
        levels << std::fixed << std::setprecision(1) << rule.sound.name << " at " << sound << " dB against "
               << rule.against.name << " at " << against << " dB";
        EXPECT_GE(difference, rule.lowest_db) << levels.str();
        EXPECT_LE(difference, rule.highest_db) << levels.str();
    }
}

}  // namespace
