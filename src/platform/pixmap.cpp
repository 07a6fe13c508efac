#include "platform/pixmap.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/failure.h"

// libpng reports errors by longjmp. Every function below that calls libpng
// under a setjmp holds plain data only, so the jump never skips a
// destructor; decode_png, which owns the C++ objects, sees just a flag.
namespace platform {

namespace {

// Far beyond any picture of the game; refusing larger sizes keeps a corrupt
// header from asking for gigabytes.
constexpr png_uint_32 largest_side = 4096;

struct png_reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    char error[160] = "";
};

void on_error(png_structp png, png_const_charp message) {
    auto* reader = static_cast<png_reader*>(png_get_error_ptr(png));
    std::snprintf(reader->error, sizeof reader->error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (an unknown colour profile, a damaged ancillary chunk) change
// nothing in the pixels we read, so they are not worth a word.
void on_warning(png_structp, png_const_charp) {}

void on_read(png_structp png, png_bytep out, std::size_t count) {
    auto* reader = static_cast<png_reader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->position) png_error(png, "the data ends early");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

// Reads the header and asks for 8-bit RGBA whatever the stored format, with
// no gamma or colour conversion; false on an error.
bool read_header(png_reader& r, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, on_read);
    png_set_user_limits(r.png, largest_side, largest_side);
    png_read_info(r.png, r.info);
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    width = png_get_image_width(r.png, r.info);
    height = png_get_image_height(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != std::size_t(width) * 4) png_error(r.png, "unexpected row size");
    return true;
}

// Reads the image and the chunks after it, so a file cut short fails.
bool read_image(png_reader& r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    png_read_end(r.png, nullptr);
    return true;
}

struct reader_release {
    png_reader& r;
    ~reader_release() { png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr); }
};

}  // namespace

pixmap decode_png(bytes png) {
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) throw failure("not a PNG file");
    png_reader r;
    r.data = png.data();
    r.size = png.size();
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, on_error, on_warning);
    if (!r.png) throw failure("out of memory");
    reader_release release{r};
    r.info = png_create_info_struct(r.png);
    if (!r.info) throw failure("out of memory");

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!read_header(r, width, height)) throw failure(r.error);
    std::vector<png_byte> rgba(std::size_t(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + std::size_t(y) * width * 4;
    if (!read_image(r, rows.data())) throw failure(r.error);

    pixmap pixels(static_cast<int>(width), static_cast<int>(height));
    for (png_uint_32 y = 0; y < height; ++y)
        for (png_uint_32 x = 0; x < width; ++x) {
            const png_byte* p = rows[y] + x * 4;
            pixels.write(static_cast<int>(x), static_cast<int>(y),
                         std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    return pixels;
}

}  // namespace platform
