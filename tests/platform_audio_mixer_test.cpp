// The mixer, checked through what it mixes: a held device (opened, never
// running) leaves every frame to mix(), so each test reads exactly the
// samples the player would hear, in order, with no clock involved.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio.h"
#include "platform/failure.h"
#include "support/audio_files.h"
#include "support/device_rate.h"

namespace {

using platform::channel;
using platform::mixer;
using platform::sound;

std::shared_ptr<sound> constant(std::int16_t value, int frames, bool loop = false) {
    return std::make_shared<sound>(std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2, value), loop);
}

class held_mixer : public testing::Test {
protected:
    held_mixer() : driver("dummy"), audio(mixer::output::held) {}

    void SetUp() override {
        audio.open();
        ASSERT_FALSE(audio.silent()) << "the dummy audio driver should open a device";
    }

    std::vector<float> mixed(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, -9.0f);
        audio.mix(out.data(), frames);
        return out;
    }

    audio_driver driver;
    mixer audio;
};

TEST_F(held_mixer, plays_every_start_side_by_side_summed) {
    const auto quiet = constant(256, 100);
    for (int i = 0; i < 40; ++i)
        audio.play(quiet);
    EXPECT_EQ(audio.voices_playing(), 40);
    for (float sample : mixed(10))
        EXPECT_EQ(sample, 40 * 256 / 32768.0f);
}

TEST_F(held_mixer, ends_a_sound_by_itself_and_frees_its_voice) {
    const channel once = audio.play(constant(8192, 10));
    const std::vector<float> first = mixed(16);
    for (int frame = 0; frame < 16; ++frame)
        EXPECT_EQ(first[static_cast<std::size_t>(frame) * 2], frame < 10 ? 0.25f : 0.0f) << "frame " << frame;
    EXPECT_FALSE(once.playing());
    EXPECT_EQ(audio.voices_playing(), 0);
}

// Each stale handle is tried against a new sound that took its voice.
TEST_F(held_mixer, stale_channels_leave_a_later_sound_alone) {
    channel ended = audio.play(constant(8192, 10));
    mixed(10);
    channel stopped = audio.play(constant(8192, 10));
    stopped.stop();
    const channel later = audio.play(constant(16384, 100, true));
    for (channel* stale : {&ended, &stopped}) {
        stale->stop();
        stale->set_volume(0.0f);
        EXPECT_FALSE(stale->playing());
    }
    EXPECT_TRUE(later.playing());
    EXPECT_EQ(audio.voices_playing(), 1);
    for (float sample : mixed(8))
        EXPECT_EQ(sample, 0.5f);
}

TEST_F(held_mixer, stopping_twice_or_stopping_nothing_is_harmless) {
    channel music = audio.play(constant(16384, 100, true));
    music.stop();
    music.stop();
    channel none;
    none.stop();
    none.set_volume(0.5f);
    EXPECT_FALSE(none.playing());
    EXPECT_EQ(audio.voices_playing(), 0);
    for (float sample : mixed(8))
        EXPECT_EQ(sample, 0.0f);
}

TEST_F(held_mixer, repeats_a_looping_sound_from_its_start_without_a_gap) {
    const std::vector<std::int16_t> ramp{3000, -3000, 6000, -6000, 9000, -9000};
    const channel looped = audio.play(std::make_shared<sound>(ramp, true));
    const std::vector<float> out = mixed(3 * 5 + 1);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], ramp[i % ramp.size()] / 32768.0f) << "sample " << i;
    EXPECT_TRUE(looped.playing());
}

TEST_F(held_mixer, scales_a_channel_by_its_volume_linearly) {
    for (float volume : {1.0f, 0.75f, 0.5f, 0.0f}) {
        channel c = audio.play(constant(26000, 100));
        c.set_volume(volume);
        for (float sample : mixed(4))
            EXPECT_FLOAT_EQ(sample, 26000 / 32768.0f * volume) << "volume " << volume;
        c.stop();
    }
}

TEST_F(held_mixer, clamps_the_sum_to_full_scale) {
    const auto wide = std::make_shared<sound>(std::vector<std::int16_t>{16384, -16384}, true);
    for (int i = 0; i < 3; ++i)
        audio.play(wide);
    const std::vector<float> out = mixed(2);
    EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

// Whatever the file's rate and channels, a sound is kept stereo at 44100
// Hz; 16-bit files at that rate are kept sample for sample.
struct layout_case {
    int channels;
    int rate;
    int bits;
};

class held_mixer_layouts : public held_mixer, public testing::WithParamInterface<layout_case> {};

TEST_P(held_mixer_layouts, converts_a_sound_once_to_stereo_at_44100_hz) {
    const layout_case c = GetParam();
    const int level = c.bits == 8 ? 128 + 8192 / 256 : 8192;
    const int stored_frames = c.rate / 10;
    const std::vector<int> stored(std::size_t(stored_frames * c.channels), level);
    const auto s = audio.load(wav_file(c.channels, c.rate, c.bits, stored), false);
    const std::size_t frames = s->samples().size() / 2;
    EXPECT_EQ(s->samples().size() % 2, 0u);
    EXPECT_NEAR(double(frames), stored_frames * 44100.0 / c.rate, 1.5);
    for (std::size_t f = 0; f < frames; ++f)
        ASSERT_EQ(s->samples()[2 * f], s->samples()[2 * f + 1]) << "frame " << f;
    if (c.rate == 44100 && c.channels == 2 && c.bits == 16)
        EXPECT_EQ(s->samples(), std::vector<std::int16_t>(8820, 8192));
    else
        EXPECT_NEAR(s->samples()[2 * (frames / 2)], 8192, 300);
}

INSTANTIATE_TEST_SUITE_P(files, held_mixer_layouts,
                         testing::Values(layout_case{2, 44100, 16}, layout_case{1, 22050, 16},
                                         layout_case{2, 11025, 16}, layout_case{1, 96000, 16},
                                         layout_case{2, 48000, 8}),
                         [](const testing::TestParamInfo<layout_case>& info) {
                             const layout_case& c = info.param;
                             return std::to_string(c.channels) + "_channels_" + std::to_string(c.rate) + "_hz_" +
                                    std::to_string(c.bits) + "_bit";
                         });

TEST_F(held_mixer, gives_prefetched_files_the_samples_of_a_plain_load) {
    const auto effect = wav_file(1, 22050, 16, std::vector<int>(3000, -4000));
    const auto music = ogg_file(2, 44100, 30000);
    audio.prefetch({effect, music});
    const auto ahead_music = audio.load(music, true);
    const auto ahead_effect = audio.load(effect, false);

    // The prefetched results are taken, so these loads decode anew.
    EXPECT_EQ(ahead_music->samples(), audio.load(music, true)->samples());
    EXPECT_EQ(ahead_effect->samples(), audio.load(effect, false)->samples());
    EXPECT_TRUE(ahead_music->loop());
    EXPECT_FALSE(ahead_effect->loop());
}

TEST_F(held_mixer, reports_a_broken_prefetched_file_when_it_is_loaded) {
    auto broken = ogg_file(2, 44100, 20000);
    broken.resize(broken.size() / 2);
    audio.prefetch({broken});
    EXPECT_THROW(audio.load(broken, false), platform::failure);
}

TEST(prefetching_mixer, ends_cleanly_with_files_never_loaded) {
    const auto music = ogg_file(2, 44100, 100000);
    const audio_driver driver("dummy");
    mixer audio(mixer::output::held);
    audio.open();
    audio.prefetch({music, music});
}

// An audio driver that does not exist stands for a machine without sound:
// the mixer goes silent and everything still works.
class no_audio_device : public testing::Test {
protected:
    no_audio_device() : driver("no-such-driver") { audio.open(); }

    audio_driver driver;
    mixer audio;
};

TEST_F(no_audio_device, loads_silent_sounds_and_plays_nothing) {
    ASSERT_TRUE(audio.silent());
    const auto s = audio.load(wav_file(2, 44100, 16, std::vector<int>(200, 1000)), true);
    EXPECT_TRUE(s->samples().empty());
    channel c = audio.play(s);
    c.set_volume(0.5f);
    EXPECT_FALSE(c.playing());
    c.stop();
    c.stop();
    EXPECT_EQ(audio.play(constant(16384, 10)).playing(), false);
    EXPECT_EQ(audio.voices_playing(), 0);
    std::vector<float> out(8, -9.0f);
    audio.mix(out.data(), 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST_F(no_audio_device, still_refuses_a_broken_file) {
    ASSERT_TRUE(audio.silent());
    auto broken = wav_file(2, 44100, 16, std::vector<int>(200, 1000));
    broken.resize(broken.size() - 10);
    EXPECT_THROW(audio.load(broken, false), platform::failure);
}

// The real callback takes audio from the voices while the game thread
// starts and stops them; nothing here waits for it.
TEST(running_mixer, starts_and_stops_sounds_while_the_device_plays) {
    const audio_driver driver("dummy");
    mixer audio;
    audio.open();
    ASSERT_FALSE(audio.silent());
    const auto beep = constant(3000, 441);
    std::vector<channel> started;
    for (int i = 0; i < 200; ++i) {
        started.push_back(audio.play(beep));
        if (i % 3 == 0)
            started.back().stop();
    }
    for (channel& c : started)
        c.stop();
    EXPECT_EQ(audio.voices_playing(), 0);
}

// SDL's disk driver writes what reaches the device to a file, as fast as
// it can; a device at another rate gets the mix converted by SDL, so a
// tone keeps its pitch and its length.
class recorded_device : public testing::Test {
protected:
    recorded_device() : driver("disk") {
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ~recorded_device() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::filesystem::remove(path);
    }

    std::uintmax_t recorded_bytes() {
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(path, unknown);
        return unknown ? 0 : size;
    }

    // The first channel of what the device got, at its own rate.
    std::vector<float> recorded() {
        std::ifstream in(path, std::ios::binary);
        std::vector<float> left;
        float frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
            left.push_back(frame[0]);
        return left;
    }

    const std::string path = testing::TempDir() + "recorded_device_" + std::to_string(getpid()) + ".raw";
    audio_driver driver;
};

TEST_F(recorded_device, at_48_khz_plays_a_tone_at_its_pitch_and_length) {
    constexpr int hertz = 441;
    std::vector<std::int16_t> tone;
    for (int f = 0; f < 44100; ++f) {
        const auto v = static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * hertz * f / 44100.0));
        tone.insert(tone.end(), {v, v});
    }
    {
        const device_rate rate(48000);
        mixer audio;
        audio.open();
        ASSERT_FALSE(audio.silent());
        ASSERT_EQ(rate.opened_at(), 48000);
        const channel c = audio.play(std::make_shared<sound>(tone, false));
        // The disk driver runs far faster than real time; the bound only
        // keeps a broken device from hanging the suite. The tone's tail is
        // still on its way through SDL's conversion when its voice ends, so
        // the device runs on to two seconds.
        const std::uintmax_t two_seconds = 2 * 48000 * 2 * sizeof(float);
        for (int i = 0; i < 20000 && (c.playing() || recorded_bytes() < two_seconds); ++i)
            SDL_Delay(1);
        ASSERT_FALSE(c.playing());
    }
    const std::vector<float> left = recorded();
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) > 0.01f) {
            if (first == 0) first = i;
            last = i;
        }
    }
    int rises = 0;
    for (std::size_t i = first + 1; i <= last; ++i)
        rises += left[i - 1] < 0.0f && left[i] >= 0.0f;
    EXPECT_NEAR(double(last - first), 48000.0, 48.0) << "one second at the device's rate";
    EXPECT_NEAR(rises, hertz, 2);
}

}  // namespace
