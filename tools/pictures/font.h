#pragma once
// The small capitals every one-word picture is set in: each glyph is five
// rows high and as wide as its own rows.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/image.h"

namespace pictures {

struct glyph {
    int width = 0;
    std::vector<std::string> rows;  // five rows; 'X' is ink, '.' is ground
    bool ink(int x, int y) const { return rows[y][x] == 'X'; }
};

class font {
public:
    static constexpr int height = 5;

    // Reads font.txt's text; `origin` names it in error messages. Throws
    // std::runtime_error on any malformed glyph.
    static font parse(std::string_view text, const std::string& origin);
    static font load(const std::string& path);

    const glyph* find(char c) const;
    // Width of the word set with one empty column between glyphs; throws on
    // a character the font lacks.
    int width_of(std::string_view word) const;
    image render(std::string_view word, rgba colour) const;

private:
    std::map<char, glyph> glyphs_;
};

}  // namespace pictures
