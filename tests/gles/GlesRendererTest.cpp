// The OpenGL ES 2 renderer off-screen through EGL: placement with the exact-fit stretch, crops,
// mirroring, turning, opacity, nested clips, batching, decoding on first use, missing pictures and
// a context lost and made again.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "GlesTestSupport.h"
#include "engine/AssetSource.h"
#include "engine/PictureDecoding.h"
#include "engine/PictureHeader.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"

namespace {

using glestest::kBlack;
using glestest::kBlue;
using glestest::kGreen;
using glestest::kRed;
using glestest::near;

using glestest::CountingAssets;

class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Design 100 x 200 stretched over 50 x 100 pixels: half a pixel per unit, both ways.
        offscreen_ = engine::EglOffscreen::create(50, 100);
        ASSERT_NE(offscreen_, nullptr);
        ASSERT_TRUE(offscreen_->makeCurrent());
        assets_.files[name_] = glestest::halvesPng();
        assets_.files[other_] = glestest::halvesPng();
        renderer_ = std::make_unique<engine::GlesRenderer>(assets_);
        renderer_->setOutputSize(50, 100);
    }

    void draw(const engine::SpriteDraw& sprite) {
        renderer_->beginFrame({100, 200});
        renderer_->drawSprite(sprite);
        renderer_->endFrame();
        shot_ = offscreen_->readPixels();
    }

    // A sprite of the halves picture with its lower-left corner at design (x, y), at scale 1.
    engine::SpriteDraw at(float x, float y, const std::string* image = nullptr) {
        engine::SpriteDraw sprite;
        sprite.image = image != nullptr ? image : &name_;
        sprite.contentSize = {20, 10};
        sprite.transform.tx = x;
        sprite.transform.ty = y;
        return sprite;
    }

    engine::FramePixels::Rgba pixel(int x, int y) const { return shot_.at(x, y); }

    std::unique_ptr<engine::EglOffscreen> offscreen_;
    CountingAssets assets_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    std::string name_ = "halves.png";
    std::string other_ = "other/halves.png";
    engine::FramePixels shot_;
};

TEST_F(GlesRendererTest, PlacesAPictureByItsLowerLeftCornerStretchedToTheOutput) {
    draw(at(40, 100));
    // Design x 40..60, y 100..110 -> pixels x 20..30, rows 45..50 (y down from 200).
    EXPECT_TRUE(near(pixel(22, 48), kRed, 40)) << glestest::describe(pixel(22, 48));
    EXPECT_TRUE(near(pixel(27, 48), kBlue, 40));
    EXPECT_TRUE(near(pixel(25, 45), kGreen, 60)) << "the picture's top row is up: " << glestest::describe(pixel(25, 45));
    EXPECT_TRUE(near(pixel(18, 48), kBlack, 10));
    EXPECT_TRUE(near(pixel(25, 52), kBlack, 10));
}

TEST_F(GlesRendererTest, CropMirrorTurnAndOpacity) {
    engine::SpriteDraw cropped = at(40, 100);
    cropped.hasCrop = true;
    cropped.crop = {10, 2, 10, 8};  // the blue half without the green row
    cropped.contentSize = {10, 8};
    draw(cropped);
    EXPECT_TRUE(near(pixel(22, 48), kBlue, 40)) << glestest::describe(pixel(22, 48));
    EXPECT_TRUE(near(pixel(27, 48), kBlack, 10));

    engine::SpriteDraw mirrored = at(40, 100);
    mirrored.flipX = true;
    draw(mirrored);
    EXPECT_TRUE(near(pixel(22, 48), kBlue, 40));
    EXPECT_TRUE(near(pixel(27, 48), kRed, 40));

    // A quarter turn clockwise about the lower-left corner: the red half now lies above the blue.
    engine::SpriteDraw turned = at(40, 100);
    turned.transform.a = 0;
    turned.transform.b = -1;
    turned.transform.c = 1;
    turned.transform.d = 0;
    draw(turned);
    // Local (x, y) -> design (40 + y, 100 - x): red spans design y 90..100, blue 80..90.
    EXPECT_TRUE(near(pixel(22, 52), kRed, 60)) << glestest::describe(pixel(22, 52));
    EXPECT_TRUE(near(pixel(22, 57), kBlue, 60)) << glestest::describe(pixel(22, 57));

    engine::SpriteDraw faint = at(40, 100);
    faint.opacity = 128;
    draw(faint);
    const auto half = pixel(22, 48);
    EXPECT_NEAR(half.r, 128, 12);
    EXPECT_LT(half.b, 10);
    EXPECT_EQ(half.a, 255) << "blended over the opaque black of the frame";
}

// A picture with transparent pixels over another: a clear pixel leaves what lies below as it was
// (whatever colour the file gives it), a half-clear one mixes with it.
TEST_F(GlesRendererTest, TransparentPixelsShowWhatLiesBelow) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (x < 10) {
                rgba.insert(rgba.end(), {255, 255, 255, 0});  // clear, but white underneath
            } else {
                rgba.insert(rgba.end(), {0, 255, 0, 128});    // half-clear green
            }
        }
    }
    std::string glass = "glass.png";
    assets_.files[glass] = glestest::encodePng(20, 10, rgba);
    renderer_->beginFrame({100, 200});
    renderer_->drawSprite(at(40, 100));
    renderer_->drawSprite(at(40, 100, &glass));
    renderer_->endFrame();
    shot_ = offscreen_->readPixels();
    EXPECT_TRUE(near(pixel(22, 48), kRed, 4)) << "a clear pixel changes nothing: " << glestest::describe(pixel(22, 48));
    EXPECT_TRUE(near(pixel(27, 48), {0, 128, 127, 255}, 6)) << glestest::describe(pixel(27, 48));
}

// Any other turn (a swinging hammer) lands where the transform puts each part of the picture.
TEST_F(GlesRendererTest, TurnedPicturesLandWhereTheTransformSays) {
    for (const float degrees : {30.0f, -62.0f, 180.0f}) {
        const float r = degrees * 3.14159265f / 180.0f;
        engine::SpriteDraw turned = at(40, 100);
        turned.transform.a = std::cos(r);
        turned.transform.b = -std::sin(r);
        turned.transform.c = std::sin(r);
        turned.transform.d = std::cos(r);
        const auto pixelOf = [&](float lx, float ly) {
            const engine::Vec2 d = turned.transform.apply({lx, ly});
            return std::make_pair(static_cast<int>(d.x / 2), static_cast<int>((200 - d.y) / 2));
        };
        draw(turned);
        const auto [rx, ry] = pixelOf(5, 5);
        const auto [bx, by] = pixelOf(15, 5);
        EXPECT_TRUE(near(pixel(rx, ry), kRed, 60)) << degrees << " degrees: " << glestest::describe(pixel(rx, ry));
        EXPECT_TRUE(near(pixel(bx, by), kBlue, 60)) << degrees << " degrees: " << glestest::describe(pixel(bx, by));
    }
}

TEST_F(GlesRendererTest, ClipsToTheInnermostRectangleAndRestoresTheOuterOne) {
    renderer_->beginFrame({100, 200});
    renderer_->pushClip({40, 100, 100, 100});
    renderer_->pushClip({0, 0, 50, 200});  // together: design x 40..50
    renderer_->drawSprite(at(40, 100));
    renderer_->popClip();
    renderer_->drawSprite(at(40, 150));  // under the outer clip only: whole
    renderer_->popClip();
    renderer_->drawSprite(at(0, 20));  // under no clip
    renderer_->pushClip({0, 0, 0, 0});
    renderer_->drawSprite(at(60, 20));  // under an empty clip: nothing
    renderer_->popClip();
    renderer_->endFrame();
    shot_ = offscreen_->readPixels();
    EXPECT_TRUE(near(pixel(22, 48), kRed, 40));
    EXPECT_TRUE(near(pixel(27, 48), kBlack, 10)) << "the blue half lies outside the inner clip";
    EXPECT_TRUE(near(pixel(27, 23), kBlue, 40)) << "the inner clip is gone: " << glestest::describe(pixel(27, 23));
    EXPECT_TRUE(near(pixel(7, 88), kBlue, 40)) << "no clip is left: " << glestest::describe(pixel(7, 88));
    EXPECT_TRUE(near(pixel(32, 88), kBlack, 10)) << "an empty clip shows nothing";
}

// Sprites of one texture that follow each other are one draw call, and small pictures share the
// pages of an atlas; a picture of its own texture or a change of clip ends a batch. Every picture
// is read for its size, then once more when first drawn.
TEST_F(GlesRendererTest, BatchesSpritesOfOneTextureAndDecodesEachPictureOnce) {
    std::string large = "large.png";
    assets_.files[large] = glestest::encodePng(300, 10, std::vector<unsigned char>(300 * 10 * 4, 255));
    for (int frame = 0; frame < 2; ++frame) {  // the first uploads as it goes, and batches all the same
        renderer_->beginFrame({100, 200});
        for (int i = 0; i < 50; ++i) renderer_->drawSprite(at(static_cast<float>(i), 10));           // 1
        for (int i = 0; i < 50; ++i) renderer_->drawSprite(at(static_cast<float>(i), 30, &other_));  // 1: the same page
        renderer_->drawSprite(at(0, 50));                                                             // 1
        renderer_->drawSprite(at(0, 60, &large));                                                     // 2: a texture of its own
        renderer_->drawSprite(at(0, 50));                                                             // 3
        renderer_->pushClip({0, 0, 100, 100});
        renderer_->drawSprite(at(0, 70));  // 4: the same texture, but clipped
        renderer_->popClip();
        renderer_->endFrame();
        EXPECT_EQ(renderer_->drawCallsLastFrame(), 4u) << "frame " << frame;
        EXPECT_EQ(renderer_->spritesLastFrame(), 104u);
    }
    EXPECT_EQ(renderer_->texturesUploaded(), 3u);
    EXPECT_EQ(renderer_->atlasPages(), 1u);
    EXPECT_EQ(assets_.reads[name_], 2) << "sized once, decoded once";

    renderer_->beginFrame({100, 200});
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 0u) << "an empty frame draws nothing";
}

// Pictures side by side in an atlas page: each shows only itself, even scaled up smoothly at its
// edges and cropped to its last column.
TEST_F(GlesRendererTest, AtlasNeighboursNeverBleedIntoEachOther) {
    std::vector<unsigned char> white(10 * 10 * 4, 255);
    std::string neighbour = "white.png";
    assets_.files[neighbour] = glestest::encodePng(10, 10, white);
    engine::SpriteDraw wide = at(0, 100);
    wide.transform.a = 4;  // 80 design units wide: 40 pixels for a 20-pixel picture
    engine::SpriteDraw lastColumn = at(0, 150);
    lastColumn.hasCrop = true;
    lastColumn.crop = {19, 2, 1, 8};
    lastColumn.contentSize = {1, 8};
    lastColumn.transform.a = 40;
    renderer_->beginFrame({100, 200});
    renderer_->drawSprite(at(0, 0, &neighbour));  // uploaded first: left of the halves in the page
    renderer_->drawSprite(wide);
    renderer_->drawSprite(lastColumn);
    renderer_->endFrame();
    shot_ = offscreen_->readPixels();
    // The halves' left and right edges, stretched: red and blue, never the white beside them.
    EXPECT_TRUE(near(pixel(0, 47), kRed, 40)) << glestest::describe(pixel(0, 47));
    EXPECT_TRUE(near(pixel(39, 47), kBlue, 40)) << glestest::describe(pixel(39, 47));
    for (const int x : {0, 10, 19}) EXPECT_TRUE(near(pixel(x, 22), kBlue, 40)) << x << ": " << glestest::describe(pixel(x, 22));
}

TEST_F(GlesRendererTest, SizesFromTheHeaderAndReportsAMissingPictureOnce) {
    std::string missing = "nothing/here.png";
    std::string broken = "broken.png";
    std::string huge = "huge.png";
    assets_.files[broken] = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    assets_.files[huge] = glestest::encodePng(engine::kMaxPictureSide + 1, 1,
                                              std::vector<unsigned char>((engine::kMaxPictureSide + 1) * 4, 255));
    EXPECT_EQ(renderer_->imageSize(name_).width, 20.0f);
    EXPECT_EQ(renderer_->imageSize(name_).height, 10.0f);
    EXPECT_EQ(renderer_->texturesUploaded(), 0u) << "sizing decodes nothing";

    testing::internal::CaptureStderr();
    renderer_->beginFrame({100, 200});
    for (int i = 0; i < 20; ++i) {
        renderer_->drawSprite(at(static_cast<float>(i), 10, &missing));
        renderer_->drawSprite(at(static_cast<float>(i), 10, &broken));
        renderer_->drawSprite(at(static_cast<float>(i), 10, &huge));
    }
    renderer_->endFrame();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::map<const std::string*, std::string> says{
        {&missing, "missing picture "}, {&broken, "unreadable picture "}, {&huge, "is too large (8193 x 1"}};
    for (const auto& [name, message] : says) {
        std::size_t lines = 0;
        std::istringstream text(err);
        for (std::string line; std::getline(text, line);) {
            if (line.find(*name) == std::string::npos) continue;
            ++lines;
            EXPECT_NE(line.find(message), std::string::npos) << line;
        }
        EXPECT_EQ(lines, 1u) << *name << ":\n" << err;
        EXPECT_EQ(assets_.reads[*name], 1);
        EXPECT_EQ(renderer_->imageSize(*name).width, 0.0f);
    }
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 0u);
}

// A page streams its pictures in after the first frame: one asked for before it came is sized and
// drawn once it is there and the renderer has been told, and a picture found is never read again.
TEST_F(GlesRendererTest, APictureThatArrivesLateIsDrawnOnceMissingPicturesAreForgotten) {
    const std::string late = "late/halves.png";
    testing::internal::CaptureStderr();
    draw(at(40, 100, &late));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(renderer_->imageSize(late).width, 0.0f);
    EXPECT_TRUE(near(pixel(22, 48), kBlack, 10));

    assets_.files[late] = glestest::halvesPng();
    draw(at(40, 100, &late));
    EXPECT_EQ(renderer_->imageSize(late).width, 0.0f) << "looked for again only when told";

    draw(at(10, 10));  // a picture that was there all along, now with a texture
    const int readsBefore = assets_.reads[name_];
    renderer_->forgetMissingPictures();
    EXPECT_EQ(renderer_->imageSize(late).width, 20.0f);
    EXPECT_EQ(renderer_->imageSize(late).height, 10.0f);
    draw(at(40, 100, &late));
    EXPECT_TRUE(near(pixel(22, 48), kRed, 40)) << glestest::describe(pixel(22, 48));
    EXPECT_EQ(renderer_->imageSize(name_).width, 20.0f);
    EXPECT_EQ(assets_.reads[name_], readsBefore) << "a picture that was found is kept, not read again";
}

// A picture of its own texture skips blending only when it is opaque and drawn at full opacity:
// the same picture at part opacity right after it must blend, in a batch of its own.
TEST_F(GlesRendererTest, AnOpaquePictureAtPartOpacityBlendsEvenAfterItselfAtFullOpacity) {
    std::string large = "large.png";
    assets_.files[large] = glestest::encodePng(300, 10, std::vector<unsigned char>(300 * 10 * 4, 255));
    engine::SpriteDraw whole = at(0, 20, &large);
    whole.contentSize = {300, 10};
    engine::SpriteDraw faint = at(0, 100, &large);
    faint.contentSize = {300, 10};
    faint.opacity = 128;
    renderer_->beginFrame({100, 200});
    renderer_->drawSprite(at(40, 100));  // red and blue under the faint white
    renderer_->drawSprite(whole);
    renderer_->drawSprite(faint);
    renderer_->endFrame();
    shot_ = offscreen_->readPixels();
    EXPECT_TRUE(near(pixel(22, 88), {255, 255, 255, 255}, 4)) << glestest::describe(pixel(22, 88));
    EXPECT_TRUE(near(pixel(22, 48), {255, 128, 128, 255}, 12)) << "half white over red: " << glestest::describe(pixel(22, 48));
    EXPECT_TRUE(near(pixel(27, 48), {128, 128, 255, 255}, 12)) << "half white over blue: " << glestest::describe(pixel(27, 48));
}

// An inner clip that reaches beyond its outer one is cut to it on every side.
TEST_F(GlesRendererTest, AnInnerClipNeverReachesPastItsOuterOne) {
    renderer_->beginFrame({100, 200});
    renderer_->pushClip({40, 100, 10, 6});  // design x 40..50, y 100..106
    renderer_->pushClip({0, 0, 100, 200});  // the whole frame
    renderer_->drawSprite(at(40, 100));
    renderer_->popClip();
    renderer_->popClip();
    renderer_->endFrame();
    shot_ = offscreen_->readPixels();
    EXPECT_TRUE(near(pixel(22, 48), kRed, 40)) << glestest::describe(pixel(22, 48));
    EXPECT_TRUE(near(pixel(27, 48), kBlack, 10)) << "right of the outer clip: " << glestest::describe(pixel(27, 48));
    EXPECT_TRUE(near(pixel(22, 45), kBlack, 10)) << "above the outer clip: " << glestest::describe(pixel(22, 45));
}

// Pictures that fill an atlas page's first shelf, a tall one first and shorter ones after it: the
// next shelf starts below the tallest, so no later picture is written over an earlier one.
TEST_F(GlesRendererTest, AShelfIsAsTallAsItsTallestPicture) {
    // Each of one colour but its last pixel, so that every one needs its place in a page (a
    // picture of one colour only is kept as one pixel).
    const auto plain = [](int width, int height, unsigned char r, unsigned char g, unsigned char b) {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        rgba[rgba.size() - 3] = 255;
        return glestest::encodePng(width, height, rgba);
    };
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) names.push_back("shelf" + std::to_string(i) + ".png");
    assets_.files[names[0]] = plain(250, 200, 255, 0, 0);  // tall and red
    for (int i = 1; i < 6; ++i) assets_.files[names[static_cast<std::size_t>(i)]] = plain(250, 20, 0, 0, 255);
    renderer_->beginFrame({100, 200});
    for (const std::string& name : names) {
        engine::SpriteDraw sprite = at(0, 0, &name);
        sprite.contentSize = {1, 1};
        renderer_->drawSprite(sprite);
    }
    renderer_->endFrame();
    ASSERT_EQ(renderer_->atlasPages(), 1u) << "the pictures share one page";

    // The tall picture over the whole frame: every row of it is still red.
    engine::SpriteDraw tall = at(0, 0, &names[0]);
    tall.contentSize = {250, 200};
    tall.transform.a = 100.0f / 250.0f;
    draw(tall);
    for (const int y : {2, 15, 30, 50, 97}) EXPECT_TRUE(near(pixel(25, y), kRed, 8)) << y << ": " << glestest::describe(pixel(25, y));
}

// Android throws the context away while the app is paused; the next surface gets a new one,
// in which every picture must be uploaded again from the assets.
TEST_F(GlesRendererTest, DrawsTheSameAfterTheContextIsLostAndMadeAgain) {
    draw(at(40, 100));
    const engine::FramePixels before = shot_;
    ASSERT_TRUE(near(before.at(22, 48), kRed, 40));

    ASSERT_TRUE(offscreen_->recreateContext());
    renderer_->contextLost();
    draw(at(40, 100));
    EXPECT_EQ(renderer_->texturesUploaded(), 1u);
    EXPECT_EQ(assets_.reads[name_], 3) << "sized once, decoded once in each context";
    for (const auto& [x, y] : {std::pair{22, 48}, std::pair{27, 48}, std::pair{25, 45}, std::pair{10, 10}}) {
        EXPECT_TRUE(near(pixel(x, y), before.at(x, y), 4)) << x << "," << y << ": " << glestest::describe(pixel(x, y));
    }
}

// The decoder never sees a picture larger than the engine takes, however well formed: a header
// may claim 100000 x 100000, for which a decoder would ask for 40 GB.
TEST(PictureDecoding, DecodesUpToTheLargestSideAndNothingBeyond) {
    for (const int side : {engine::kMaxPictureSide, engine::kMaxPictureSide + 1}) {
        SCOPED_TRACE(side);
        const std::vector<unsigned char> row(static_cast<std::size_t>(side) * 4, 200);
        const auto wide = engine::decodePicture(glestest::encodePng(side, 1, row));
        const auto high = engine::decodePicture(glestest::encodePng(1, side, row));
        EXPECT_EQ(wide.has_value(), side <= engine::kMaxPictureSide);
        EXPECT_EQ(high.has_value(), side <= engine::kMaxPictureSide);
        if (wide) {
            EXPECT_EQ(wide->width, side);
        }
    }
}

}  // namespace
