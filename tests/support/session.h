#pragma once
// A recorded session: the input of every frame kept as data, as a demo
// keeps it, and what the real game did with it. Played back from start-up
// through the headless game, a session must give the same lines on standard
// output in the same frames, the same screens and the same end state.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/headless_game.h"

// Everything that reaches the game between one frame and the next.
struct frame_input {
    std::uint32_t ms = 0;  // the clock moves on by this much
    int x = 0;             // the pointer, in screen pixels
    int y = 0;
    std::string buttons;  // left-button events in order: 'p' press, 'r' release
    int escapes = 0;      // Escape presses

    bool operator==(const frame_input&) const = default;
};

// Feeds one frame's input as the platform would have it by then (the
// clock, the pointer, the button events in order, the Escape presses),
// then runs the frame.
void play_frame(headless_game& game, const frame_input& input);

// A record file is plain text, one line per run of identical frames:
//   count ms x y buttons escapes
// with "-" for no button event; lines starting with '#' are comments.
void write_session(std::ostream& out, const std::vector<frame_input>& frames);

struct session_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Throws session_error naming the line that cannot be read.
std::vector<frame_input> read_session(std::istream& in);

// What a session shows, one line each: every output line with the frame
// that wrote it and the kind of microgame that gave it, every change of
// screen with its frame, and at the end the score, the seconds, the next
// kind, the screen, the frame count and whether the program ended.
class session_log {
public:
    // Called after every frame.
    void after_frame(const headless_game& game);
    // The events so far and the end state as the game now stands.
    std::vector<std::string> lines(const headless_game& game) const;
    // Verdicts given so far, by kind number (1 to 10): won, then lost.
    using tally = std::array<std::array<int, 2>, 11>;
    const tally& verdicts() const { return verdicts_; }

private:
    std::vector<std::string> events_;
    std::size_t output_seen_ = 0;
    std::string screen_ = "intro";
    tally verdicts_{};
};

// The name of the screen now shown: "intro", "menu", "instrucciones",
// "juego" or "gameover". The sessions and their bot read it only here.
std::string screen_now();

// The class name of kind number k, 1 to 10, in the rotation.
const char* kind_name(int k);

// Plays a record from start-up in a fresh headless game and answers its log
// lines. A record that runs on after the program has ended is a difference
// too: the frames it still holds are never run, and the frame count shows it.
std::vector<std::string> replay(const std::vector<frame_input>& frames);

// The lines of an expectation file, comments and blank lines left out.
std::vector<std::string> expectation_lines(std::istream& in);
