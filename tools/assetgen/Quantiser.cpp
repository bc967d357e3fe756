/*
 * Reduces an RGBA picture to a small palette with libimagequant and measures how far the drawn
 * result moved. quantiseBothWays() turns away input whose size does not match or that already has
 * few enough colours, builds one palette, then has remapped() apply it twice. Each remap is
 * expanded back to RGBA so that largestDrawnDifference() can compare it with the input. Nothing is
 * kept between calls.
 */
#include "Quantiser.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_set>

namespace art {

namespace {

// Adding 127 rounds to the nearest: 200 at alpha 128 is 25727 / 255 = 100. At alpha 0 the result
// is 0 whatever the channel holds.
int premultiplied(std::uint8_t channel, std::uint8_t alpha) { return (channel * alpha + 127) / 255; }

using Attributes = std::unique_ptr<liq_attr, void (*)(liq_attr*)>;
using Image = std::unique_ptr<liq_image, void (*)(liq_image*)>;
using Result = std::unique_ptr<liq_result, void (*)(liq_result*)>;

std::optional<QuantisedPicture> remapped(liq_result* result, liq_image* image, const std::vector<std::uint8_t>& rgba,
                                         float dithering) {
    liq_set_dithering_level(result, dithering);
    std::vector<unsigned char> indices(rgba.size() / 4);
    if (liq_write_remapped_image(result, image, indices.data(), indices.size()) != LIQ_OK) return std::nullopt;
    // Read after the remap, because libimagequant can still adjust the palette while it remaps.
    const liq_palette* const palette = liq_get_palette(result);
    QuantisedPicture picture;
    picture.rgba.resize(rgba.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const liq_color colour = palette->entries[indices[i]];
        picture.rgba[i * 4] = colour.r;
        picture.rgba[i * 4 + 1] = colour.g;
        picture.rgba[i * 4 + 2] = colour.b;
        picture.rgba[i * 4 + 3] = colour.a;
    }
    picture.largestDifference = largestDrawnDifference(rgba, picture.rgba);
    return picture;
}

}  // namespace

std::vector<QuantisedPicture> quantiseBothWays(const std::vector<std::uint8_t>& rgba, int width, int height, int colours) {
    colours = std::clamp(colours, 2, 256);
    // The library reads width * height * 4 bytes through a bare pointer, so the size must match;
    // the product is taken in size_t to avoid int overflow. countColours() stops at colours + 1,
    // which is enough to tell whether the picture already fits.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 ||
        countColours(rgba, static_cast<std::size_t>(colours)) <= static_cast<std::size_t>(colours)) {
        return {};
    }
    const Attributes attributes(liq_attr_create(), liq_attr_destroy);
    if (!attributes) return {};
    liq_set_speed(attributes.get(), 1);  // the slowest and best: the generator runs once a build
    liq_set_max_colors(attributes.get(), colours);
    const Image image(liq_image_create_rgba(attributes.get(), rgba.data(), width, height, 0), liq_image_destroy);
    liq_result* quantised = nullptr;
    if (!image || liq_image_quantize(image.get(), attributes.get(), &quantised) != LIQ_OK) return {};
    const Result result(quantised, liq_result_destroy);
    std::vector<QuantisedPicture> each;
    // The order matters: smallestForm() takes index 0 to be the undithered way.
    for (const float dithering : {0.0f, 1.0f}) {
        std::optional<QuantisedPicture> picture = remapped(result.get(), image.get(), rgba, dithering);
        if (!picture) return {};
        each.push_back(std::move(*picture));
    }
    return each;
}

int largestDrawnDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0;
    for (std::size_t at = 0; at + 3 < a.size() && at + 3 < b.size(); at += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int difference = std::abs(premultiplied(a[at + c], a[at + 3]) - premultiplied(b[at + c], b[at + 3]));
            largest = std::max(largest, difference);
        }
        // Alpha is compared by itself: opaque black and a clear pixel both premultiply to 0, and
        // only this line tells them apart, by 255.
        largest = std::max(largest, std::abs(a[at + 3] - b[at + 3]));
    }
    return largest;
}

std::size_t countColours(const std::vector<std::uint8_t>& rgba, std::size_t limit) {
    std::unordered_set<std::uint32_t> colours;
    // Straight values are counted, so clear pixels with different hidden colours count as
    // different.
    for (std::size_t at = 0; at + 3 < rgba.size() && colours.size() <= limit; at += 4) {
        colours.insert(std::uint32_t{rgba[at]} << 24 | std::uint32_t{rgba[at + 1]} << 16 |
                       std::uint32_t{rgba[at + 2]} << 8 | rgba[at + 3]);
    }
    return colours.size();
}


}  // namespace art
