// Peak resident memory of a session, each in a new process: start-up, the
// intro, and a run of 200 microgames of every kind played by the scripted
// player. Beside it, startup_twin's peak: a bare SDL program with the same
// window, renderer and audio device and no game.
//
// The argument is the audio device's rate (48000 stands for the usual
// desktop sound server; see support/device_rate.h). The drivers come from
// the environment, the dummy ones by default; under Xvfb run it with
// SDL_VIDEODRIVER=x11 for a real window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "fresh_process.h"
#include "shell/globals.h"
#include "support/device_rate.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

int session(int rate) {
    std::optional<device_rate> device;
    if (rate != 0) device.emplace(rate);
    headless_game game(0, platform::mixer::output::running, "");
    const double after_start = peak_mib();
    game.step(721);
    game.to_play();
    for (int i = 1; i <= 200; ++i) play_microgame(game, i);
    report({{"peak_after_start_up_mib", after_start}, {"peak_mib", peak_mib()}});
    return 0;
}

void report_once(benchmark::State& state, const std::vector<std::string>& command) {
    std::map<std::string, double> measures;
    for (auto _ : state) measures = run_fresh(command);
    for (const auto& [name, value] : measures) state.counters[name] = value;
}

void peak_memory_of_a_run(benchmark::State& state) {
    report_once(state, {beside_this_program("memory_bench"), "--session", std::to_string(state.range(0))});
}

// The twin presents two seconds' worth of frames, so that its renderer has
// settled as the game's has.
void twin_peak_memory(benchmark::State& state) {
    report_once(state, {beside_this_program("startup_twin"), "display", "0", std::to_string(state.range(0)), "120"});
}

}  // namespace

BENCHMARK(peak_memory_of_a_run)->ArgName("device_hz")->Arg(44100)->Arg(48000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(twin_peak_memory)->ArgName("device_hz")->Arg(44100)->Arg(48000)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 3 && std::string(argv[1]) == "--session") return session(std::stoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
