// The mixer: voices summed in float on SDL's audio callback, and the
// channels that stop them or change their volume.
#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/audio.h"
#include "platform/audio_internal.h"

namespace platform {

namespace {

void fill_device(void* state, Uint8* stream, int length) {
    static_cast<mixer_state*>(state)->mix(reinterpret_cast<float*>(stream),
                                          static_cast<std::size_t>(length) / sizeof(float));
}

}  // namespace

void mixer_state::add(voice& v, float* out, std::size_t count) {
    const std::vector<std::int16_t>& samples = v.source->samples();
    const float scale = v.volume / 32768.0f;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t run = std::min(count - done, samples.size() - v.position);
        for (std::size_t i = 0; i < run; ++i)
            out[done + i] += static_cast<float>(samples[v.position + i]) * scale;
        done += run;
        v.position += run;
        if (v.position == samples.size()) {
            if (!v.source->loop()) {
                v.active = false;
                return;
            }
            v.position = 0;
        }
    }
}

void mixer_state::mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    {
        const std::lock_guard hold(lock);
        for (voice& v : voices)
            if (v.active)
                add(v, out, count);
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

voice* mixer_state::find(int index, std::uint64_t generation) {
    if (index < 0 || static_cast<std::size_t>(index) >= voices.size())
        return nullptr;
    voice& v = voices[static_cast<std::size_t>(index)];
    return v.active && v.generation == generation ? &v : nullptr;
}

void channel::stop() {
    if (!state_)
        return;
    const std::lock_guard hold(state_->lock);
    if (voice* v = state_->find(voice_, generation_))
        v->active = false;
}

void channel::set_volume(float volume) {
    if (!state_)
        return;
    const std::lock_guard hold(state_->lock);
    if (voice* v = state_->find(voice_, generation_))
        v->volume = volume;
}

bool channel::playing() const {
    if (!state_)
        return false;
    const std::lock_guard hold(state_->lock);
    return state_->find(voice_, generation_) != nullptr;
}

mixer::mixer(output mode)
    : state_(std::make_shared<mixer_state>()), prefetched_(std::make_unique<prefetch_queue>()), mode_(mode) {}

mixer::~mixer() {
    // Closing the device stops the callback before the voices can go.
    finish_prefetch(*prefetched_);
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (audio_started_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Some drivers start a thread of their own as SDL's audio starts, so this
// waits until the first sound is loaded, after the display is open. The
// device is held to the mixer's format: where it runs at another rate, SDL
// converts the mixed stream on its own thread as it plays.
void mixer::open() {
    if (opened_)
        return;
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    audio_started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = format().rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(format().channels);
    wanted.samples = 1024;
    wanted.callback = fill_device;
    wanted.userdata = state_.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ != 0 && mode_ == output::running)
        SDL_PauseAudioDevice(device_, 0);
}

bool mixer::silent() const { return device_ == 0; }

channel mixer::play(const std::shared_ptr<sound>& s) {
    if (start_log_)
        start_log_->push_back(s.get());
    if (silent() || !s || s->samples().empty())
        return {};
    const std::lock_guard hold(state_->lock);
    std::vector<voice>& voices = state_->voices;
    auto free = std::find_if(voices.begin(), voices.end(), [](const voice& v) { return !v.active; });
    if (free == voices.end())
        free = voices.insert(voices.end(), voice{});
    *free = voice{s, 0, 1.0f, ++state_->generations, true};
    return channel(state_, static_cast<int>(free - voices.begin()), free->generation);
}

int mixer::voices_playing() const {
    const std::lock_guard hold(state_->lock);
    return static_cast<int>(
        std::count_if(state_->voices.begin(), state_->voices.end(), [](const voice& v) { return v.active; }));
}

void mixer::mix(float* out, int frames) {
    state_->mix(out, static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(format().channels));
}

}  // namespace platform
