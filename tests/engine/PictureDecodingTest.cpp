#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/PictureDecoding.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A chunk as a PNG holds it; the decoder does not check the CRC, so it is left as zero.
Bytes chunk(const char (&type)[5], const Bytes& data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    Bytes bytes;
    for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<unsigned char>(length >> shift));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(type[i]));
    for (const unsigned char byte : data) bytes.push_back(byte);
    for (int i = 0; i < 4; ++i) bytes.push_back(0);
    return bytes;
}


// A 2 x 1 RGBA picture, opaque red then half-transparent green, made of the given chunks between
// its header and its end; kPixels is its one compressed row.
const Bytes kPixels{0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b, 0x00, 0x10, 0x79, 0x03, 0x7e};

Bytes picture(const std::vector<Bytes>& middle) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Bytes& part : std::vector<Bytes>{chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 6, 0, 0, 0})}) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    for (const Bytes& part : middle) bytes.insert(bytes.end(), part.begin(), part.end());
    const Bytes end = chunk("IEND", {});
    bytes.insert(bytes.end(), end.begin(), end.end());
    return bytes;
}

}  // namespace

// Image data chunks of no bytes are legal and add nothing: the picture decodes as it would without
// them (and without the decoder copying into a buffer it never made, which the sanitizers catch).
TEST(PictureDecoding, EmptyImageDataChunksAddNothing) {
    const Bytes firstHalf(kPixels.begin(), kPixels.begin() + 7);
    const Bytes secondHalf(kPixels.begin() + 7, kPixels.end());
    const struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"one data chunk", picture({chunk("IDAT", kPixels)})},
        {"an empty data chunk first", picture({chunk("IDAT", {}), chunk("IDAT", kPixels)})},
        {"empty data chunks around and between halves",
         picture({chunk("IDAT", {}), chunk("IDAT", firstHalf), chunk("IDAT", {}), chunk("IDAT", secondHalf),
                  chunk("IDAT", {})})},
    };
    const Bytes expected{255, 0, 0, 255, 0, 128, 0, 128};  // the green premultiplied by its alpha
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<engine::DecodedPicture> decoded = engine::decodePicture(c.bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, 2);
        EXPECT_EQ(decoded->height, 1);
        EXPECT_EQ(decoded->premultipliedRgba, expected);
    }

    SCOPED_TRACE("only empty data chunks");
    EXPECT_FALSE(engine::decodePicture(picture({chunk("IDAT", {}), chunk("IDAT", {})})).has_value());
}

// Every alpha multiplies the colour to the nearest step (never a tie: 255 is odd), so a full alpha
// keeps the colour exactly and none leaves black; the alpha itself stays.
TEST(PictureDecoding, PremultipliesEachAlphaToTheNearestStep) {
    Bytes rgba, expected;
    for (unsigned alpha = 0; alpha < 256; ++alpha) {
        for (const unsigned colour : {0u, 1u, 127u, 128u, 254u, 255u}) {
            for (const unsigned c : {colour, 255 - colour, colour / 2}) {
                rgba.push_back(static_cast<unsigned char>(c));
                expected.push_back(static_cast<unsigned char>(std::lround(c * alpha / 255.0)));
            }
            rgba.push_back(static_cast<unsigned char>(alpha));
            expected.push_back(static_cast<unsigned char>(alpha));
        }
    }
    engine::premultiplyAlpha(rgba.data(), rgba.size() / 4);
    EXPECT_EQ(rgba, expected);
}
