#pragma once
// Stands in a silent looping sound for one of the game's sounds while it
// lives. A looping voice never ends and keeps its own reference to the
// sound, so the references beyond the slot's and this counter's count the
// starts, with no timing involved.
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
