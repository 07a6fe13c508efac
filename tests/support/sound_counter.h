#pragma once
// Stands in a silent looping sound for one of the game's sounds while it
// lives. A looping voice never ends and keeps its own reference to the
// sound, so the references beyond the slot's and this counter's count the
// starts, with no timing involved.
#include <vector>

#include "shell/globals.h"

class sound_counter {
public:
    explicit sound_counter(sound_ref& slot);
    ~sound_counter();
    sound_counter(const sound_counter&) = delete;
    sound_counter& operator=(const sound_counter&) = delete;

    long starts() const { return stand_in_.use_count() - 2; }

private:
    sound_ref& slot_;
    sound_ref original_;
    sound_ref stand_in_;
};

// Records, while it lives, every sound the game asks the mixer to start, in
// the order asked: the order of sounds started in one frame, which counts
// cannot tell.
class sound_log {
public:
    explicit sound_log(platform::mixer& audio) : audio_(audio) { audio_.record_starts(&started_); }
    ~sound_log() { audio_.record_starts(nullptr); }
    sound_log(const sound_log&) = delete;
    sound_log& operator=(const sound_log&) = delete;

    const std::vector<const platform::sound*>& started() const { return started_; }

private:
    platform::mixer& audio_;
    std::vector<const platform::sound*> started_;
};
