#pragma once
// The recording bot: plays the whole game as a player would, through the
// screens and the microgames, and decides each frame's input from what the
// game shows. It reads the game's state and never writes it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "recorder/hand.h"
#include "recorder/players.h"
#include "support/headless_game.h"

// How a run is left: Escape after so many microgames, Escape already on the
// instructions screen, or not at all, so that the clock runs out.
struct run_end {
    enum { clock, escape_in_play, escape_on_instructions } how = clock;
    int microgames = 0;
};

struct session_plan {
    std::string name;
    int number = 0;  // varies aims, ways, reactions and pauses between sessions
    int frames = 0;  // the length aimed at; then the session heads for its end
    std::vector<run_end> runs;  // one per run, the last one repeated
    // Where the session stops: the program quit by Escape on the menu,
    // the middle of play, or the game-over screen.
    enum { quit, in_play, game_over } end = quit;
};

class bot {
public:
    explicit bot(session_plan plan) : plan_(std::move(plan)) {}

    // The coming frame's input.
    frame_input next(const headless_game& game);
    bool done(const headless_game& game) const;
    // How the microgames went against what the bot meant.
    std::string aims() const;

private:
    void menu(const headless_game& game);
    void instructions();
    void play(const headless_game& game);
    void game_over(const headless_game& game);
    void new_microgame(int k, const headless_game& game);
    // Once the live microgame is decided, counts how its verdicts met the aim.
    void settle(const headless_game& game);
    // Clicks once the lock-out is over and the bot has looked a while.
    void click_when_ready(int x, int y);
    // How run number `run` (from 0) is left.
    const run_end& run_plan(int run) const;
    bool finishing(const headless_game& game) const { return game.frames() >= plan_.frames; }

    session_plan plan_;
    hand hand_;
    std::string screen_ = "intro";
    int screen_frames_ = 0;  // frames since this screen came
    int lingered_ = 0;       // frames since its lock-out ended
    int run_ = -1;
    int run_microgames_ = 0;
    int microgame_frames_ = 0;
    int seen_kind_ = 0;  // the rotation's next kind when last looked at
    std::array<int, 11> visits_{};
    std::unique_ptr<kind_player> player_;
    bool giving_up_ = false;
    aim goal_ = aim::win;
    bool settled_ = true;
    int bien_before_ = 0;  // lines written before the live microgame came
    int mal_before_ = 0;
    // Microgames decided by the bot's presses: [aim][outcome], the aim
    // win or lose, the outcome won, lost, or both (a press on two bubbles).
    std::array<std::array<int, 3>, 2> outcomes_{};
};
