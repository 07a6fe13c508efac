#include "support/device_rate.h"

#include <SDL.h>
#include <dlfcn.h>

#include <map>
#include <mutex>
#include <vector>

namespace {

int forced_rate = 0;
int last_rate = 0;

// What runs between SDL's device and the caller's callback.
struct converter {
    SDL_AudioCallback callback;
    void* userdata;
    SDL_AudioStream* stream;
    std::vector<Uint8> piece;  // one of the caller's buffers
};

std::mutex converters_lock;
std::map<SDL_AudioDeviceID, converter*> converters;

void feed_device(void* data, Uint8* out, int length) {
    auto* c = static_cast<converter*>(data);
    while (SDL_AudioStreamAvailable(c->stream) < length) {
        c->callback(c->userdata, c->piece.data(), static_cast<int>(c->piece.size()));
        SDL_AudioStreamPut(c->stream, c->piece.data(), static_cast<int>(c->piece.size()));
    }
    SDL_AudioStreamGet(c->stream, out, length);
}

template <class function>
function* next_in_line(const char* name) {
    return reinterpret_cast<function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

device_rate::device_rate(int rate) {
    forced_rate = rate;
    last_rate = 0;
}

device_rate::~device_rate() { forced_rate = 0; }

int device_rate::opened_at() const { return last_rate; }

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
    static auto* const open = next_in_line<decltype(SDL_OpenAudioDevice)>("SDL_OpenAudioDevice");
    if (forced_rate == 0 || iscapture || !desired->callback)
        return open(device, iscapture, desired, obtained, allowed_changes);
    // A caller that lets the rate change gets the device's own.
    if (allowed_changes & SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) {
        SDL_AudioSpec own = *desired;
        own.freq = forced_rate;
        last_rate = forced_rate;
        return open(device, iscapture, &own, obtained, allowed_changes);
    }
    const int bytes = SDL_AUDIO_BITSIZE(desired->format) / 8 * desired->channels * desired->samples;
    auto* c = new converter{desired->callback, desired->userdata,
                            SDL_NewAudioStream(desired->format, desired->channels, desired->freq, desired->format,
                                               desired->channels, forced_rate),
                            std::vector<Uint8>(static_cast<std::size_t>(bytes))};
    SDL_AudioSpec at_rate = *desired;
    at_rate.freq = forced_rate;
    at_rate.callback = feed_device;
    at_rate.userdata = c;
    const SDL_AudioDeviceID id = c->stream ? open(device, iscapture, &at_rate, nullptr, 0) : 0;
    if (id == 0) {
        if (c->stream) SDL_FreeAudioStream(c->stream);
        delete c;
        return 0;
    }
    if (obtained) *obtained = *desired;
    last_rate = forced_rate;
    const std::lock_guard hold(converters_lock);
    converters[id] = c;
    return id;
}

extern "C" void SDL_CloseAudioDevice(SDL_AudioDeviceID id) {
    static auto* const close = next_in_line<decltype(SDL_CloseAudioDevice)>("SDL_CloseAudioDevice");
    close(id);
    converter* c = nullptr;
    {
        const std::lock_guard hold(converters_lock);
        if (const auto found = converters.find(id); found != converters.end()) {
            c = found->second;
            converters.erase(found);
        }
    }
    if (c) {
        SDL_FreeAudioStream(c->stream);
        delete c;
    }
}
