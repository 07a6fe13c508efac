// The recorded sessions in tests/sessions play back from start-up exactly
// as they were recorded: every line on standard output in its frame, every
// change of screen in its frame, and the same end state. A session covers
// every kind many times, won and lost, the menus, pauses, Escape out of
// play and game over by the clock; `cmake --build build --target sessions`
// records them again when the game is meant to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/session.h"

namespace {

const std::filesystem::path directory = TOMBOLIX_SESSIONS;

std::vector<std::string> files_with(const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first line where the replay parts from the expectation, with the
// line before it for its place in the session.
std::string first_difference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (e == expected.end() && a == actual.end()) return "";
    const auto index = e - expected.begin();
    std::ostringstream out;
    out << "line " << index + 1 << " of the expectation";
    if (index > 0) out << ", after `" << expected[std::size_t(index - 1)] << "`";
    out << ":\n  expected `" << (e == expected.end() ? "(nothing more)" : *e) << "`\n  replayed `"
        << (a == actual.end() ? "(nothing more)" : *a) << "`";
    return out.str();
}

class session_replay : public testing::TestWithParam<std::string> {};

TEST_P(session_replay, plays_back_as_recorded) {
    std::ifstream record(directory / (GetParam() + ".session"));
    std::ifstream expectation(directory / (GetParam() + ".expected"));
    ASSERT_TRUE(record && expectation) << "cannot open " << GetParam() << ".session and .expected in " << directory;
    const std::vector<std::string> expected = expectation_lines(expectation);
    const std::vector<std::string> actual = replay(read_session(record));
    EXPECT_EQ(first_difference(expected, actual), "") << GetParam() << ".session";
}

INSTANTIATE_TEST_SUITE_P(committed, session_replay, testing::ValuesIn(files_with(".session")),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(sessions, every_record_has_its_expectation) {
    EXPECT_FALSE(files_with(".session").empty()) << "no session in " << directory;
    EXPECT_EQ(files_with(".session"), files_with(".expected"));
}

// A damaged record is refused with the line and the field that are wrong.
TEST(sessions, a_damaged_record_names_its_line) {
    const std::pair<const char*, const char*> cases[] = {
        {"3 17 320 240 - 0\n2 17 320 240 x 0\n", "line 2: buttons"},
        {"# comment\n0 17 1 1 - 0\n", "line 2: count"},
        {"5 -17 1 1 - 0\n", "line 1: ms"},
        {"5 17 1 - 0\n", "line 1: expected six fields"},
        {"5 17 1 1 p 0 9\n", "line 1: expected six fields"},
        {"5 17 1.5 1 p 0\n", "line 1: the pointer"},
        {"1 17 1 1 pr 101\n", "line 1: escapes"},
        {"100001 17 1 1 - 0\n", "line 1: count"},
        {"60000 17 1 1 - 0\n60000 17 1 1 - 0\n", "line 2: more than"},
    };
    for (const auto& [text, message] : cases) {
        std::istringstream in(text);
        try {
            read_session(in);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const session_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
