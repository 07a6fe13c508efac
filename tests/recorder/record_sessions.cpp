// Records the committed sessions: the bot plays the real headless game, and
// every frame's input as fed goes into <name>.session, what the game did
// into <name>.expected. Each record is then read back and replayed in a
// fresh game, which must show the same; a summary goes to standard output.
//
//   record_sessions <directory>     (the `sessions` build target)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>

#include "recorder/bot.h"
#include "support/session.h"

namespace {

// The bot's stored inputs exactly as fed to the game, the log's lines, its verdict tally per kind
// and the bot's own account of its aims.
struct recording {
    std::vector<frame_input> frames;
    std::vector<std::string> lines;
    session_log::tally verdicts;
    std::string aims;
};

// Each turn the bot decides from the state the last frame left, the frame is played, and the log
// looks at the result, so the stored inputs and the log's lines line up frame by frame. The bot's
// done check runs before every frame, so the session stops on the state after the last frame
// played.
recording record(const session_plan& plan) {
    headless_game game;
    session_log log;
    bot player(plan);
    recording r;
    while (!player.done(game)) {
        const frame_input f = player.next(game);
        play_frame(game, f);
        r.frames.push_back(f);
        log.after_frame(game);
    }
    // Taken only once the loop is over, with the finished game, so the lines can close with its
    // end state.
    r.lines = log.lines(game);
    r.verdicts = log.verdicts();
    r.aims = player.aims();
    return r;
}

// One row per kind from 1 to numeroJuegos, with the name padded to 16 columns so the counts line
// up; index 0 of each kind holds the won count and index 1 the lost count.
std::string tally_table(const session_log::tally& verdicts) {
    std::ostringstream out;
    for (int k = 1; k <= tjuego::numeroJuegos; ++k)
        out << "#   " << kind_name(k) << std::string(16 - std::string(kind_name(k)).size(), ' ') << verdicts[k][0]
            << " won, " << verdicts[k][1] << " lost\n";
    return out.str();
}

// Every header line starts with '#', and the tally rows do too, so only the log's lines follow as
// data.
void write_expected(const std::filesystem::path& file, const std::string& name, const recording& r) {
    std::ofstream out(file, std::ios::binary);
    out << "# What replaying " << name << ".session from start-up shows, one line each:\n"
        << "#   <frame> screen <estadoJuego>   the screen changes in that frame\n"
        << "#   <frame> <line> <kind>          the game writes the line (BIEN or MAL), given by that kind\n"
        << "# and then the end state. Made by the `sessions` build target with the\n"
        << "# session; sessions_test replays it and compares.\n"
        << "#\n# Verdicts by kind:\n"
        << tally_table(r.verdicts);
    for (const std::string& line : r.lines) out << line << '\n';
}

// Starting from a 64-bit zero makes the whole sum run in std::uint64_t, since accumulate adds in
// the type of its initial value.
std::uint64_t game_ms(const std::vector<frame_input>& frames) {
    return std::accumulate(frames.begin(), frames.end(), std::uint64_t(0),
                           [](std::uint64_t sum, const frame_input& f) { return sum + f.ms; });
}

// The frames at which play ended, by Escape (to the menu) or by the clock.
std::string play_endings(const std::vector<std::string>& lines) {
    // Reports every screen change that follows a change to juego, as " <screen>@<frame>". For
    // example, "120 screen juego" then "900 screen menu" give " menu@900".
    std::string endings;
    bool playing = false;
    for (const std::string& line : lines) {
        const auto at = line.find(" screen ");
        if (at == std::string::npos) continue;
        // The screen name starts right after the 8 characters of " screen ".
        const std::string screen = line.substr(at + 8);
        if (playing) endings += " " + screen + "@" + line.substr(0, at);
        playing = screen == "juego";
    }
    return endings;
}

// Returns 1 when the record does not read back and replay to the same lines, and 0 otherwise; both
// files are written either way.
int record_one(const session_plan& plan, const std::filesystem::path& directory) {
    const recording r = record(plan);
    const auto session_file = directory / (plan.name + ".session");
    {
        std::ofstream out(session_file, std::ios::binary);
        write_session(out, r.frames);
    }
    write_expected(directory / (plan.name + ".expected"), plan.name, r);

    std::ifstream in(session_file, std::ios::binary);
    // Plays the file as read back in a fresh game, so anything lost in writing or reading shows up
    // as a different line.
    if (replay(read_session(in)) != r.lines) {
        std::cerr << plan.name << ": the written record does not play back as it was recorded\n";
        return 1;
    }
    // The seconds are whole, truncated by the integer division.
    std::cout << plan.name << ": " << r.frames.size() << " frames, " << game_ms(r.frames) / 1000 << " s of game clock, "
              << std::filesystem::file_size(session_file) << " bytes; play ended by" << play_endings(r.lines) << "\n  " << r.aims << "\n"
              << tally_table(r.verdicts);
    return 0;
}

// Each plan gives its name, the number that varies the bot's choices, the frame count aimed at,
// how its runs end (the last entry repeated for later runs) and where it stops.
std::vector<session_plan> plans() {
    using end = run_end;
    session_plan one{"quits_from_the_menu", 1, 10000, {{end::clock, 0}, {end::escape_in_play, 12}, {end::clock, 0}},
                     session_plan::quit};
    session_plan two{"ends_in_play", 2, 10800,
                     {{end::escape_on_instructions, 0}, {end::escape_in_play, 20}, {end::clock, 0}},
                     session_plan::in_play};
    session_plan three{"ends_on_game_over", 3, 10200, {{end::clock, 0}, {end::escape_in_play, 8}, {end::clock, 0}},
                       session_plan::game_over};
    return {one, two, three};
}

}  // namespace

// Exits with 2 on bad usage and 1 if any plan failed; every plan is recorded even after a failure.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_sessions <directory>\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    int failures = 0;
    for (const session_plan& plan : plans()) failures += record_one(plan, directory);
    return failures == 0 ? 0 : 1;
}
