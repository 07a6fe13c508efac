#pragma once
// An RGBA picture as the generator builds it: rows top to bottom, four bytes
// a pixel.
#include <cstdint>
#include <vector>

namespace pictures {

struct rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const rgba&) const = default;
};

class image {
public:
    image(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    rgba at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void set(int x, int y, rgba colour) { pixels_[std::size_t(y) * width_ + x] = colour; }

private:
    int width_;
    int height_;
    std::vector<rgba> pixels_;
};

}  // namespace pictures
