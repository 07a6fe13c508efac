#pragma once
// One picture's text source: "size W H", then either palette lines
// ("colour C R G B") and a "grid" of H rows of W characters, or one
// "word TEXT R G B" set in the font.
#include <string>
#include <string_view>

#include "pictures/font.h"
#include "pictures/image.h"

namespace pictures {

// Throws std::runtime_error ("origin:line: message") on any error.
image parse_source(std::string_view text, const std::string& origin, const font& letters);

}  // namespace pictures
