// What decoding the built-in files costs at start-up: every picture, every
// sound effect and every music track, each kind as one batch.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/embedded.h"
#include "platform/pixmap.h"

namespace {

// Keeps the bytes of each built-in file whose name ends with the extension and has at least one
// character before it, so a file named just ".png" is left out.
std::vector<platform::bytes> embedded_with(const std::string& extension) {
    std::vector<platform::bytes> found;
    for (const platform::embedded_file& f : platform::embedded_files())
        if (f.name.size() > extension.size() && f.name.ends_with(extension)) found.push_back(f.bytes);
    return found;
}

void decode_all(benchmark::State& state, const std::string& extension,
                const std::function<std::size_t(platform::bytes)>& decode) {
    // The files are gathered once, before the timed loop, so looking them up is not part of the
    // measured time.
    const std::vector<platform::bytes> files = embedded_with(extension);
    // With nothing to decode, the run is marked as skipped instead of timing an empty loop.
    if (files.empty()) {
        state.SkipWithError(("no " + extension + " file is built in").c_str());
        return;
    }
    std::size_t bytes = 0;
    std::size_t decoded = 0;
    for (auto _ : state)
        for (platform::bytes file : files) {
            // The byte total grows across all iterations, so SetBytesProcessed reports throughput:
            // 3 files of 10 KB over 100 iterations count as 3,000 KB.
            bytes += file.size();
            decoded += decode(file);
        }
    // The summed sizes give every decode result a use, so the compiler cannot drop the decode
    // calls.
    benchmark::DoNotOptimize(decoded);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["files"] = static_cast<double>(files.size());
}

void decode_pictures(benchmark::State& state) {
    decode_all(state, ".png", [](platform::bytes file) { return platform::decode_png(file).pixels().size(); });
}

void decode_sound_effects(benchmark::State& state) {
    decode_all(state, ".wav", [](platform::bytes file) { return platform::decode_wav(file).samples.size(); });
}

void decode_music(benchmark::State& state) {
    decode_all(state, ".ogg", [](platform::bytes file) { return platform::decode_ogg(file).samples.size(); });
}

}  // namespace

BENCHMARK(decode_pictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(decode_sound_effects)->Unit(benchmark::kMillisecond);
BENCHMARK(decode_music)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
