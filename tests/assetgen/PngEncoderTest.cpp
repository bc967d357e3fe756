#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

#include "DrawnColours.h"
#include "PngEncoder.h"
#include "Quantiser.h"
#include "SmallestForm.h"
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

// Straight RGBA as libpng reads the file, which (unlike the engine's decoder) checks every
// chunk's checksum, as browsers do with the page's icons; empty where it refuses the file.
Pixels readByLibpng(const Pixels& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) return {};
    image.format = PNG_FORMAT_RGBA;
    Pixels rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
    return rgba;
}

int largestDecodedDifference(const Pixels& rgba, const Pixels& png) {
    const auto decoded = engine::decodePicture(png);
    if (!decoded) return 256;
    const Pixels original = premultiplied(rgba);
    int largest = 0;
    for (std::size_t i = 0; i < original.size(); ++i) largest = std::max(largest, std::abs(original[i] - decoded->premultipliedRgba[i]));
    return largest;
}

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
        {"four colours: two bits a pixel", 13, 5, [&](int x, int y) { return std::array{u8(x % 2 * 255), u8(y % 2 * 9), u8(3), u8(255)}; }, {kPalette, 2}},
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
        EXPECT_EQ(readByLibpng(png), rgba);
    }
}

// Every straight colour of every alpha settles on one that the engine's decoder premultiplies to
// what the colour did, so that nothing drawn changes; a clear pixel becomes clear black.
TEST(DrawnColours, SettlingLeavesWhatIsDrawnAsItWas) {
    Pixels every;
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int value = 0; value < 256; ++value) {
            const auto v = static_cast<std::uint8_t>(value), a = static_cast<std::uint8_t>(alpha);
            every.insert(every.end(), {v, static_cast<std::uint8_t>(255 - value), v, a});
        }
    }
    Pixels settled = every;
    art::settleDrawnColours(settled);
    EXPECT_EQ(premultiplied(settled), premultiplied(every));
    EXPECT_EQ(Pixels(settled.begin(), settled.begin() + 4), (Pixels{0, 0, 0, 0}));
    // Of the 65,536 colours, as many are left as can be told apart once drawn: 1 + alpha for each alpha.
    EXPECT_EQ(art::countColours(settled, every.size() / 4), std::size_t{256 * 257 / 2});
}

// Anti-aliased text of one colour over clear: each alpha once drawn, but its faint edges carry
// straight colours of every value, as a renderer averaging premultiplied samples leaves them.
Pixels textOfOneColour(int width, int height) {
    return paint(width, height, [&](int x, int y) {
        const auto alpha = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
        const auto wobble = static_cast<std::uint8_t>(alpha < 40 ? (x * 31 + y * 17) % 256 : 235);
        return std::array<std::uint8_t, 4>{wobble, 235, 255, alpha};
    });
}

struct FormCase {
    std::string name;
    int width, height;
    Pixels rgba;
    // What the chosen form must be: its colour type, at most this many bits a pixel's index
    // (palettes), and whether it must draw exactly the given pixels.
    int colourType, mostBits;
    bool exact;
};

// The smallest form of each kind of picture the generator paints: few palette entries where they
// stay within the bound, the picture's own pixels where nothing smaller does.
TEST(SmallestForm, ChoosesTheFewestColoursThatStayWithinTheBound) {
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    const std::vector<FormCase> cases = {
        // 256 alphas of one colour (and many more straight colours) need a handful of entries.
        {"text of one colour", 256, 40, textOfOneColour(256, 40), kPalette, 4, false},
        // A smooth glow of one hue: a palette, of no more than 256 entries.
        {"gradient of one hue", 200, 200,
         paint(200, 200, [&](int x, int y) { return std::array{u8(120 + x / 4), u8(130 + y / 4), u8(200), u8((x + y) * 255 / 398)}; }),
         kPalette, 8, false},
        // No more than 256 drawn colours: a palette of exactly those, though fewer would stay
        // within the bound.
        {"ramp of 200 alphas of one colour", 200, 8,
         paint(200, 8, [&](int x, int) { return std::array{u8(90), u8(160), u8(230), u8(x + 40)}; }), kPalette, 8, true},
        // Colours far apart that no smaller palette keeps within the bound: all of them, exactly.
        {"few colours far apart", 64, 64,
         paint(64, 64, [&](int x, int y) { return std::array{u8(x % 8 * 36), u8(y % 8 * 36), u8((x / 8 + y / 8) % 4 * 85), u8(255)}; }),
         kPalette, 8, true},
        // Noise of every colour: no palette stays within the bound, so true colour, exactly.
        {"noise of many colours", 48, 48,
         paint(48, 48, [&](int x, int y) { const unsigned h = (x * 73856093u) ^ (y * 19349663u); return std::array{u8(h), u8(h >> 8), u8(h >> 16), u8(255)}; }),
         kRgb, 8, true},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const art::PictureForm form = art::smallestForm(c.rgba, c.width, c.height, art::kLargestInvisibleDifference);
        ASSERT_FALSE(form.png.empty());
        EXPECT_EQ(formOf(form.png).colourType, c.colourType);
        EXPECT_LE(formOf(form.png).bitDepth, c.mostBits);
        EXPECT_LE(form.largestDifference, art::kLargestInvisibleDifference);
        EXPECT_EQ(largestDecodedDifference(c.rgba, form.png), form.largestDifference);
        if (c.exact) {
            EXPECT_EQ(form.largestDifference, 0);
        }
        EXPECT_EQ(form.colours == 0, c.colourType != kPalette);
        EXPECT_FALSE(readByLibpng(form.png).empty());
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
    const std::vector<art::QuantisedPicture> ways = art::quantiseBothWays(rgba, size, size, 256);
    ASSERT_EQ(ways.size(), 2u);  // undithered, then dithered
    for (const art::QuantisedPicture& quantised : ways) {
        EXPECT_LE(art::countColours(quantised.rgba, 256), 256u);
        EXPECT_LE(quantised.largestDifference, 16);
        const Pixels png = art::encodePng(quantised.rgba, size, size);
        EXPECT_EQ(formOf(png).colourType, kPalette);
        EXPECT_EQ(largestDecodedDifference(rgba, png), quantised.largestDifference);
    }
}

TEST(Quantiser, LeavesAPictureOfFewColoursAlone) {
    const Pixels few = paint(30, 30, [](int x, int) { return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x), 0, 0, 255}; });
    EXPECT_TRUE(art::quantiseBothWays(few, 30, 30, 256).empty());
}

}  // namespace
