#pragma once
// One picture's text source. Lines starting with '#' are comments; blank
// lines are skipped outside the grid. "size W H" comes first, then either
// palette lines "colour C R G B" (C one printable character other than '.'
// and '#', an opaque colour) followed by "grid" and exactly H rows of W
// characters ('.' transparent), or one line "word TEXT R G B" for a picture
// 5 high whose width is exactly that of TEXT set in the font.
#include <string>
#include <string_view>

#include "pictures/font.h"
#include "pictures/image.h"

namespace pictures {

// Throws std::runtime_error ("origin:line: message") on any error.
image parse_source(std::string_view text, const std::string& origin, const font& letters);

}  // namespace pictures
