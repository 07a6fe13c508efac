/*
 * Reads a .song text line by line into a draft that collects settings, voices and named patterns
 * of step tokens. At the end it strings the patterns together in the order given and turns each
 * voice's joined run of tokens into notes. Every read error goes through fail, so the message
 * carries its line number; errors raised while assembling carry none. A voice must be declared
 * before any pattern line names it, and an order line may only name patterns defined above it.
 */
#include "score.h"

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace music {

namespace {

[[noreturn]] void fail(int line, const std::string& why) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

// The text counts as a number only if std::stod used all of it, so "120bpm" or an empty word is
// refused; stod's own exceptions become the same line-numbered message.
double number(int line, const std::string& text) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    fail(line, "not a number: " + text);
}

// Each entry lists semitone offsets added to the written key; every list starts at 0, so the
// written note always sounds. The table is built once, on first use.
const std::map<std::string, std::vector<int>>& chords() {
    static const std::map<std::string, std::vector<int>> table = {
        {"M", {0, 4, 7}},      {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}}, {"M7", {0, 4, 7, 11}}, {"5", {0, 7, 12}},
        {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},   {"o", {0, 12}},
    };
    return table;
}

// "c#4", "bb3", "a2+m": letter, optional sharp or flat, octave, optional
// chord after '+'. Middle C is c4, key 60.
std::vector<int> parse_keys(int line, const std::string& token) {
    // Semitones above c within the octave, indexed from 'a'. The octave digit then adds 12 ×
    // (octave + 1): "c#4" is 0 + 1 + 60 = 61, and "a2+m" is 9 + 36 = 45, giving keys 45, 48 and
    // 52.
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    std::size_t i = 0;
    if (token.empty() || token[0] < 'a' || token[0] > 'g') fail(line, "not a note: " + token);
    int key = semitone[token[i++] - 'a'];
    if (i < token.size() && token[i] == '#') key += 1, ++i;
    else if (i < token.size() && token[i] == 'b' && i + 1 < token.size() && token[i + 1] != '+') key -= 1, ++i;
    if (i >= token.size() || token[i] < '0' || token[i] > '8') fail(line, "note without octave: " + token);
    key += 12 * (token[i++] - '0' + 1);
    std::vector<int> offsets = {0};
    if (i < token.size()) {
        if (token[i] != '+') fail(line, "not a note: " + token);
        auto chord = chords().find(token.substr(i + 1));
        if (chord == chords().end()) fail(line, "unknown chord in " + token);
        offsets = chord->second;
    }
    std::vector<int> keys;
    for (int o : offsets) keys.push_back(key + o);
    return keys;
}

// Options are name=value pairs written into the instrument through a table of pointers to members.
// A name given twice keeps its last value, and the whole value must parse as a number.
void set_option(int line, instrument& s, const std::string& option) {
    auto eq = option.find('=');
    if (eq == std::string::npos) fail(line, "expected name=value: " + option);
    std::string name = option.substr(0, eq);
    double v = number(line, option.substr(eq + 1));
    static const std::map<std::string, double instrument::*> fields = {
        {"duty", &instrument::duty},       {"vol", &instrument::volume},
        {"pan", &instrument::pan},         {"a", &instrument::attack},
        {"d", &instrument::decay},         {"s", &instrument::sustain},
        {"r", &instrument::release},       {"vib", &instrument::vibrato},
        {"vibrate", &instrument::vibrato_rate}, {"vibdelay", &instrument::vibrato_delay},
        {"arp", &instrument::arpeggio},    {"echo", &instrument::echo},
    };
    auto field = fields.find(name);
    if (field == fields.end()) fail(line, "unknown voice setting: " + name);
    s.*(field->second) = v;
}

voice parse_voice(int line, std::istringstream& words) {
    voice v;
    std::string kind;
    if (!(words >> v.name >> kind)) fail(line, "voice needs a name and a kind");
    if (kind == "pulse") v.sound.shape = wave::pulse;
    else if (kind == "triangle") v.sound.shape = wave::triangle;
    else if (kind == "drums") v.sound.shape = wave::drums;
    else fail(line, "unknown voice kind: " + kind);
    for (std::string option; words >> option;) set_option(line, v.sound, option);
    // The envelope in synth.cpp divides by these times, so a zero or negative time is refused
    // here.
    if (v.sound.attack <= 0.0 || v.sound.decay <= 0.0 || v.sound.release <= 0.0)
        fail(line, "attack, decay and release must be above zero");
    return v;
}

// A comment starts with a '#' that begins a word, so "c#5" stays a note.
std::string strip_comment(const std::string& text) {
    // Only a '#' at the start or after a space or tab opens a comment; everything from it on is
    // dropped.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) return text.substr(0, i);
    return text;
}

struct step_token {
    std::string text;
    int line;
};
using pattern = std::map<std::string, std::vector<step_token>>;

// Turns one voice's run of step tokens into notes: a note starts at its
// token, "-" holds it, "." releases it.
void lay_notes(voice& v, const std::vector<step_token>& steps) {
    // Points at the last note pushed while it may still be held. It is cleared before every
    // push_back, so it is never used after v.notes reallocates.
    note* open = nullptr;
    for (int i = 0; i < int(steps.size()); ++i) {
        const step_token& t = steps[i];
        // A "-" with no open note, at the start of the run or after a ".", is ignored. The run
        // spans all patterns in order, so a "-" opening a pattern extends a note from the previous
        // one.
        if (t.text == "-") {
            if (open) ++open->steps;
            continue;
        }
        open = nullptr;
        if (t.text == ".") continue;
        note n;
        n.step = i;
        n.steps = 1;
        if (v.sound.shape == wave::drums) {
            if (t.text.size() != 1 || std::string("ksohct").find(t.text[0]) == std::string::npos)
                fail(t.line, "unknown drum: " + t.text);
            n.drum = t.text[0];
        } else {
            n.keys = parse_keys(t.line, t.text);
        }
        v.notes.push_back(n);
        open = &v.notes.back();
    }
}

// The song as read, before its patterns are strung together.
struct draft {
    score song;
    std::map<std::string, pattern> patterns;
    std::vector<std::string> order;
    std::string current;               // the pattern being written
    std::set<std::string> written;     // voices the current pattern has set itself

    // The name must be new. With "like BASE" the earlier pattern's tokens are copied in full.
    // Otherwise an empty entry is made, so the name counts as defined even if no voice writes to
    // it.
    void start_pattern(int line, std::istringstream& words) {
        std::string like;
        if (!(words >> current)) fail(line, "pattern needs a name");
        if (patterns.count(current)) fail(line, "pattern defined twice: " + current);
        written.clear();
        if (words >> like) {
            std::string base;
            if (like != "like" || !(words >> base) || !patterns.count(base))
                fail(line, "expected: pattern NAME like EARLIER-PATTERN");
            patterns[current] = patterns[base];
        } else {
            patterns[current];
        }
    }

    // A voice's lines in a pattern append to each other; in a pattern made
    // "like" another, the first of them replaces what was copied.
    void add_steps(int line, const std::string& who, std::istringstream& words) {
        bool known = false;
        for (const voice& v : song.voices) known = known || v.name == who;
        if (!known) fail(line, "unknown voice or command: " + who);
        if (current.empty()) fail(line, "notes outside a pattern");
        std::vector<step_token>& steps = patterns[current][who];
        // insert succeeds only on this voice's first line in the current pattern, and only then
        // are the copied tokens cleared.
        if (written.insert(who).second) steps.clear();
        int count = 0;
        for (std::string token; words >> token; ++count) steps.push_back({token, line});
        // Each line must fill whole bars on its own. With a bar of 16, lines of 16 or 32 tokens
        // pass and 24 fails. A voice name with no tokens passes, and it still clears a copy.
        if (count % song.bar != 0) fail(line, std::to_string(count) + " steps do not fill whole bars");
    }

    void read_line(int line, const std::string& text) {
        std::istringstream words(strip_comment(text));
        std::string head, arg, more;
        if (!(words >> head)) return;
        if (head == "length") {
            words >> arg;
            song.seconds = number(line, arg);
        } else if (head == "bar") {
            words >> arg;
            // int() truncates, so "bar 3.9" gives 3. The value governs only the lines after it.
            song.bar = int(number(line, arg));
            if (song.bar <= 0) fail(line, "a bar needs at least one step");
        } else if (head == "echo") {
            words >> arg >> more;
            song.echo_steps = int(number(line, arg));
            song.echo_feedback = number(line, more);
            if (song.echo_steps < 1 || song.echo_feedback < 0.0 || song.echo_feedback >= 1.0)
                fail(line, "the echo needs a delay of a step or more and a feedback under 1");
        } else if (head == "voice") {
            song.voices.push_back(parse_voice(line, words));
        } else if (head == "pattern") {
            start_pattern(line, words);
        } else if (head == "order") {
            for (std::string name; words >> name;) {
                if (!patterns.count(name)) fail(line, "unknown pattern: " + name);
                order.push_back(name);
            }
        } else {
            // Any other first word is taken as a voice name followed by its step tokens.
            add_steps(line, head, words);
        }
    }

    // Strings the patterns together in order, one run of steps per voice,
    // and lays the notes.
    score assemble() {
        if (song.seconds <= 0.0) throw std::runtime_error("the song has no length");
        if (order.empty()) throw std::runtime_error("the song has no order");
        std::map<std::string, std::vector<step_token>> runs;
        for (const std::string& name : order) {
            const pattern& p = patterns[name];
            std::size_t steps = 0;
            // A pattern is as long as its longest voice. A voice it never mentions gets that many
            // "." rests, and a voice of any other length is an error: lead at 32 tokens with bass
            // unwritten gives bass 32 rests.
            for (const auto& [who, tokens] : p) steps = std::max(steps, tokens.size());
            if (steps == 0) throw std::runtime_error("pattern " + name + " is empty");
            for (const voice& v : song.voices) {
                auto tokens = p.find(v.name);
                std::vector<step_token>& run = runs[v.name];
                if (tokens == p.end()) {
                    run.insert(run.end(), steps, step_token{".", 0});
                } else if (tokens->second.size() == steps) {
                    run.insert(run.end(), tokens->second.begin(), tokens->second.end());
                } else {
                    throw std::runtime_error("pattern " + name + ": voice " + v.name + " has " +
                                             std::to_string(tokens->second.size()) + " steps, not " +
                                             std::to_string(steps));
                }
            }
            song.total_steps += int(steps);
        }
        for (voice& v : song.voices) lay_notes(v, runs[v.name]);
        return song;
    }
};

}  // namespace

score read_score(std::istream& in) {
    draft d;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) d.read_line(line, text);
    return d.assemble();
}

}  // namespace music
