/*
 * Parses a font text into glyphs keyed by character and sets words with them. Each "glyph C"
 * header must be followed directly by exactly five rows. Comments and blank lines are skipped only
 * between glyphs. width_of and render share the one-column gap, so their widths agree.
 */
#include "pictures/font.h"

#include <stdexcept>

#include "pictures/lines.h"
#include "pictures/text_file.h"

namespace pictures {

namespace {

[[noreturn]] void fail(const std::string& origin, int number, const std::string& message) {
    throw std::runtime_error(origin + ":" + std::to_string(number) + ": " + message);
}

// Takes the lines after the header as rows and advances i, leaving it on the last row so the
// caller's ++i reaches the next header. A blank or comment line here is a bad row.
glyph read_glyph(const std::vector<line>& lines, std::size_t& i, const std::string& origin) {
    const int header = lines[i].number;
    glyph g;
    while (int(g.rows.size()) < font::height) {
        if (++i >= lines.size())
            fail(origin, header, "glyph has fewer than 5 rows");
        const std::string& row = lines[i].text;
        if (row.empty() || row.find_first_not_of("X.") != std::string::npos)
            fail(origin, lines[i].number, "a glyph row is made of 'X' and '.' only");
        if (!g.rows.empty() && row.size() != g.rows.front().size())
            fail(origin, lines[i].number, "glyph rows differ in width");
        g.rows.push_back(row);
    }
    g.width = int(g.rows.front().size());
    return g;
}

}  // namespace

font font::parse(std::string_view text, const std::string& origin) {
    font f;
    const std::vector<line> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (is_comment_or_blank(lines[i].text))
            continue;
        const std::vector<std::string> words = split_words(lines[i].text);
        if (words.size() != 2 || words[0] != "glyph" || words[1].size() != 1)
            fail(origin, lines[i].number, "expected \"glyph C\" with one character C");
        const char c = words[1][0];
        // Captured before read_glyph moves i, so a duplicate is reported at its header line.
        const int number = lines[i].number;
        if (!f.glyphs_.emplace(c, read_glyph(lines, i, origin)).second)
            fail(origin, number, std::string("glyph '") + c + "' defined twice");
    }
    return f;
}

font font::load(const std::string& path) {
    return parse(read_text_file(path), path);
}

const glyph* font::find(char c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int font::width_of(std::string_view word) const {
    int width = 0;
    for (char c : word) {
        const glyph* g = find(c);
        if (!g)
            throw std::runtime_error(std::string("the font has no glyph '") + c + "'");
        // The gap comes before every glyph but the first: widths 3 and 4 give 3 + 1 + 4 = 8, and
        // an empty word gives 0.
        width += g->width + (width > 0 ? 1 : 0);
    }
    return width;
}

image font::render(std::string_view word, rgba colour) const {
    image out(width_of(word), height);
    int left = 0;
    for (char c : word) {
        // width_of has already thrown on any missing glyph, so find cannot return null here.
        const glyph& g = *find(c);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.ink(x, y))
                    out.set(left + x, y, colour);
        left += g.width + 1;
    }
    return out;
}

}  // namespace pictures
