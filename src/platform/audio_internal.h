#pragma once
// What the mixer's two halves share: the voice table that the audio
// callback reads, and the queue of files decoded ahead on a worker thread.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct voice {
    // Kept until the voice is reused, so the callback never frees a sound.
    std::shared_ptr<sound> source;
    std::size_t position = 0;  // next sample to mix
    float volume = 1.0f;
    std::uint64_t generation = 0;
    bool active = false;
};

// Shared by the mixer, its channels and the audio callback; the lock
// guards the voices.
struct mixer_state {
    std::mutex lock;
    std::vector<voice> voices;
    std::uint64_t generations = 0;

    // Sums the active voices into count interleaved samples, clamped to
    // [-1, 1]; voices that reach their end stop unless they loop.
    void mix(float* out, std::size_t count);
    // The active voice at index that still has this generation, if any.
    voice* find(int index, std::uint64_t generation);

private:
    static void add(voice& v, float* out, std::size_t count);
};

struct prefetch_queue {
    struct job {
        bytes data;
        bool started = false;
        bool done = false;
        pcm decoded;
        std::exception_ptr error;
    };

    std::mutex lock;
    std::condition_variable finished;
    std::list<job> jobs;  // a list, so a worker's job stays put while others go
    int active = 0;       // workers still taking jobs
    bool closing = false;
    std::vector<std::thread> workers;
};

// Lets the workers end after the files in hand and waits for them.
void finish_prefetch(prefetch_queue& queue);

}  // namespace platform
