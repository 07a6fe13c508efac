// The start-up benchmarks' yardsticks, with no game and no assets of the
// game's own:
//   startup_twin display PAUSE RATE FRAMES
//     asks "Full screen?" (the real alert when PAUSE is negative, otherwise
//     an answer after PAUSE milliseconds), opens the game's 640x480 window,
//     renderer and back buffer, presents once, then opens the audio device
//     as the game does (at RATE through device_rate when it is not 0) and
//     presents FRAMES frames more;
//   startup_twin decode
//     libvorbisfile alone decoding the three built-in music tracks side by
//     side, each whole into memory.
// Each prints its measures for run_fresh.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "fresh_process.h"
#include "platform/embedded.h"
#include "support/device_rate.h"

namespace {

using steady = std::chrono::steady_clock;

double millis(steady::time_point from, steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A non-negative pause only sleeps, standing in for a player's answer. A negative one shows the
// real alert, and which button was pressed is ignored. Either way, the wait ends before the caller
// takes its answered time.
void ask(int pause) {
    if (pause >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        return;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, "Tombolix", "Full screen?", 2, buttons, nullptr};
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);
}

// length is in bytes, so the whole buffer is zeroed whatever the sample format.
void silence(void*, Uint8* stream, int length) { std::memset(stream, 0, std::size_t(length)); }

// Presenting needs the window as the render target. The back buffer is made the target again
// afterwards so that later clears land on it.
void present(SDL_Renderer* renderer, SDL_Texture* back_buffer) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, back_buffer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, back_buffer);
}

int display(int pause, int rate, int frames) {
    // "0" selects nearest-pixel scaling when the back buffer is stretched onto the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Audio is left out here and opened only after the first present, so
    // answer_to_first_present_ms does not include the audio device.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    ask(pause);
    const auto answered = steady::now();
    SDL_Window* window =
        SDL_CreateWindow("Tombolix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // When no accelerated renderer with vsync can be made, a software renderer is tried instead.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* back_buffer =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 480);
    // Any of the three missing ends the run with status 1, which run_fresh reports as a failure.
    if (!window || !renderer || !back_buffer) return 1;
    SDL_SetRenderTarget(renderer, back_buffer);
    SDL_RenderClear(renderer);
    present(renderer, back_buffer);
    const auto shown = steady::now();

    std::optional<device_rate> device;
    // The device_rate object lives until display returns, so it covers the audio device opened
    // below.
    if (rate != 0) device.emplace(rate);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = silence;
    // With allowed changes 0, SDL converts to the device's real format, so the callback always
    // gets 44100 Hz stereo float.
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // Unpausing starts the callback; answer_to_audio_ms covers the subsystem start, the device
    // opening and this call.
    if (audio != 0) SDL_PauseAudioDevice(audio, 0);
    const auto sounding = steady::now();

    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        // Events are drained each frame so the window stays serviced while frames are presented.
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderClear(renderer);
        present(renderer, back_buffer);
    }
    report({{"answer_to_first_present_ms", millis(answered, shown)},
            {"answer_to_audio_ms", millis(answered, sounding)},
            {"peak_mib", peak_mib()}});
    if (audio != 0) SDL_CloseAudioDevice(audio);
    SDL_DestroyTexture(back_buffer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The read and seek callbacks below keep at between 0 and data.size().
struct memory_file {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

std::size_t read_memory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* f = static_cast<memory_file*>(source);
    // Only whole elements are copied: with 10 bytes left, size 4 and count 5, it copies 2 elements
    // (8 bytes) and answers 2.
    const std::size_t n = size == 0 ? 0 : std::min(count, (f->data.size() - f->at) / size);
    std::memcpy(into, f->data.data() + f->at, n * size);
    f->at += n * size;
    return n;
}

int seek_memory(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<memory_file*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->at) : ogg_int64_t(f->data.size());
    // A target outside the data answers -1 and leaves the cursor where it was.
    if (base + offset < 0 || base + offset > ogg_int64_t(f->data.size())) return -1;
    f->at = std::size_t(base + offset);
    return 0;
}

long tell_memory(void* source) { return long(static_cast<memory_file*>(source)->at); }

std::vector<std::int16_t> decode_whole(std::span<const std::uint8_t> data) {
    memory_file source{data};
    OggVorbis_File file;
    std::vector<std::int16_t> samples;
    // No close callback is given, so ov_clear leaves the memory source alone; a stream that fails
    // to open yields an empty vector.
    if (ov_open_callbacks(&source, &file, nullptr, 0, {read_memory, seek_memory, nullptr, tell_memory}) != 0)
        return samples;
    // Room for every sample frame of the stream times its channel count, counted as 16-bit values.
    samples.resize(std::size_t(ov_pcm_total(&file, -1)) * std::size_t(ov_info(&file, -1)->channels));
    std::size_t done = 0;
    int link = 0;
    for (long n; done < samples.size() &&
                 (n = ov_read(&file, reinterpret_cast<char*>(samples.data() + done),
                              int(std::min<std::size_t>(8192, (samples.size() - done) * 2)), 0, 2, 1, &link)) > 0;)
        done += std::size_t(n) / 2;
    ov_clear(&file);
    return samples;
}

int decode() {
    std::vector<std::span<const std::uint8_t>> tracks;
    for (const platform::embedded_file& f : platform::embedded_files())
        if (f.name.ends_with(".ogg")) tracks.push_back(f.bytes);
    // The output slots are sized before any thread starts, so each worker writes only its own slot
    // and the vector never reallocates under them.
    std::vector<std::vector<std::int16_t>> decoded(tracks.size());
    // The timing spans starting every thread through joining the last one, so it measures the
    // slowest track in the parallel batch.
    const auto start = steady::now();
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        workers.emplace_back([&, i] { decoded[i] = decode_whole(tracks[i]); });
    for (std::thread& w : workers) w.join();
    const auto done = steady::now();
    double mib = 0;
    // Two bytes for each decoded 16-bit sample.
    for (const auto& d : decoded) mib += double(d.size() * 2) / (1024.0 * 1024.0);
    report({{"decode_ms", millis(start, done)}, {"tracks", double(tracks.size())}, {"decoded_mib", mib}});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // display needs exactly three numbers after the mode; anything else falls through to the usage
    // message and status 2.
    if (mode == "display" && argc == 5) return display(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]));
    if (mode == "decode") return decode();
    std::fprintf(stderr, "usage: startup_twin display PAUSE RATE FRAMES | startup_twin decode\n");
    return 2;
}
