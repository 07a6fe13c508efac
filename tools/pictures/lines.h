#pragma once
// Splits a source text into numbered lines, for parsers that report errors
// as "file:line: message".
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

struct line {
    int number;
    std::string text;  // without its line ending
};

std::vector<line> split_lines(std::string_view text);
bool is_comment_or_blank(const std::string& text);
std::vector<std::string> split_words(const std::string& text);

}  // namespace pictures
