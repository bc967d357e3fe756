// How long a picture holds memory on the GPU: a backdrop drawn from its scaled copy lets its own
// texture go and is read again the moment it is drawn otherwise, pictures of a texture of their
// own go sooner than the small ones of an atlas page, and a sprite that shows nothing uploads
// nothing. None of it may show in the pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "GlesTestSupport.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"

namespace {

using glestest::describe;
using glestest::noise;

constexpr int kSide = 100;  // the output, in pixels and in design units alike


class TextureLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen_ = engine::EglOffscreen::create(kSide, kSide);
        ASSERT_NE(offscreen_, nullptr);
        ASSERT_TRUE(offscreen_->makeCurrent());
        assets_.files[backdrop_] = glestest::encodePng(300, 300, noise(300, 300, 12345));
        assets_.files[small_] = glestest::encodePng(30, 30, noise(30, 30, 777));
        renderer_ = std::make_unique<engine::GlesRenderer>(assets_);
        renderer_->setOutputSize(kSide, kSide);
        renderer_->setCopiesScaledPictures(true);
    }

    static engine::SpriteDraw sprite(const std::string& image, float side, float x, float y, float scale,
                                     unsigned char opacity = 255) {
        return glestest::placedSprite(image, side, side, x, y, scale, opacity);
    }

    engine::FramePixels frame(const std::vector<engine::SpriteDraw>& sprites) {
        return glestest::drawFrame(*renderer_, *offscreen_, kSide, sprites);
    }

    std::unique_ptr<engine::EglOffscreen> offscreen_;
    glestest::CountingAssets assets_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    std::string backdrop_ = "backdrop.png", small_ = "small.png";
};

// The backdrop at one place long enough stands on its copy alone (the output's size, not the
// picture's); faded or moved it is read again, and every frame
// shows what a renderer that never copies (and so always holds the picture) shows.
TEST_F(TextureLifetimeTest, ABackdropOnItsCopyAloneDrawsWhatThePictureDraws) {
    const engine::SpriteDraw still = sprite(backdrop_, 300, -3.3f, -7.1f, 0.37f);
    const std::vector<std::pair<engine::SpriteDraw, int>> later = {
        {sprite(backdrop_, 300, -3.3f, -7.1f, 0.37f, 200), 3},  // faded: the copy cannot serve
        {still, 70},                                             // on its copy alone again
        {sprite(backdrop_, 300, 5, 2, 0.41f), 3},               // moved: read again, copied again
        {still, 3}};                                            // back where it was
    const auto play = [&](bool copies, bool check) {
        renderer_ = std::make_unique<engine::GlesRenderer>(assets_);
        renderer_->setOutputSize(kSide, kSide);
        renderer_->setCopiesScaledPictures(copies);
        std::vector<engine::FramePixels> frames;
        for (int i = 0; i < 90; ++i) frames.push_back(frame({still, sprite(small_, 30, 40, 40, 1)}));
        const int reads = assets_.reads[backdrop_];
        if (check) {
            EXPECT_EQ(renderer_->textureBytesResident(), std::size_t{kSide} * kSide * 4 + 1024u * 1024 * 4)
                << "the copy and the small picture's page, not the picture itself";
            EXPECT_EQ(renderer_->texturesResident(), 2u) << "the backdrop still counts as held";
        }
        for (int i = 0; i < 30; ++i) frames.push_back(frame({still, sprite(small_, 30, 40, 40, 1)}));
        if (check) {
            EXPECT_EQ(assets_.reads[backdrop_], reads) << "not read again while the copy serves";
        }
        for (const auto& [draw, count] : later) {
            for (int i = 0; i < count; ++i) frames.push_back(frame({draw, sprite(small_, 30, 40, 40, 1)}));
        }
        if (check) {
            EXPECT_EQ(assets_.reads[backdrop_], reads + 2) << "read again when faded and when moved, else kept";
        }
        return frames;
    };
    const std::vector<engine::FramePixels> copied = play(true, true);
    const std::vector<engine::FramePixels> drawn = play(false, false);
    ASSERT_EQ(copied.size(), drawn.size());
    for (std::size_t i = 0; i < copied.size(); ++i) ASSERT_EQ(copied[i].rgba, drawn[i].rgba) << "frame " << i;
    EXPECT_NE(copied[192].rgba, copied[193].rgba) << "moved";
}

// A picture of its own texture goes after the shorter wait, a picture of an atlas page after the
// longer one; each is read again and drawn as before.
TEST_F(TextureLifetimeTest, PicturesOfTheirOwnTextureGoFirst) {
    renderer_->setReleaseAfterFrames(200, 40);
    const std::vector<engine::SpriteDraw> both = {sprite(backdrop_, 300, 0, 0, 1.0f / 3, 128), sprite(small_, 30, 40, 40, 1)};
    const engine::FramePixels first = frame(both);
    EXPECT_EQ(renderer_->texturesResident(), 2u);
    for (int i = 0; i < 100; ++i) frame({});
    EXPECT_EQ(renderer_->texturesResident(), 1u) << "only the atlas picture is left";
    EXPECT_EQ(renderer_->atlasPages(), 1u);
    for (int i = 0; i < 150; ++i) frame({});
    EXPECT_EQ(renderer_->texturesResident(), 0u);
    EXPECT_EQ(renderer_->atlasPages(), 0u);
    const engine::FramePixels again = frame(both);
    EXPECT_EQ(again.rgba, first.rgba);
    EXPECT_EQ(assets_.reads[backdrop_], 3) << "sized, decoded, decoded again";

    // A backdrop standing on its copy alone goes the same way, copy and all.
    for (int i = 0; i < 70; ++i) frame({sprite(backdrop_, 300, 0, 0, 1.0f / 3)});
    EXPECT_EQ(renderer_->textureBytesResident(), std::size_t{kSide} * kSide * 4 + 1024u * 1024 * 4) << "its copy and the page";
    for (int i = 0; i < 100; ++i) frame({});
    EXPECT_EQ(renderer_->texturesResident(), 1u) << "the atlas picture, not yet due";
    EXPECT_EQ(renderer_->textureBytesResident(), 1024u * 1024 * 4);
}

// Before a picture is decoded, large pictures the last frame did not draw let go, and in the first
// frame of another screen (another first picture) every one not drawn yet in it; a large picture
// the last frame drew stays while the screen is the same, and every picture that went is read
// again and drawn as before.
TEST_F(TextureLifetimeTest, AScreenThatWentLetsItsPicturesGoBeforeTheNextOnesAreDecoded) {
    const std::string panel = "panel.png", other = "other.png", title = "title.png", dot = "dot.png";
    assets_.files[dot] = glestest::encodePng(30, 30, noise(30, 30, 8));
    assets_.files[panel] = glestest::encodePng(300, 300, noise(300, 300, 5));
    assets_.files[other] = glestest::encodePng(300, 300, noise(300, 300, 99));
    assets_.files[title] = glestest::encodePng(300, 300, noise(300, 300, 31));
    renderer_->setCopiesScaledPictures(false);  // every large picture holds its own texture
    const auto at = [&](const std::string& image, float x) { return sprite(image, 300, x, 0, 0.1f); };
    constexpr std::size_t kLarge = 300 * 300 * 4, kPage = 1024 * 1024 * 4;

    const engine::FramePixels first = frame({at(backdrop_, 0), at(panel, 60)});
    frame({at(backdrop_, 0), at(panel, 60), sprite(small_, 30, 40, 40, 1)});
    frame({at(backdrop_, 0), at(panel, 60)});
    frame({at(backdrop_, 0), at(other, 30), at(panel, 60)});  // a new one before the panel
    EXPECT_EQ(assets_.reads[panel], 2) << "drawn in the last frame, on the same screen: kept";
    EXPECT_EQ(assets_.reads[small_], 2) << "a small one keeps its place for longer";
    EXPECT_EQ(renderer_->texturesResident(), 4u);

    frame({at(backdrop_, 0)});
    frame({at(backdrop_, 0), sprite(dot, 30, 40, 40, 1)});
    EXPECT_EQ(renderer_->texturesResident(), 3u) << "the panel and the other were not drawn in the last frame";
    EXPECT_EQ(renderer_->textureBytesResident(), kLarge + kPage);

    frame({at(title, 0)});
    EXPECT_EQ(renderer_->texturesResident(), 1u) << "another screen: the backdrop and the small ones went before the title came";
    EXPECT_EQ(renderer_->atlasPages(), 0u);
    EXPECT_EQ(renderer_->textureBytesResident(), kLarge);

    const int backdropReads = assets_.reads[backdrop_];
    const engine::FramePixels back = frame({at(backdrop_, 0), at(panel, 60)});
    EXPECT_EQ(back.rgba, first.rgba);
    EXPECT_EQ(assets_.reads[backdrop_], backdropReads + 1);
}

// A picture of one colour, however large, holds one pixel and stays: a fade over the whole screen
// is not decoded again at every change of screen.
TEST_F(TextureLifetimeTest, APictureOfOneColourStays) {
    const std::string fade = "fade.png", title = "title.png";
    assets_.files[fade] = glestest::encodePng(300, 300, std::vector<unsigned char>(300 * 300 * 4, 0));
    assets_.files[title] = glestest::encodePng(300, 300, noise(300, 300, 31));
    renderer_->setReleaseAfterFrames(200, 40);
    const engine::FramePixels first = frame({sprite(fade, 300, 0, 0, 1.0f / 3), sprite(backdrop_, 300, 0, 0, 0.2f)});
    frame({sprite(title, 300, 0, 0, 1.0f / 3)});  // another screen's first frame
    for (int i = 0; i < 300; ++i) frame({});
    EXPECT_EQ(renderer_->texturesResident(), 1u) << "only the fade";
    EXPECT_EQ(renderer_->textureBytesResident(), 4u);
    const engine::FramePixels again = frame({sprite(fade, 300, 0, 0, 1.0f / 3), sprite(backdrop_, 300, 0, 0, 0.2f)});
    EXPECT_EQ(again.rgba, first.rgba);
    EXPECT_EQ(assets_.reads[fade], 2) << "sized and decoded once";
}

// A page whose pictures all went takes the next small ones in the room its layout left, and its
// old pictures come back to their places beside them: one page, not two.
TEST_F(TextureLifetimeTest, APageWhosePicturesAllWentTakesTheNextOnes) {
    const std::string dot = "dot.png";
    assets_.files[dot] = glestest::encodePng(30, 30, noise(30, 30, 8));
    renderer_->setReleaseAfterFrames(2);
    const engine::FramePixels first = frame({sprite(small_, 30, 40, 40, 1)});
    for (int i = 0; i < 40; ++i) frame({});
    EXPECT_EQ(renderer_->atlasPages(), 0u);
    frame({sprite(dot, 30, 0, 0, 1)});
    EXPECT_EQ(renderer_->atlasPages(), 1u);
    frame({sprite(dot, 30, 0, 0, 1), sprite(small_, 30, 40, 40, 1)});
    EXPECT_EQ(renderer_->atlasPages(), 1u) << "the small one back in its place, in the page the dot went to";
    EXPECT_EQ(frame({sprite(small_, 30, 40, 40, 1)}).rgba, first.rgba);
}

// Letting one picture of an atlas page go leaves the page to the others: the one still drawn
// shows exactly what it showed beside its neighbour.
TEST_F(TextureLifetimeTest, ReleasingOnePictureOfAPageLeavesTheOthersDrawnExactly) {
    const std::string dot = "dot.png";
    assets_.files[dot] = glestest::encodePng(30, 30, noise(30, 30, 8));
    renderer_->setReleaseAfterFrames(2);
    const engine::FramePixels alone = frame({sprite(small_, 30, 40, 40, 1)});
    frame({sprite(small_, 30, 40, 40, 1), sprite(dot, 30, 0, 0, 1)});
    for (int i = 0; i < 40; ++i) ASSERT_EQ(frame({sprite(small_, 30, 40, 40, 1)}).rgba, alone.rgba) << "frame " << i;
    EXPECT_EQ(renderer_->texturesResident(), 1u) << "the dot went";
    EXPECT_EQ(renderer_->atlasPages(), 1u);
    EXPECT_EQ(assets_.reads[small_], 2) << "sized and decoded once: never let go";
}

// A frame may draw a large picture and then let go of what it drew it from (its copy, or the
// picture itself for its copy): whatever that frame drew before still shows, exactly as a
// renderer that keeps everything draws it.
TEST_F(TextureLifetimeTest, AFrameThatDrawsAPictureAndThenLetsItGoStillShowsIt) {
    const engine::SpriteDraw still = sprite(backdrop_, 300, 5, 5, 0.3f);  // short of the edges: no blit
    const engine::SpriteDraw faded = sprite(backdrop_, 300, 5, 5, 0.3f, 100);
    const engine::SpriteDraw dot = sprite(small_, 30, 40, 40, 1);
    const std::vector<std::vector<engine::SpriteDraw>> frames = {
        {still, dot},         // until it stands on its copy alone
        {still, faded, dot},  // its copy drawn, then the picture read again for the faded one
        {faded, still, dot},  // the picture drawn, then its copy
    };
    const auto play = [&](bool copies) {
        renderer_ = std::make_unique<engine::GlesRenderer>(assets_);
        renderer_->setOutputSize(kSide, kSide);
        renderer_->setCopiesScaledPictures(copies);
        std::vector<engine::FramePixels> shown;
        for (const auto& sprites : frames) {
            for (int i = 0; i < 70; ++i) shown.push_back(frame(sprites));
        }
        return shown;
    };
    const std::vector<engine::FramePixels> copied = play(true);
    const std::vector<engine::FramePixels> drawn = play(false);
    ASSERT_EQ(copied.size(), drawn.size());
    for (std::size_t i = 0; i < copied.size(); ++i) ASSERT_EQ(copied[i].rgba, drawn[i].rgba) << "frame " << i;
}

// A sprite whose crop shows nothing is neither decoded nor uploaded, however often it is drawn.
TEST_F(TextureLifetimeTest, ASpriteThatShowsNothingUploadsNothing) {
    engine::SpriteDraw none = sprite(small_, 30, 10, 10, 1);
    none.hasCrop = true;
    none.crop = {0, 0, 0, 30};  // a line of text before its first letter is shown
    for (int i = 0; i < 100; ++i) frame({none});
    EXPECT_EQ(assets_.reads[small_], 1) << "sized only";
    EXPECT_EQ(renderer_->texturesResident(), 0u);
    EXPECT_EQ(renderer_->texturesUploaded(), 0u);
    none.crop.width = 30;
    const engine::FramePixels shown = frame({none});
    EXPECT_EQ(renderer_->texturesUploaded(), 1u);
    EXPECT_NE(shown.at(20, 80).a, 0) << describe(shown.at(20, 80));
}

}  // namespace
