#pragma once
// The platform as the headless tests start it: SDL's dummy video and audio
// drivers and no frame pacing. Each test adds what it needs.
#include "platform/system.h"

inline platform::settings headless_settings() {
    platform::settings s;
    s.video_driver = "dummy";
    s.audio_driver = "dummy";
    s.pace_frames = false;
    return s;
}
