/*
 * Parses one picture's text source into an image. parse_source hands the text to a parser, which
 * splits it into numbered lines and walks them with the shared index i_, dispatching each
 * non-comment line by its first word. The size, palette and result persist from line to line: the
 * size must come before the grid or word, colour lines fill the palette, and a grid or word sets
 * the result, after which only comments or blanks may follow. read_grid advances i_ itself to
 * consume its rows. Every error passes through fail or fail_at, which throw with the origin and a
 * line number.
 */
#include "pictures/source.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "pictures/lines.h"

namespace pictures {

namespace {

// Big enough for any picture of the game, small enough that a typo cannot
// ask for gigabytes.
constexpr int max_side = 1024;

// A stray byte (a tab, a UTF-8 fragment) is named by its code, not printed.
std::string quoted(char c) {
    // The cast to unsigned char keeps bytes above 127 from reaching isgraph as negative values; a
    // tab comes out as "0x09".
    if (std::isgraph(static_cast<unsigned char>(c)))
        return std::string("'") + c + "'";
    char code[8];
    std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned char>(c));
    return code;
}

class parser {
public:
    parser(std::string_view text, const std::string& origin, const font& letters)
        : lines_(split_lines(text)), origin_(origin), letters_(letters) {}

    image run() {
        // read_grid leaves i_ on the grid's last row, so the loop resumes on the line after it,
        // and comment-like rows inside the grid are never skipped.
        for (i_ = 0; i_ < lines_.size(); ++i_) {
            if (is_comment_or_blank(lines_[i_].text))
                continue;
            if (result_)
                fail("nothing may follow the picture's grid or word");
            directive(split_words(lines_[i_].text));
        }
        if (!size_)
            fail_at(lines_.empty() ? 1 : lines_.back().number, "no \"size W H\" line");
        if (!result_)
            fail_at(lines_.empty() ? 1 : lines_.back().number, "no \"grid\" or \"word\" line");
        return *result_;
    }

private:
    struct extent { int width, height; };

    [[noreturn]] void fail_at(int number, const std::string& message) const {
        throw std::runtime_error(origin_ + ":" + std::to_string(number) + ": " + message);
    }
    // Reports at the current line, so it is only used while i_ indexes lines_.
    [[noreturn]] void fail(const std::string& message) const { fail_at(lines_[i_].number, message); }

    void directive(const std::vector<std::string>& words) {
        if (words[0] == "size")
            read_size(words);
        else if (words[0] == "colour")
            read_colour(words);
        else if (words[0] == "grid")
            read_grid(words);
        else if (words[0] == "word")
            read_word(words);
        else
            fail("unknown line \"" + words[0] + "\" (expected size, colour, grid or word)");
    }

    int number(const std::string& word, int low, int high) const {
        std::size_t used = 0;
        int value = 0;
        try {
            // stoi stops at the first character it cannot use, so "12x" leaves used at 2 and fails
            // the check below; an out-of-range or non-numeric word throws and is treated the same
            // way. "300" for a colour fails because 255 is the upper bound.
            value = std::stoi(word, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != word.size() || value < low || value > high)
            fail("\"" + word + "\" is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return value;
    }

    rgba colour_of(const std::vector<std::string>& words, std::size_t first) const {
        // Alpha is always 255, so palette colours are opaque and only '.' yields transparent
        // pixels.
        return {std::uint8_t(number(words[first], 0, 255)), std::uint8_t(number(words[first + 1], 0, 255)),
                std::uint8_t(number(words[first + 2], 0, 255)), 255};
    }

    void read_size(const std::vector<std::string>& words) {
        if (size_)
            fail("the size is given twice");
        if (words.size() != 3)
            fail("expected \"size W H\"");
        size_ = extent{number(words[1], 1, max_side), number(words[2], 1, max_side)};
    }

    void read_colour(const std::vector<std::string>& words) {
        if (words.size() != 5 || words[1].size() != 1)
            fail("expected \"colour C R G B\" with one character C");
        const char c = words[1][0];
        if (!std::isgraph(static_cast<unsigned char>(c)) || c == '.' || c == '#')
            fail(quoted(c) + " cannot name a colour ('.' and '#' are reserved)");
        // emplace leaves the map unchanged and returns false in .second when the character is
        // already defined.
        if (!palette_.emplace(c, colour_of(words, 2)).second)
            fail(std::string("colour '") + c + "' is defined twice");
    }

    const extent& need_size() const {
        if (!size_)
            fail("the size must come before the grid or word");
        return *size_;
    }

    void read_grid(const std::vector<std::string>& words) {
        const extent& size = need_size();
        if (words.size() != 1)
            fail("\"grid\" stands alone on its line");
        image out(size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            // If the lines run out, the error names the last line; with "size 4 3" and two rows,
            // it says the grid has 2 rows, not 3.
            if (++i_ >= lines_.size())
                fail_at(lines_.back().number, "the grid has " + std::to_string(y) + " rows, not " +
                                                  std::to_string(size.height));
            const std::string& row = lines_[i_].text;
            // The width is compared in bytes, so a multi-byte character counts as several columns.
            if (int(row.size()) != size.width)
                fail("grid row is " + std::to_string(row.size()) + " wide, not " + std::to_string(size.width));
            for (int x = 0; x < size.width; ++x)
                out.set(x, y, pixel(row[x], x));
        }
        result_ = out;
    }

    rgba pixel(char c, int x) const {
        // A value-initialised rgba is all zeros, alpha included.
        if (c == '.')
            return {};
        auto it = palette_.find(c);
        if (it == palette_.end())
            fail(quoted(c) + " in column " + std::to_string(x) + " is not in the palette");
        return it->second;
    }

    void read_word(const std::vector<std::string>& words) {
        const extent& size = need_size();
        if (words.size() != 5)
            fail("expected \"word TEXT R G B\"");
        if (size.height != font::height)
            fail("a word picture is " + std::to_string(font::height) + " pixels high");
        // Colour lines before a word are rejected here, and any line after a word is rejected in
        // run.
        if (!palette_.empty())
            fail("a word picture takes its colour on the word line, not from a palette");
        int width = 0;
        try {
            width = letters_.width_of(words[1]);
        } catch (const std::runtime_error& e) {
            // Font errors are rethrown with this source's origin and line number.
            fail(e.what());
        }
        if (width != size.width)
            fail("\"" + words[1] + "\" is " + std::to_string(width) + " pixels wide, not " +
                 std::to_string(size.width));
        result_ = letters_.render(words[1], colour_of(words, 2));
    }

    std::vector<line> lines_;
    std::string origin_;
    const font& letters_;
    std::size_t i_ = 0;
    std::optional<extent> size_;
    std::map<char, rgba> palette_;
    std::optional<image> result_;
};

}  // namespace

image parse_source(std::string_view text, const std::string& origin, const font& letters) {
    return parser(text, origin, letters).run();
}

}  // namespace pictures
