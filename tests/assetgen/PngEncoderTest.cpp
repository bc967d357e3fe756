#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PngEncoder.h"
#include "Quantiser.h"
#include "engine/PictureDecoding.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// A picture painted pixel by pixel: (x, y) -> RGBA.
Pixels paint(int width, int height, const std::function<std::array<std::uint8_t, 4>(int, int)>& colour) {
    Pixels rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    }
    return rgba;
}

Pixels premultiplied(Pixels rgba) {
    engine::premultiplyAlpha(rgba.data(), rgba.size() / 4);
    return rgba;
}

// The PNG's colour type and bit depth, from its header.
struct Form {
    int colourType, bitDepth;
};
Form formOf(const Pixels& png) { return {png.at(25), png.at(24)}; }

constexpr int kPalette = 3, kRgb = 2, kRgba = 6;

struct Case {
    std::string name;
    int width, height;
    std::function<std::array<std::uint8_t, 4>(int, int)> colour;
    Form form;
};

// Each form the writer chooses decodes to exactly the given pixels through the engine's decoder.
TEST(PngEncoder, WritesTheSmallestFormThatDecodesToTheSamePixels) {
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    const std::vector<Case> cases = {
        {"two colours: one bit a pixel", 33, 7, [&](int x, int) { return std::array{u8(x % 2 * 255), u8(0), u8(0), u8(255)}; }, {kPalette, 1}},
        {"sixteen colours, some see-through", 20, 9,
         [&](int x, int y) { return std::array{u8(x % 4 * 60), u8(y % 2 * 100), u8(7), u8((x + y) % 4 == 0 ? 0 : 255)}; }, {kPalette, 4}},
        {"alpha ramp, 256 colours", 256, 3, [&](int x, int) { return std::array{u8(200), u8(100), u8(50), u8(x)}; }, {kPalette, 8}},
        {"opaque, more than 256 colours", 40, 40,
         [&](int x, int y) { return std::array{u8(x * 6), u8(y * 6), u8((x * y) % 256), u8(255)}; }, {kRgb, 8}},
        {"see-through, more than 256 colours", 40, 40,
         [&](int x, int y) { return std::array{u8(x * 6), u8(y * 6), u8(90), u8(x * y % 256)}; }, {kRgba, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixels rgba = paint(c.width, c.height, c.colour);
        const Pixels png = art::encodePng(rgba, c.width, c.height);
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(formOf(png).colourType, c.form.colourType);
        EXPECT_EQ(formOf(png).bitDepth, c.form.bitDepth);
        const auto decoded = engine::decodePicture(png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        EXPECT_EQ(decoded->premultipliedRgba, premultiplied(rgba));
    }
}

TEST(PngEncoder, RefusesPixelsThatDoNotMatchTheSize) {
    EXPECT_TRUE(art::encodePng(Pixels(4 * 10, 0), 3, 3).empty());
    EXPECT_TRUE(art::encodePng({}, 0, 0).empty());
}

// A glow of many colours comes down to a palette whose drawn pixels stay close to the original's,
// and the difference it reports is the one the decoded file shows.
TEST(Quantiser, BringsManyColoursToAPaletteCloseToThem) {
    const int size = 64;
    const auto glow = [&](int x, int y) {
        const int distance = std::min(255, (std::abs(x - size / 2) + std::abs(y - size / 2)) * 4);
        return std::array{static_cast<std::uint8_t>(255 - distance), static_cast<std::uint8_t>(180 - distance / 2),
                          static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(255 - distance)};
    };
    const Pixels rgba = paint(size, size, glow);
    ASSERT_GT(art::countColours(rgba, 256), 256u);
    const auto quantised = art::quantise(rgba, size, size);
    ASSERT_TRUE(quantised.has_value());
    EXPECT_LE(art::countColours(quantised->rgba, 256), 256u);
    EXPECT_LE(quantised->largestDifference, 16);

    const Pixels png = art::encodePng(quantised->rgba, size, size);
    EXPECT_EQ(formOf(png).colourType, kPalette);
    const auto decoded = engine::decodePicture(png);
    ASSERT_TRUE(decoded.has_value());
    const Pixels original = premultiplied(rgba);
    int largest = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        largest = std::max(largest, std::abs(original[i] - decoded->premultipliedRgba[i]));
    }
    EXPECT_EQ(largest, quantised->largestDifference);
}

TEST(Quantiser, LeavesAPictureOfFewColoursAlone) {
    const Pixels few = paint(30, 30, [](int x, int) { return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x), 0, 0, 255}; });
    EXPECT_FALSE(art::quantise(few, 30, 30).has_value());
}

}  // namespace
