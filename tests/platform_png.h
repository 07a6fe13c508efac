#pragma once
// Small PNG files made in the tests: written with libpng, then taken apart
// chunk by chunk to add ancillary chunks or to damage them.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

namespace png_fixture {

using byte_vector = std::vector<std::uint8_t>;

struct image {
    int width = 0;
    int height = 0;
    int colour_type = PNG_COLOR_TYPE_RGBA;
    int bit_depth = 8;
    bool interlaced = false;
    byte_vector rows;                // packed rows in the file's own format
    std::vector<png_color> palette;  // for PNG_COLOR_TYPE_PALETTE
};

inline void append(png_structp png, png_bytep data, std::size_t count) {
    auto* out = static_cast<byte_vector*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

inline void flush(png_structp) {}

// Holds plain data only: libpng leaves it by longjmp on an error.
inline bool write_rows(png_structp png, png_infop info, const image& picture, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, picture.width, picture.height, picture.bit_depth, picture.colour_type,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

inline byte_vector write(const image& picture) {
    byte_vector out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append, flush);
    const std::size_t stride = picture.rows.size() / static_cast<std::size_t>(picture.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(const_cast<png_bytep>(picture.rows.data()) + stride * static_cast<std::size_t>(y));
    const bool written = write_rows(png, info, picture, rows.data());
    png_destroy_write_struct(&png, &info);
    return written ? out : byte_vector{};
}

// An 8-bit RGBA file from pixels given as 0xAARRGGBB, row by row.
inline byte_vector write_argb(int width, int height, const std::vector<std::uint32_t>& argb) {
    image picture;
    picture.width = width;
    picture.height = height;
    for (std::uint32_t p : argb) {
        picture.rows.push_back(static_cast<std::uint8_t>(p >> 16));
        picture.rows.push_back(static_cast<std::uint8_t>(p >> 8));
        picture.rows.push_back(static_cast<std::uint8_t>(p));
        picture.rows.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    return write(picture);
}

inline void put_u32(byte_vector& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

inline std::uint32_t get_u32(const byte_vector& in, std::size_t at) {
    return std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 | std::uint32_t(in[at + 2]) << 8 | in[at + 3];
}

// A whole chunk: length, type, data and a correct CRC.
inline byte_vector chunk(const std::string& type, const byte_vector& data) {
    byte_vector out(8 + data.size() + 4);
    put_u32(out, 0, static_cast<std::uint32_t>(data.size()));
    std::copy(type.begin(), type.end(), out.begin() + 4);
    std::copy(data.begin(), data.end(), out.begin() + 8);
    const uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(4 + data.size()));
    put_u32(out, 8 + data.size(), static_cast<std::uint32_t>(crc));
    return out;
}

// Offset of the first chunk of this type (its length field), or 0.
inline std::size_t find_chunk(const byte_vector& png, const std::string& type) {
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + get_u32(png, at))
        if (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) == type)
            return at;
    return 0;
}

// Recomputes the CRC of the chunk at this offset after its data was edited.
inline void fix_crc(byte_vector& png, std::size_t at) {
    const std::uint32_t length = get_u32(png, at);
    put_u32(png, at + 8 + length, static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, 4 + length)));
}

inline byte_vector insert_after_header(byte_vector png, const byte_vector& extra) {
    const std::size_t after = find_chunk(png, "IHDR") + 12 + 13;
    png.insert(png.begin() + static_cast<long>(after), extra.begin(), extra.end());
    return png;
}

inline byte_vector compressed(const byte_vector& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    byte_vector out(size);
    compress(out.data(), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

}  // namespace png_fixture
