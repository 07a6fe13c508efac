#pragma once
// A 32-bit picture in memory whose pixels read as 0xAARRGGBB.
#include <cstdint>
#include <vector>

#include "platform/catalogue.h"

namespace platform {

class pixmap {
public:
    pixmap(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t read(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void write(int x, int y, std::uint32_t argb) { pixels_[std::size_t(y) * width_ + x] = argb; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    bool opaque() const {
        for (std::uint32_t argb : pixels_)
            if ((argb >> 24) != 0xff) return false;
        return true;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// Decodes PNG data to its stored 8-bit RGBA values, with no gamma, colour
// profile or chromaticity applied. Throws platform::failure on bad data.
pixmap decode_png(bytes png);

}  // namespace platform
