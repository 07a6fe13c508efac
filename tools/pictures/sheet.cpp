/*
 * Builds one contact-sheet image from all pictures. lay_out places each picture, enlarged eight
 * times, on shelves no wider than row_limit and reports the sheet's size. contact_sheet fills the
 * sheet with the ground colour and then draws each picture at its place. Places are indexed like
 * the pictures, so the two vectors stay in step.
 */
#include "pictures/sheet.h"

#include <algorithm>

namespace pictures {

namespace {

constexpr int scale = 8;
constexpr int gap = 16;
constexpr int row_limit = 1400;
constexpr rgba ground{40, 40, 48, 255};
constexpr rgba light_check{128, 128, 136, 255};
constexpr rgba dark_check{104, 104, 112, 255};

struct placement {
    int x, y;
};

// Shelf layout: left to right, a new row when the next one would pass the
// limit.
std::vector<placement> lay_out(const std::vector<named_picture>& pictures, int& width, int& height) {
    std::vector<placement> places;
    int x = gap, y = gap, shelf = 0;
    width = 0;
    for (const named_picture& p : pictures) {
        const int w = p.picture.width() * scale, h = p.picture.height() * scale;
        // The x > gap test never moves a shelf's first picture, so one wider than row_limit gets a
        // row to itself and widens the sheet. With 100-pixel-wide pictures, x runs 16, 132, 248
        // and so on; the twelfth starts at 1292 and 1292 + 116 > 1400, so eleven fit on a shelf.
        if (x > gap && x + w + gap > row_limit) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w + gap;
        shelf = std::max(shelf, h);
        // x has already moved past the trailing gap, so the width includes a right margin.
        width = std::max(width, x);
    }
    // An empty list gives a sheet 0 wide and 32 high.
    height = y + shelf + gap;
    return places;
}

void draw(image& sheet, const image& picture, placement at) {
    for (int y = 0; y < picture.height() * scale; ++y)
        for (int x = 0; x < picture.width() * scale; ++x) {
            // Integer division maps each enlarged pixel back to its source pixel.
            const rgba p = picture.at(x / scale, y / scale);
            // One check per picture pixel, so transparent pixels can be counted.
            const bool light = (x / scale + y / scale) % 2 == 0;
            // Any nonzero alpha draws the picture's colour as it is, with no blending over the
            // check.
            sheet.set(at.x + x, at.y + y, p.a ? p : (light ? light_check : dark_check));
        }
}

}  // namespace

image contact_sheet(const std::vector<named_picture>& pictures) {
    int width = 0, height = 0;
    const std::vector<placement> places = lay_out(pictures, width, height);
    image sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.set(x, y, ground);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        draw(sheet, pictures[i].picture, places[i]);
    return sheet;
}

}  // namespace pictures
