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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    report({{"answer_to_open_ms", millis(answered, opened)}, {"answer_to_first_frame_ms", millis(answered, shown)}});
    shut_down();
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration runs the game's start-up and both yardsticks one after
// the other, so that a machine busy with other work weighs on all three
// alike, and medians keep the odd starved run out; over_yardstick_ms is
// how much later the game's first frame comes than the later of the
// twin's first present and the decoding alone.
void answer_to_first_frame(benchmark::State& state) {
    const std::string pause = std::to_string(state.range(0));
    const std::string rate = std::to_string(state.range(1));
    const std::string twin = beside_this_program("startup_twin");
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : state) {
        auto game = run_fresh({beside_this_program("startup_bench"), "--probe", pause, rate});
        const auto display = run_fresh({twin, "display", pause, rate, "0"});
        const auto decoding = run_fresh({twin, "decode"});
        runs["game_answer_to_open_ms"].push_back(game["answer_to_open_ms"]);
        runs["game_answer_to_first_frame_ms"].push_back(game["answer_to_first_frame_ms"]);
        runs["twin_answer_to_first_present_ms"].push_back(display.at("answer_to_first_present_ms"));
        runs["vorbisfile_decode_ms"].push_back(decoding.at("decode_ms"));
        runs["over_yardstick_ms"].push_back(game["answer_to_first_frame_ms"] -
                                            std::max(display.at("answer_to_first_present_ms"), decoding.at("decode_ms")));
    }
    for (const auto& [name, values] : runs) state.counters[name] = median(values);
}

}  // namespace

BENCHMARK(answer_to_first_frame)
    ->ArgNames({"pause_ms", "device_hz"})
    ->ArgsProduct({{0, 1500}, {44100, 48000}})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 4 && std::string(argv[1]) == "--probe") return probe(std::stoi(argv[2]), std::stoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
