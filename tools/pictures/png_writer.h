#pragma once
// Encodes a picture as the game's PNG files are stored: 8-bit RGBA, not
// interlaced, with gAMA, cHRM and pHYs chunks and no time chunk, so the same
// picture always gives the same bytes.
#include <cstdint>
#include <vector>

#include "pictures/image.h"

namespace pictures {

// Throws std::runtime_error if libpng refuses.
std::vector<std::uint8_t> encode_png(const image& picture);

}  // namespace pictures
