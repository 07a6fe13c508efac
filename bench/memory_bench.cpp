// Peak resident memory of a session: start-up, the intro, and a run of 200
// microgames of every kind played by the scripted player, headless.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>

#include "shell/globals.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void peak_memory_of_a_run(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    double after_start = 0;
    for (auto _ : state) {
        headless_game game;
        after_start = peak_mib();
        game.step(721);
        game.to_play();
        for (int i = 1; i <= 200; ++i) play_microgame(game, i);
    }
    state.counters["peak_after_start_up_mib"] = after_start;
    state.counters["peak_mib"] = peak_mib();
}

}  // namespace

BENCHMARK(peak_memory_of_a_run)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
