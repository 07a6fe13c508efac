// PNG decoding: stored values come back untouched whatever colour chunks a
// file carries, other formats expand to 8-bit RGBA, and damaged data is
// refused with platform::failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/pixmap.h"
#include "platform_png.h"

namespace {

using png_fixture::byte_vector;

// Mid-tones and transparent pixels with a colour: what a gamma or alpha
// conversion would change first.
const std::vector<std::uint32_t> sample = {
    0xff000000, 0xffffffff, 0xff808080, 0xff402010, 0x00ffffff, 0x00123456,
    0xffff0000, 0xff00ff00, 0xff0000ff, 0xff7f3f1f, 0xfffe0102, 0x80c0c0c0,
};
constexpr int sample_width = 4;
constexpr int sample_height = 3;

std::vector<std::uint32_t> decoded(const byte_vector& png) {
    const platform::pixmap pixels = platform::decode_png(png);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) out.push_back(pixels.read(x, y));
    return out;
}

byte_vector sample_png() { return png_fixture::write_argb(sample_width, sample_height, sample); }

// The size is checked on its own first, so a wrong width or height is reported plainly rather than
// only as a longer or shorter list of values.
TEST(decode_png, gives_the_stored_values_and_size) {
    const platform::pixmap pixels = platform::decode_png(sample_png());
    EXPECT_EQ(pixels.width(), sample_width);
    EXPECT_EQ(pixels.height(), sample_height);
    EXPECT_EQ(decoded(sample_png()), sample);
}

// The name is given to SCOPED_TRACE, and chunks holds the raw bytes of one or more whole chunks,
// joined end to end, to be spliced in after the header.
struct colour_chunk_case {
    const char* name;
    byte_vector chunks;
};

// A gAMA chunk's data is one 4-byte value placed at offset 0 with put_u32; the case names read it
// as the gamma times 100000, so 45455 is labelled 0.45455.
byte_vector gamma_chunk(std::uint32_t gamma) {
    byte_vector data(4);
    png_fixture::put_u32(data, 0, gamma);
    return png_fixture::chunk("gAMA", data);
}

// The eight values take 4 bytes each: value i goes to offset 4*i, so the last lands at 28 and
// fills the 32-byte buffer exactly.
byte_vector chromaticity_chunk() {
    // Wide-gamut primaries, far from sRGB.
    const std::uint32_t values[] = {34567, 32900, 73470, 26530, 11400, 82650, 13100, 4600};
    byte_vector data(32);
    for (int i = 0; i < 8; ++i) png_fixture::put_u32(data, 4 * static_cast<std::size_t>(i), values[i]);
    return png_fixture::chunk("cHRM", data);
}

// The data is the name "some", a zero ending the name, a zero compression-method byte, then the
// compressed profile: 200 copies of one byte, which the case names call bogus.
byte_vector profile_chunk() {
    byte_vector data = {'s', 'o', 'm', 'e', 0, 0};
    const byte_vector profile = png_fixture::compressed(byte_vector(200, 0x5a));
    data.insert(data.end(), profile.begin(), profile.end());
    return png_fixture::chunk("iCCP", data);
}

// Parts are appended in the order given, and an empty part adds nothing.
byte_vector joined(std::vector<byte_vector> parts) {
    byte_vector out;
    for (const byte_vector& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Every case expects the exact sample back, so a gamma of 1.0 or 2.2 that moved a mid-tone such as
// 0xff808080, or a profile that touched any channel, would fail it.
TEST(decode_png, applies_no_colour_chunk) {
    const colour_chunk_case cases[] = {
        {"gAMA 0.45455", gamma_chunk(45455)},
        {"gAMA 1.0", gamma_chunk(100000)},
        {"gAMA 2.2 (inverted)", gamma_chunk(220000)},
        {"cHRM", chromaticity_chunk()},
        {"sRGB", png_fixture::chunk("sRGB", {0})},
        {"iCCP with a bogus profile", profile_chunk()},
        {"pHYs", png_fixture::chunk("pHYs", {0, 0, 11, 19, 0, 0, 11, 19, 1})},
        {"gAMA, cHRM and iCCP together", joined({gamma_chunk(100000), chromaticity_chunk(), profile_chunk()})},
    };
    // EXPECT_EQ does not stop the loop, so the trace names whichever cases went wrong.
    for (const colour_chunk_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded(png_fixture::insert_after_header(sample_png(), c.chunks)), sample);
    }
}

struct format_case {
    const char* name;
    png_fixture::image file;
    std::vector<std::uint32_t> expected;
};

// Only the five header and data fields are set here; callers set palette or interlaced on the
// result when a case needs them.
png_fixture::image file(int width, int height, int colour_type, int bit_depth, byte_vector rows) {
    png_fixture::image f;
    f.width = width;
    f.height = height;
    f.colour_type = colour_type;
    f.bit_depth = bit_depth;
    f.rows = std::move(rows);
    return f;
}

TEST(decode_png, expands_other_formats_to_8_bit_rgba) {
    // Indices 2, 0, 1 pick palette entries, so the first pixel is (0, 255, 0) giving 0xff00ff00
    // and the second is (10, 20, 30) giving 0xff0a141e, all opaque.
    png_fixture::image palette = file(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1});
    palette.palette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};
    // The rows are built from sample by splitting each ARGB value into R, G, B, A bytes:
    // 0xff402010 gives 0x40, 0x20, 0x10, 0xff.
    png_fixture::image interlaced = file(sample_width, sample_height, PNG_COLOR_TYPE_RGBA, 8, {});
    for (std::uint32_t p : sample)
        interlaced.rows.insert(interlaced.rows.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p),
                                                       std::uint8_t(p >> 24)});
    interlaced.interlaced = true;
    // The 1-bit grey byte 0b10100000 gives bits 1, 0, 1 to the three pixels, and the remaining
    // bits are padding. A grey-alpha pair of 0x40, 0x00 keeps its grey under zero alpha. The
    // 16-bit case expects the high byte of each sample with no rounding: 0x34ff becomes 0x34 and
    // an alpha of 0x0001 becomes 0, giving 0xff123456 and 0x00ab0001.
    const format_case cases[] = {
        {"palette", palette, {0xff00ff00, 0xff0a141e, 0xffc86432}},
        {"grey", file(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 0x80, 0xff}), {0xff000000, 0xff808080, 0xffffffff}},
        {"grey, 1 bit", file(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}), {0xffffffff, 0xff000000, 0xffffffff}},
        {"grey and alpha", file(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0x00, 0xc0, 0xff}),
         {0x00404040, 0xffc0c0c0}},
        {"RGB", file(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252}), {0xff010203, 0xfffafbfc}},
        {"RGBA, 16 bits", file(1, 2, PNG_COLOR_TYPE_RGBA, 16, {0x12, 0x00, 0x34, 0xff, 0x56, 0x80, 0xff, 0xff,  //
                                                               0xab, 0xcd, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01}),
         {0xff123456, 0x00ab0001}},
        {"interlaced RGBA", interlaced, sample},
    };
    for (const format_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded(png_fixture::write(c.file)), c.expected);
    }
}

// name is a std::string because the cut cases build it with std::to_string.
struct corrupt_case {
    std::string name;
    byte_vector data;
};

// at is where IHDR begins: 4 bytes of length and 4 of type come first, so width is at +8, height
// at +12, bit depth at +16 and colour type at +17. fix_crc then makes the CRC agree, so only the
// field values are wrong.
byte_vector with_header(std::uint32_t width, std::uint32_t height, std::uint8_t bit_depth, std::uint8_t colour_type) {
    byte_vector png = sample_png();
    const std::size_t at = png_fixture::find_chunk(png, "IHDR");
    png_fixture::put_u32(png, at + 8, width);
    png_fixture::put_u32(png, at + 12, height);
    png[at + 16] = bit_depth;
    png[at + 17] = colour_type;
    png_fixture::fix_crc(png, at);
    return png;
}

// Replaces the IDAT chunk's data, keeping its CRC correct.
byte_vector with_image_data(const byte_vector& data) {
    const byte_vector png = sample_png();
    const std::size_t at = png_fixture::find_chunk(png, "IDAT");
    // Everything before IDAT is kept as it is.
    byte_vector out(png.begin(), png.begin() + static_cast<long>(at));
    const byte_vector replaced = png_fixture::chunk("IDAT", data);
    out.insert(out.end(), replaced.begin(), replaced.end());
    // The old chunk spans 12 bytes (length, type and CRC) plus its data length, so copying resumes
    // at the chunk after it.
    out.insert(out.end(), png.begin() + static_cast<long>(at + 12 + png_fixture::get_u32(png, at)), png.end());
    return out;
}

std::vector<corrupt_case> corrupt_cases() {
    const byte_vector good = sample_png();
    std::vector<corrupt_case> cases;
    const std::size_t idat = png_fixture::find_chunk(good, "IDAT");
    // The cut lengths are: 0 bytes; 4, inside the 8-byte signature; 8, the signature alone; 20,
    // inside IHDR; 33, which is 8 plus IHDR's 12 + 13, ending just after the header; 40; 10 bytes
    // into IDAT; without the last 12 bytes, which no_data below treats as the closing chunk; and
    // one byte short of the end.
    for (std::size_t length : {std::size_t(0), std::size_t(4), std::size_t(8), std::size_t(20), std::size_t(33),
                               std::size_t(40), idat + 10, good.size() - 12, good.size() - 1})
        cases.push_back({"cut to " + std::to_string(length) + " bytes", byte_vector(good.begin(), good.begin() + static_cast<long>(length))});

    byte_vector signature = good;
    signature[1] ^= 0x20;
    cases.push_back({"bad signature", signature});
    byte_vector header_crc = good;
    // IHDR's data is 13 bytes, so at + 8 + 13 is the first byte of its CRC.
    header_crc[png_fixture::find_chunk(good, "IHDR") + 8 + 13] ^= 1;
    cases.push_back({"bad IHDR CRC", header_crc});
    byte_vector data_crc = good;
    // Likewise, 8 bytes past the start plus the data length is the first byte of IDAT's CRC.
    data_crc[idat + 8 + png_fixture::get_u32(good, idat)] ^= 1;
    cases.push_back({"bad IDAT CRC", data_crc});

    cases.push_back({"garbage IDAT", with_image_data(byte_vector(40, 0xa7))});
    // A row is one filter byte plus 4 bytes for each of 4 pixels, 17 in all, so two rows make 34
    // zero bytes, a well-formed stream one row too short.
    cases.push_back({"IDAT one row short",
                     with_image_data(png_fixture::compressed(byte_vector((1 + 4 * sample_width) * (sample_height - 1), 0)))});
    cases.push_back({"empty IDAT", with_image_data({})});
    // Colour type 6 with depth 8 is the RGBA form, as the "RGBA at 4 bits" case names it; 100000
    // by 100000 is 10^10 pixels.
    cases.push_back({"huge width", with_header(0x7fffffff, 3, 8, 6)});
    cases.push_back({"huge sides", with_header(100000, 100000, 8, 6)});
    cases.push_back({"width 0", with_header(0, 3, 8, 6)});
    cases.push_back({"unknown colour type", with_header(4, 3, 8, 7)});
    cases.push_back({"RGBA at 4 bits", with_header(4, 3, 4, 6)});
    // The file keeps the signature, IHDR and any chunks before IDAT, then jumps to the last 12
    // bytes.
    byte_vector no_data(good.begin(), good.begin() + static_cast<long>(idat));
    no_data.insert(no_data.end(), good.end() - 12, good.end());
    cases.push_back({"no IDAT", no_data});
    byte_vector noise = good;
    // The signature stays intact and every later byte becomes i*131+7 cut to 8 bits, so the
    // refusal has to come from the chunks.
    for (std::size_t i = 8; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
    cases.push_back({"noise after the signature", noise});
    return cases;
}

// Only platform::failure is caught, so any other exception fails the test too, and a decode that
// returns records "decoded".
TEST(decode_png, refuses_damaged_data_with_a_reason) {
    for (const corrupt_case& c : corrupt_cases()) {
        SCOPED_TRACE(c.name);
        try {
            platform::decode_png(c.data);
            ADD_FAILURE() << "decoded";
        } catch (const platform::failure& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

}  // namespace
