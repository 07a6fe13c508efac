// Start-up as a player sees it, headless: from the answer to "Full
// screen?" to the display being open, and to the first intro frame
// presented; and the loading between those two. A player takes a moment to
// answer, and the music decodes meanwhile, so the answer comes after a
// pause (the argument, in milliseconds) as well as at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "shell/programa.h"

namespace {

using steady = std::chrono::steady_clock;

double millis(steady::time_point from, steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void answer_to_first_frame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto pause = std::chrono::milliseconds(state.range(0));
    double open = 0, first = 0, loading = 0;
    for (auto _ : state) {
        std::ostringstream out;
        steady::time_point answered;
        platform::settings s;
        s.video_driver = "dummy";
        s.audio_driver = "dummy";
        s.pace_frames = false;
        s.out = &out;
        s.answer = [&](const std::string&) {
            std::this_thread::sleep_for(pause);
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
        open += millis(answered, opened);
        first += millis(answered, shown);
        loading += millis(opened, shown);
        shut_down();
    }
    const auto n = double(state.iterations());
    state.counters["answer_to_open_ms"] = open / n;
    state.counters["answer_to_first_frame_ms"] = first / n;
    state.counters["open_to_first_frame_ms"] = loading / n;
}

}  // namespace

BENCHMARK(answer_to_first_frame)->Arg(0)->Arg(1500)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
