// CPU cost of one frame of each screen and of play, headless (SDL's dummy
// video driver and software renderer), with the median and the 99th
// percentile of the single frames as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "shell/globals.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

using steady = std::chrono::steady_clock;

void report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// Times single frames of one screen; keep_there puts the game back on that
// screen (and sets up the input) before each frame.
void time_frames(benchmark::State& state, const std::function<void(headless_game&)>& reach,
                 const std::function<void(headless_game&)>& keep_there) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    headless_game game;
    reach(game);
    std::vector<double> micros;
    for (auto _ : state) {
        keep_there(game);
        const auto start = steady::now();
        game.step();
        micros.push_back(std::chrono::duration<double, std::micro>(steady::now() - start).count());
    }
    report(state, micros);
}

void intro_frame(benchmark::State& state) {
    // Past the second caption's start, all three pictures are drawn.
    time_frames(state, [](headless_game& g) { g.step(500); }, [](headless_game&) { _contador = 600; });
}

void menu_frame(benchmark::State& state) {
    time_frames(state, [](headless_game& g) { g.to_menu(); }, [](headless_game&) {});
}

void instructions_frame(benchmark::State& state) {
    time_frames(state, [](headless_game& g) { g.to_instructions(); }, [](headless_game&) { _contador = 100; });
}

// Plays microgames through the tests' player, won and lost in turn, timing
// every frame of the session: those that replace a microgame count too.
void time_play(benchmark::State& state, int pinned_kind) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    headless_game game;
    game.pin_kind(pinned_kind);
    game.to_play();
    std::vector<double> micros;
    game.time_frames(&micros);
    int index = 0;
    for (auto _ : state) play_microgame(game, index++);
    game.time_frames(nullptr);
    report(state, micros);
    state.counters["frames"] = double(micros.size());
}

// All ten kinds in their rotation; one iteration is one microgame.
void play_frame(benchmark::State& state) { time_play(state, 0); }

// One kind alone, its number in the rotation the argument.
void play_frame_of_kind(benchmark::State& state) { time_play(state, int(state.range(0))); }

void game_over_frame(benchmark::State& state) {
    time_frames(
        state,
        [](headless_game& g) {
            g.to_play();
            g.advance(40000);
            g.step();
            g.advance(40000);
            while (estadoJuego == pantalla::juego) {
                g.advance(1000);
                g.step();
            }
        },
        [](headless_game&) { _contador = 100; });
}

}  // namespace

BENCHMARK(intro_frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(menu_frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(instructions_frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(play_frame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(play_frame_of_kind)->Unit(benchmark::kMicrosecond)->DenseRange(1, 10)->Iterations(60);
BENCHMARK(game_over_frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
