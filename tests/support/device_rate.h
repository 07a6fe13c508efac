#pragma once
// An audio device that runs at another rate than the one the game asks
// for, as a sound server at 48 kHz does. SDL's dummy driver always runs at
// the rate it is asked for (SDL_AUDIO_FREQUENCY only fills in a rate of 0),
// so while one of these lives, every device opens at this rate. A caller
// that lets the rate change gets it; for one that does not, the caller's
// stream is converted to it on the audio thread through an SDL_AudioStream,
// the way SDL itself does for a device whose rate it may not change.
class device_rate {
public:
    explicit device_rate(int rate);
    ~device_rate();
    device_rate(const device_rate&) = delete;
    device_rate& operator=(const device_rate&) = delete;

    // The rate of the last device opened while this lives; 0 if none.
    int opened_at() const;
};
