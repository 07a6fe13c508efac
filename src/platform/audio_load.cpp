// Loading sounds: decode, then convert once, whole, to the mixer's format.
// The files can be decoded ahead of time on a few worker threads; those
// call no SDL function, since SDL's hints (read by its converter) are not
// safe to read while the main thread opens the display. Converting, which
// only some sound effects need, is left to load().
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/embedded.h"
#include "platform/failure.h"

namespace platform {

namespace {

bool starts_with(bytes data, const char* magic) {
    return data.size() >= 4 && std::memcmp(data.data(), magic, 4) == 0;
}

pcm decode(bytes data) {
    if (starts_with(data, "RIFF"))
        return decode_wav(data);
    if (starts_with(data, "OggS"))
        return decode_ogg(data);
    throw failure("not a WAV or Ogg Vorbis file");
}

// SDL's resampler gives different samples when fed in pieces, so the
// whole sound is converted in one call. Only sound effects at other rates
// or in mono come here, and they are short; the music is already in the
// mixer's format.
std::vector<std::int16_t> convert(pcm in) {
    constexpr audio_format to = mixer::format();
    if (in.rate == to.rate && in.channels == to.channels)
        return std::move(in.samples);
    if (in.rate <= 0 || in.channels < 1 || in.channels > 8)
        throw failure("unsupported sound format");
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(in.channels), in.rate, AUDIO_S16SYS,
                          static_cast<Uint8>(to.channels), to.rate) < 0)
        throw failure(std::string("cannot convert sound: ") + SDL_GetError());
    // SDL counts the bytes in an int, its work space included. The work
    // space is left unfilled: only the pages SDL writes are ever touched.
    const std::size_t length = in.samples.size() * sizeof(std::int16_t);
    if (length > static_cast<std::size_t>(INT_MAX / cvt.len_mult))
        throw failure("sound too long to convert");
    const std::unique_ptr<Uint8[]> work(new Uint8[length * static_cast<std::size_t>(cvt.len_mult)]);
    std::memcpy(work.get(), in.samples.data(), length);
    cvt.buf = work.get();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0)
        throw failure(std::string("cannot convert sound: ") + SDL_GetError());
    const auto* converted = reinterpret_cast<const std::int16_t*>(work.get());
    return {converted, converted + static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t)};
}

bool same_file(bytes a, bytes b) { return a.data() == b.data() && a.size() == b.size(); }

void work_through(prefetch_queue& queue) {
    std::unique_lock hold(queue.lock);
    for (;;) {
        const auto next = std::find_if(queue.jobs.begin(), queue.jobs.end(),
                                       [](const prefetch_queue::job& j) { return !j.started; });
        if (queue.closing || next == queue.jobs.end()) {
            --queue.active;
            return;
        }
        next->started = true;
        hold.unlock();
        pcm decoded;
        std::exception_ptr error;
        try {
            decoded = decode(next->data);
        } catch (...) {
            error = std::current_exception();
        }
        release_built_in(next->data);
        hold.lock();
        next->decoded = std::move(decoded);
        next->error = error;
        next->done = true;
        queue.finished.notify_all();
    }
}

// The prefetched decoding of this file, waiting for the worker if it has
// it in hand. A file the worker has not begun is taken off its queue
// and left to the caller, which would otherwise wait for nothing.
std::optional<pcm> take(prefetch_queue& queue, bytes data) {
    std::unique_lock hold(queue.lock);
    const auto found = std::find_if(queue.jobs.begin(), queue.jobs.end(),
                                    [&](const prefetch_queue::job& j) { return same_file(j.data, data); });
    if (found == queue.jobs.end())
        return std::nullopt;
    if (!found->started) {
        queue.jobs.erase(found);
        return std::nullopt;
    }
    queue.finished.wait(hold, [&] { return found->done; });
    pcm decoded = std::move(found->decoded);
    const std::exception_ptr error = found->error;
    queue.jobs.erase(found);
    if (error)
        std::rethrow_exception(error);
    return decoded;
}

}  // namespace

void finish_prefetch(prefetch_queue& queue) {
    {
        const std::lock_guard hold(queue.lock);
        queue.closing = true;
    }
    for (std::thread& worker : queue.workers)
        worker.join();
    queue.workers.clear();
}

// The music tracks take most of the decoding time, so they go first: with
// a worker each they decode side by side, and a fourth worker, where there
// is one, takes the sound effects.
void mixer::prefetch(const std::vector<bytes>& files) {
    prefetch_queue& queue = *prefetched_;
    const int pool = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::unique_lock hold(queue.lock);
    for (const char* kind : {"OggS", "RIFF"}) {
        for (bytes file : files) {
            if (!starts_with(file, kind))
                continue;
            const bool queued = std::any_of(queue.jobs.begin(), queue.jobs.end(),
                                            [&](const prefetch_queue::job& j) { return same_file(j.data, file); });
            if (!queued)
                queue.jobs.emplace_back().data = file;
        }
    }
    if (queue.active == 0 && !queue.workers.empty()) {
        // Workers that found the queue empty have ended, or are about to.
        std::vector<std::thread> ended = std::move(queue.workers);
        queue.workers.clear();
        hold.unlock();
        for (std::thread& worker : ended)
            worker.join();
        hold.lock();
    }
    const auto waiting = std::count_if(queue.jobs.begin(), queue.jobs.end(),
                                       [](const prefetch_queue::job& j) { return !j.started; });
    const int wanted = int(std::min<std::ptrdiff_t>(pool, waiting)) - queue.active;
    for (int i = 0; i < wanted; ++i) {
        queue.workers.emplace_back(work_through, std::ref(queue));
        ++queue.active;
    }
}

std::shared_ptr<sound> mixer::load(bytes data, bool loop) {
    open();
    std::optional<pcm> decoded = take(*prefetched_, data);
    if (!decoded) {
        decoded = decode(data);
        release_built_in(data);
    }
    if (silent())
        return std::make_shared<sound>(std::vector<std::int16_t>{}, loop);
    return std::make_shared<sound>(convert(std::move(*decoded)), loop);
}

}  // namespace platform
