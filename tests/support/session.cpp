/*
 * Turns per-frame input to and from a run-length text record, feeds it to a headless_game frame by
 * frame, and condenses what the game printed and showed into comparable lines. write_session
 * merges equal consecutive frames into one line, and read_session expands each line back into
 * count copies, enforcing limits. replay builds a fresh game, calls play_frame then
 * session_log::after_frame for every frame, and asks the log for its lines at the end. after_frame
 * must follow each frame, because it reads only output past output_seen_ and compares the screen
 * with the one it saw last.
 */
#include "support/session.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "shell/globals.h"
#include "shell/tjuego.h"

void play_frame(headless_game& game, const frame_input& input) {
    game.advance(input.ms);
    game.move(input.x, input.y);
    // Any character other than 'p' releases; read_session lets only 'p' and 'r' through.
    for (const char event : input.buttons) event == 'p' ? game.press() : game.release();
    for (int i = 0; i < input.escapes; ++i) game.escape();
    game.step();
}

namespace {

const char* const header =
    "# Tombolix recorded session: the input of every frame, fed before the frame runs.\n"
    "# One line per run of identical frames:\n"
    "#   count  ms  x  y  buttons  escapes\n"
    "# count    frames in the run\n"
    "# ms       milliseconds the clock moves on before each frame\n"
    "# x y      the pointer, in screen pixels\n"
    "# buttons  left-button events before each frame, in order: p press, r release; - none\n"
    "# escapes  Escape presses before each frame\n";

// Limits that keep a damaged record from asking for absurd work.
constexpr long max_frames = 100'000;
// Bounds both the length of the buttons field and the escape count.
constexpr int max_events = 100;

// Writes an empty buttons field as "-" so every line keeps six fields; parse_run turns "-" back
// into none.
void write_run(std::ostream& out, int count, const frame_input& f) {
    out << count << ' ' << f.ms << ' ' << f.x << ' ' << f.y << ' ' << (f.buttons.empty() ? "-" : f.buttons) << ' '
        << f.escapes << '\n';
}

template <class number>
bool parse(const std::string& token, number& value) {
    const char* end = token.data() + token.size();
    // The whole token must be consumed, so "12x" fails. For the unsigned ms, from_chars takes no
    // minus sign, so "-5" fails too, as does any value out of the type's range.
    const auto [at, error] = std::from_chars(token.data(), end, value);
    return error == std::errc() && at == end;
}

// One line of a record: the count and the frame it repeats. Throws with the
// reason when a field is missing or out of range.
int parse_run(const std::string& line, frame_input& f) {
    std::istringstream fields(line);
    std::string count, ms, x, y, buttons, escapes, extra;
    // Reading a seventh token marks the line as having too many fields.
    if (!(fields >> count >> ms >> x >> y >> buttons >> escapes) || (fields >> extra))
        throw session_error("expected six fields: count ms x y buttons escapes");
    int n = 0;
    if (!parse(count, n) || n < 1 || n > max_frames) throw session_error("count must be 1 to 100000: " + count);
    if (!parse(ms, f.ms)) throw session_error("ms must be a whole number of milliseconds: " + ms);
    if (!parse(x, f.x) || !parse(y, f.y)) throw session_error("the pointer must be two integers: " + x + " " + y);
    // With "-", f.buttons keeps the empty string of a fresh frame_input.
    if (buttons != "-") f.buttons = buttons;
    if (f.buttons.size() > max_events || f.buttons.find_first_not_of("pr") != std::string::npos)
        throw session_error("buttons must be - or up to 100 of p and r: " + buttons);
    if (!parse(escapes, f.escapes) || f.escapes < 0 || f.escapes > max_events)
        throw session_error("escapes must be 0 to 100: " + escapes);
    return n;
}

// Kind k is at index k - 1.
const char* const kind_names[] = {"tdispara", "tcopia",  "tconduce",  "tgatoperrocerdo", "tcaga",
                                  "tmata",    "tcruje",  "tinvertido", "texplota",        "tcoge"};

}  // namespace

void write_session(std::ostream& out, const std::vector<frame_input>& frames) {
    out << header;
    std::size_t start = 0;
    // The loop runs to size inclusive so the last run is written at i == size; an empty vector
    // writes only the header. For example, frames A, A, B write "2 … A" at i = 2 and "1 … B" at i
    // = 3.
    for (std::size_t i = 1; i <= frames.size(); ++i) {
        if (i < frames.size() && frames[i] == frames[start]) continue;
        write_run(out, int(i - start), frames[start]);
        start = i;
    }
}

std::vector<frame_input> read_session(std::istream& in) {
    std::vector<frame_input> frames;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        try {
            frame_input f;
            const int n = parse_run(line, f);
            // The cap applies across all lines together, checked before the copies are inserted.
            if (long(frames.size()) + n > max_frames) throw session_error("more than 100000 frames in all");
            frames.insert(frames.end(), n, f);
        } catch (const session_error& e) {
            // Line numbers count every line read, comments and blank lines included.
            throw session_error("line " + std::to_string(number) + ": " + e.what());
        }
    }
    return frames;
}

std::string screen_now() { return screen_name(estadoJuego); }

// Gives "?" for 0 or any number outside the rotation.
const char* kind_name(int k) { return k >= 1 && k <= tjuego::numeroJuegos ? kind_names[k - 1] : "?"; }

// A line is written by the microgame last made: a decided microgame is
// replaced only in the frame after its verdict, so by the end of the frame
// that wrote the line the rotation has moved just one past its kind.
void session_log::after_frame(const headless_game& game) {
    const std::string frame = std::to_string(game.frames());
    const std::string out = game.output();
    // The rotation wraps: siguienteJuego 1 gives kind numeroJuegos, and siguienteJuego 5 gives
    // kind 4.
    const int kind = tjuego::siguienteJuego == 1 ? tjuego::numeroJuegos : tjuego::siguienteJuego - 1;
    // Consumes only complete lines; a partial last line waits for a later frame, or lines()
    // reports it as unfinished.
    for (auto end = out.find('\n', output_seen_); end != std::string::npos; end = out.find('\n', output_seen_)) {
        std::string word = out.substr(output_seen_, end - output_seen_);
        output_seen_ = end + 1;
        // A line without a CR is tagged "(no CR)", so it never counts as BIEN or MAL.
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        else
            word += "(no CR)";
        if (word == "BIEN") ++verdicts_[kind][0];
        if (word == "MAL") ++verdicts_[kind][1];
        events_.push_back(frame + " " + word + " " + kind_name(kind));
    }
    // Compares only the screen at the end of the frame, so a screen entered and left within one
    // frame is not logged.
    if (screen_now() != screen_) {
        screen_ = screen_now();
        events_.push_back(frame + " screen " + screen_);
    }
}

std::vector<std::string> session_log::lines(const headless_game& game) const {
    std::vector<std::string> all = events_;
    const std::string out = game.output();
    // Reads without moving output_seen_, so it can be called at any point and again later.
    if (output_seen_ < out.size()) all.push_back("end unfinished output " + out.substr(output_seen_));
    all.push_back("end frames " + std::to_string(game.frames()));
    all.push_back(std::string("end ended ") + (game.ended() ? "yes" : "no"));
    all.push_back("end estadoJuego " + screen_now());
    all.push_back("end puntos " + std::to_string(tjuego::puntos));
    all.push_back("end segundos " + std::to_string(tjuego::segundos));
    all.push_back("end siguienteJuego " + std::to_string(tjuego::siguienteJuego) + " " +
                  kind_name(tjuego::siguienteJuego));
    return all;
}

std::vector<std::string> replay(const std::vector<frame_input>& frames) {
    headless_game game;
    session_log log;
    for (const frame_input& f : frames) {
        // Frames left after the program ends are never run; the frame count in the log shows the
        // shortfall.
        if (game.ended()) break;
        play_frame(game, f);
        log.after_frame(game);
    }
    return log.lines(game);
}

std::vector<std::string> expectation_lines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Keeps lines verbatim, including lines made only of spaces.
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}
