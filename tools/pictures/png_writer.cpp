/*
 * Encodes an image into an in-memory PNG. encode_png flattens the pixels into one RGBA byte buffer
 * plus a table of row pointers into it. write_rows then drives libpng, whose write callback append
 * collects the output in a vector. An error inside libpng jumps back to the setjmp in write_rows,
 * which returns false; encode_png then frees the libpng structures and throws.
 */
#include "pictures/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace pictures {

namespace {

// libpng's write callback: the io pointer is the vector given to png_set_write_fn, so each block
// libpng emits is appended to it in order.
void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output lives in memory, so there is nothing to flush.
void no_flush(png_structp) {}

// Kept free of C++ objects with destructors: libpng reports errors by
// longjmp, which would skip them.
bool write_rows(png_structp png, png_infop info, const image& picture, png_bytepp rows,
                std::vector<std::uint8_t>* out) {
    // setjmp returns nonzero only when libpng's error handler jumps back here, so a failure in any
    // call below ends at this return.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, append, no_flush);
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // sRGB's gamma and primaries, 72 pixels an inch: what a paint program
    // would store. The game reads the stored values and ignores all three.
    png_set_gAMA_fixed(png, info, 45455);
    png_set_cHRM_fixed(png, info, 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000);
    png_set_pHYs(png, info, 2835, 2835, PNG_RESOLUTION_METER);
    // Fixed compression and filter settings keep libpng from choosing per row, which helps the
    // same picture give the same bytes.
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const image& picture) {
    std::vector<std::uint8_t> pixels;
    // Four bytes a pixel, so a 16 by 16 picture needs 1024 bytes; reserving up front avoids
    // reallocations while filling.
    pixels.reserve(std::size_t(picture.width()) * picture.height() * 4);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const rgba p = picture.at(x, y);
            pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
        }
    // The row pointers aim into pixels, which is not resized after this point, so they stay valid
    // through the write.
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height(); ++y)
        rows.push_back(pixels.data() + std::size_t(y) * picture.width() * 4);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If either create call yields null, written stays false below and the throw follows.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> out;
    const bool written = info && write_rows(png, info, picture, rows.data(), &out);
    // Runs on success and failure alike, before the throw, so the libpng structures are freed on
    // both paths.
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("libpng could not encode a picture");
    return out;
}

}  // namespace pictures
