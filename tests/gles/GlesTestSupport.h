#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetSource.h"
#include "engine/Renderer.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/FramePixels.h"
#include "engine/gles/GlesRenderer.h"

namespace glestest {

using Rgba = engine::FramePixels::Rgba;

inline constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

// Serves pictures from memory and counts how often each one was read.
class CountingAssets : public engine::AssetSource {
public:
    std::optional<std::vector<unsigned char>> read(const std::string& name) const override {
        ++reads[name];
        const auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, std::vector<unsigned char>> files;
    mutable std::map<std::string, int> reads;
};

// Every channel within `tolerance` of the expected one.
bool near(Rgba actual, Rgba expected, int tolerance);
std::string describe(Rgba colour);

// A PNG of width x height pixels, rows top down, R, G, B, A.
std::vector<unsigned char> encodePng(int width, int height, const std::vector<unsigned char>& rgba);
// Every pixel a colour of its own, opaque, from a seeded generator: any sampling that reads a
// neighbour shows.
std::vector<unsigned char> noise(int width, int height, std::uint32_t seed = 12345);
// A 20 x 10 picture: its left half red, its right half blue, its top two rows green (which way is
// up), all opaque.
std::vector<unsigned char> halvesPng();

// A sprite of a whole picture, width x height design units, scaled and placed at (x, y).
engine::SpriteDraw placedSprite(const std::string& image, float width, float height, float x, float y,
                                float scale = 1, unsigned char opacity = 255);
// One frame of a square design of side units drawn with these sprites, as the output shows it.
engine::FramePixels drawFrame(engine::GlesRenderer& renderer, engine::EglOffscreen& output, float side,
                              const std::vector<engine::SpriteDraw>& sprites);

}  // namespace glestest
