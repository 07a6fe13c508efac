/*
 * Breaks a text into lines numbered from 1, splits lines into words, and spots blank or '#'
 * comment lines for the picture parsers.
 */
#include "pictures/lines.h"

#include <sstream>

namespace pictures {

std::vector<line> split_lines(std::string_view text) {
    std::vector<line> lines;
    int number = 1;
    std::size_t start = 0;
    // Blank lines are kept so the numbers match the file. A final newline adds no empty line, and
    // empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view row = text.substr(start, end - start);
        // Sources edited on other systems may carry CR LF endings.
        if (!row.empty() && row.back() == '\r')
            row.remove_suffix(1);
        lines.push_back({number++, std::string(row)});
        start = end + 1;
    }
    return lines;
}

bool is_comment_or_blank(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    // A '#' after leading spaces or tabs also marks a comment.
    return first == std::string::npos || text[first] == '#';
}

std::vector<std::string> split_words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace pictures
