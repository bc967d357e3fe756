/*
 * Builds pictures in memory, places them as sprites and renders them into pixels that a test can
 * compare. Raw RGBA bytes become a PNG through encodePng, so the renderer has to decode them like
 * a file. placedSprite then describes where a picture goes, and drawFrame draws a list of them and
 * reads the result back.
 */
#include "GlesTestSupport.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <sstream>

namespace glestest {

bool near(Rgba actual, Rgba expected, int tolerance) {
    // Taking the channels as int lets the difference go below zero; the bound is inclusive, so at
    // tolerance 2 a 253 matches 255 and a 252 does not.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}

std::string describe(Rgba c) {
    std::ostringstream text;
    text << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
    return text.str();
}

std::vector<unsigned char> encodePng(int width, int height, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> bytes;
    // It captures nothing, so it converts to the plain function pointer stb takes; the vector
    // arrives through the context pointer, and each call appends to it.
    const auto append = [](void* to, void* data, int size) {
        auto* const out = static_cast<std::vector<unsigned char>*>(to);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

std::vector<unsigned char> halvesPng() {
    constexpr int kWidth = 20, kHeight = 10;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The row test comes first, so green covers both halves of rows 0 and 1; below them x
            // 0 to 9 is red and 10 to 19 blue.
            const Rgba c = y < 2 ? kGreen : x < kWidth / 2 ? kRed : kBlue;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return encodePng(kWidth, kHeight, rgba);
}

std::vector<unsigned char> noise(int width, int height, std::uint32_t seed) {
    std::vector<unsigned char> rgba;
    std::uint32_t state = seed;
    for (int i = 0; i < width * height; ++i) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same picture on every
        // platform.
        state = state * 1664525u + 1013904223u;
        rgba.insert(rgba.end(), {static_cast<unsigned char>(state >> 24), static_cast<unsigned char>(state >> 16),
                                 static_cast<unsigned char>(state >> 8), 255});
    }
    return rgba;
}

engine::SpriteDraw placedSprite(const std::string& image, float width, float height, float x, float y, float scale,
                                unsigned char opacity) {
    engine::SpriteDraw draw;
    // Only the address is stored: the string must outlive the draw, so don't pass a temporary or a
    // literal.
    draw.image = &image;
    draw.contentSize = {width, height};
    draw.transform.a = draw.transform.d = scale;
    draw.transform.tx = x;
    draw.transform.ty = y;
    draw.opacity = opacity;
    return draw;
}

engine::FramePixels drawFrame(engine::GlesRenderer& renderer, engine::EglOffscreen& output, float side,
                              const std::vector<engine::SpriteDraw>& sprites) {
    renderer.beginFrame({side, side});
    for (const engine::SpriteDraw& draw : sprites) renderer.drawSprite(draw);
    renderer.endFrame();
    return output.readPixels();
}

}  // namespace glestest
