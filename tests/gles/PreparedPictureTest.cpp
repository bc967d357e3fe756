// A picture decoded ahead (the first frame's, while the driver starts) is sized and drawn without
// its file being read again, and draws what the file draws; one the frame does not draw is let go
// with that frame and read from its file when it is drawn; a picture already on the GPU keeps it.

#include <gtest/gtest.h>

#include <cstdint>

#include "GlesTestSupport.h"
#include "engine/PictureDecoding.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"

namespace {

constexpr int kSide = 64;

// Every pixel a colour and an alpha of its own, so that a colour not multiplied by its alpha shows.
std::vector<unsigned char> seeThroughNoise(int width, int height, std::uint32_t seed) {
    std::vector<unsigned char> rgba = glestest::noise(width, height, seed);
    for (std::size_t at = 3; at < rgba.size(); at += 4) rgba[at] = static_cast<unsigned char>((at * 37) % 256);
    return rgba;
}

TEST(PreparedPicture, IsDrawnAsItsFileWithoutReadingItAndOnlyUntilItsFirstFrameEnds) {
    const auto offscreen = engine::EglOffscreen::create(kSide, kSide);
    ASSERT_NE(offscreen, nullptr);
    ASSERT_TRUE(offscreen->makeCurrent());
    glestest::CountingAssets assets;
    const std::string first = "first.png", later = "later.png";
    assets.files[first] = glestest::encodePng(40, 30, seeThroughNoise(40, 30, 11));
    assets.files[later] = glestest::encodePng(24, 24, seeThroughNoise(24, 24, 29));
    const auto sprites = [&](bool withLater) {
        std::vector<engine::SpriteDraw> draws{glestest::placedSprite(first, 40, 30, 3, 5, 1.3f)};
        if (withLater) draws.push_back(glestest::placedSprite(later, 24, 24, 30, 20, 1, 200));
        return draws;
    };

    engine::GlesRenderer plain(assets);
    plain.setOutputSize(kSide, kSide);
    const engine::FramePixels expectedFirst = glestest::drawFrame(plain, *offscreen, kSide, sprites(false));
    const engine::FramePixels expectedBoth = glestest::drawFrame(plain, *offscreen, kSide, sprites(true));

    engine::GlesRenderer renderer(assets);
    renderer.setOutputSize(kSide, kSide);
    renderer.givePrepared(first, *engine::decodePicture(assets.files[first]));
    renderer.givePrepared(later, *engine::decodePicture(assets.files[later]));
    assets.reads.clear();
    EXPECT_EQ(renderer.imageSize(first).width, 40);
    EXPECT_EQ(renderer.imageSize(later).height, 24);
    EXPECT_EQ(glestest::drawFrame(renderer, *offscreen, kSide, sprites(false)).rgba, expectedFirst.rgba);
    EXPECT_EQ(assets.reads[first], 0) << "sized and drawn from the picture given";

    EXPECT_EQ(glestest::drawFrame(renderer, *offscreen, kSide, sprites(true)).rgba, expectedBoth.rgba);
    EXPECT_EQ(assets.reads[later], 1) << "not drawn by the first frame: let go with it, then read when drawn";

    // Given again once both are on the GPU, a wrong picture changes nothing.
    const std::vector<unsigned char> wrong(24 * 24 * 4, 255);
    renderer.givePrepared(later, engine::DecodedPicture{24, 24, wrong});
    renderer.givePrepared(first, engine::DecodedPicture{24, 24, wrong});
    EXPECT_EQ(glestest::drawFrame(renderer, *offscreen, kSide, sprites(true)).rgba, expectedBoth.rgba);
    EXPECT_EQ(renderer.imageSize(first).width, 40);
}

}  // namespace
