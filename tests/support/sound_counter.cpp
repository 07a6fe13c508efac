#include "support/sound_counter.h"

#include <vector>

#include "platform/audio.h"

// Silence, so its length plays no part.
sound_counter::sound_counter(sound_ref& slot)
    : slot_(slot), original_(slot), stand_in_(std::make_shared<platform::sound>(std::vector<std::int16_t>(256, 0.0f), true)) {
    slot_ = stand_in_;
}

sound_counter::~sound_counter() { slot_ = original_; }
