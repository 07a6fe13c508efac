#pragma once
// Decoded sounds and a mixer of our own on SDL's audio device. A channel
// handle carries a generation, so a stale one never touches a later sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/catalogue.h"

namespace platform {

class mixer;
struct mixer_state;
struct prefetch_queue;

// A whole sound in the mixer's format: 16-bit, 44100 Hz, stereo. Silent
// (no samples) when no audio device could be opened.
class sound {
public:
    sound(std::vector<std::int16_t> samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
    const std::vector<std::int16_t>& samples() const { return samples_; }
    bool loop() const { return loop_; }

private:
    std::vector<std::int16_t> samples_;  // interleaved left, right
    bool loop_;
};

class channel {
public:
    channel() = default;  // the empty channel: stopping it does nothing
    void stop();
    void set_volume(float volume);  // linear, 1.0 = full
    bool playing() const;

private:
    friend class mixer;
    channel(std::shared_ptr<mixer_state> state, int voice, std::uint64_t generation)
        : state_(std::move(state)), voice_(voice), generation_(generation) {}
    std::shared_ptr<mixer_state> state_;
    int voice_ = -1;
    std::uint64_t generation_ = 0;
};

// The one format in which sounds are kept and mixed, whatever the device's
// own: SDL converts the mixed stream as it plays, so no whole sound is ever
// resampled to suit a sound server.
struct audio_format {
    int rate = 44100;
    int channels = 2;
};

// Decoders; each throws platform::failure on data it cannot read.
struct pcm {
    int rate;
    int channels;
    std::vector<std::int16_t> samples;  // interleaved
};
pcm decode_wav(bytes wav);
pcm decode_ogg(bytes ogg);

class mixer {
public:
    // Whether the opened device pulls its audio from the voices. A held
    // device opens but stays paused, so that only mix() takes audio from
    // the voices: tests see exactly what is mixed, frame by frame, with no
    // clock involved.
    enum class output { running, held };

    explicit mixer(output mode = output::running);
    ~mixer();
    mixer(const mixer&) = delete;
    mixer& operator=(const mixer&) = delete;

    // Starts SDL's audio and opens its device; when none can be opened
    // every sound is silent and the game runs on. load() opens it if nobody
    // did before. Further calls do nothing.
    void open();
    // Whether SDL's audio has been started (a device may still have failed
    // to open).
    bool opened() const { return opened_; }
    bool silent() const;
    static constexpr audio_format format() { return {}; }

    // Starts decoding the WAV and Ogg Vorbis files among these on worker
    // threads, so that load() of the same data (same address and size)
    // later takes that result, waiting for it if need be, and converts it.
    // Each file is still decoded once; other files are left to load().
    // Opens no device and calls no SDL function, so it may run while the
    // display opens.
    void prefetch(const std::vector<bytes>& files);

    // Decodes a whole WAV or Ogg Vorbis file and converts it once, whole, to
    // the mixer's format. Throws platform::failure on bad data. A silent
    // mixer still decodes, so a broken file fails the same way with or
    // without a device, but keeps no samples.
    std::shared_ptr<sound> load(bytes data, bool loop);

    // Starts a sound at once on a new voice at full volume. A sound with
    // no samples (all of them, on a silent mixer) gives the empty channel.
    channel play(const std::shared_ptr<sound>& s);
    // For tests: every sound asked to start from now on, silent or not, is
    // added to log in the order asked; null stops the record.
    void record_starts(std::vector<const sound*>* log) { start_log_ = log; }

    // Number of voices playing now (for tests and benchmarks).
    int voices_playing() const;

    // Mixes stereo frames the way the audio callback does, for a held
    // device (tests).
    void mix(float* out, int frames);

private:
    std::shared_ptr<mixer_state> state_;  // the voices, shared with the channels
    std::vector<const sound*>* start_log_ = nullptr;
    std::unique_ptr<prefetch_queue> prefetched_;
    output mode_;
    bool opened_ = false;
    bool audio_started_ = false;  // this mixer started SDL's audio subsystem
    std::uint32_t device_ = 0;    // SDL's device id; 0 when silent
};

}  // namespace platform
