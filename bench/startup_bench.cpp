// Start-up as a player meets it, each time in a new process: from the
// answer to "Full screen?" to the display being open and to the first
// intro frame presented. Beside it, the yardsticks of startup_twin: a bare
// SDL program opening the same window, renderer and audio device, and
// libvorbisfile alone decoding the three music tracks side by side.
//
// Arguments: the pause before the answer in milliseconds (a player takes a
// moment; nothing may start while the question waits, so it should not
// matter), and the audio device's rate (48000 stands for the usual desktop
// sound server; see support/device_rate.h).
//
// The drivers come from the environment, the dummy ones by default; under
// Xvfb run it with SDL_VIDEODRIVER=x11 for a real window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "fresh_process.h"
#include "shell/programa.h"
#include "support/device_rate.h"

namespace {

using steady = std::chrono::steady_clock;

double millis(steady::time_point from, steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The game's start-up, run by this program in a process of its own.
int probe(int pause, int rate) {
    std::optional<device_rate> device;
    if (rate != 0) device.emplace(rate);
    std::ostringstream out;
    steady::time_point answered;
    platform::settings s;
    s.pace_frames = false;
    s.out = &out;
    s.answer = [&](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        answered = steady::now();
        return 0;
    };
    platform::system host(s);
    prepare_catalogue(host);
    open_screen(host);
    const auto opened = steady::now();
    load_assets();
    begin_intro();
    run_frame();
    const auto shown = steady::now();
    report({{"answer_to_open_ms", millis(answered, opened)},
            {"answer_to_first_frame_ms", millis(answered, shown)},
            {"peak_after_first_frame_mib", peak_mib()}});
    shut_down();
    return 0;
}

// Runs the command once per iteration and averages what it reports.
void average(benchmark::State& state, const std::vector<std::string>& command) {
    std::map<std::string, double> sums;
    for (auto _ : state)
        for (const auto& [name, value] : run_fresh(command)) sums[name] += value;
    for (const auto& [name, sum] : sums) state.counters[name] = sum / double(state.iterations());
}

void game_answer_to_first_frame(benchmark::State& state) {
    average(state, {beside_this_program("startup_bench"), "--probe", std::to_string(state.range(0)),
                    std::to_string(state.range(1))});
}

void twin_answer_to_first_present(benchmark::State& state) {
    average(state, {beside_this_program("startup_twin"), "display", std::to_string(state.range(0)),
                    std::to_string(state.range(1)), "0"});
}

void vorbisfile_three_tracks_side_by_side(benchmark::State& state) {
    average(state, {beside_this_program("startup_twin"), "decode"});
}

}  // namespace

BENCHMARK(game_answer_to_first_frame)
    ->ArgNames({"pause_ms", "device_hz"})
    ->ArgsProduct({{0, 1500}, {44100, 48000}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(twin_answer_to_first_present)
    ->ArgNames({"pause_ms", "device_hz"})
    ->ArgsProduct({{0, 1500}, {44100, 48000}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(vorbisfile_three_tracks_side_by_side)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 4 && std::string(argv[1]) == "--probe") return probe(std::stoi(argv[2]), std::stoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
