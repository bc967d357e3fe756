// The SDL renderer, off-screen: placement with the exact-fit stretch, crops, mirroring, turning,
// opacity, clipping, the picture cache and missing pictures.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "DesktopTestSupport.h"
#include "engine/Geometry.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

using desktoptest::Rgba;

// A 20 x 10 picture: its left half red, its right half blue, opaque.
void writeHalves(const std::filesystem::path& path) {
    SDL_Surface* const s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    const SDL_Rect right{10, 0, 10, 10};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    // The top row green: which way is up.
    const SDL_Rect top{0, 0, 20, 2};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeHalves(scratch_.path("halves.png"));
        // Design 100 x 200 stretched over 50 x 100 pixels: half a pixel per unit, both ways.
        renderer_ = engine::SdlRenderer::createOffscreen(50, 100, scratch_.path("").string());
        ASSERT_NE(renderer_, nullptr);
    }

    void draw(engine::SpriteDraw sprite) {
        renderer_->beginFrame({100, 200});
        renderer_->drawSprite(sprite);
        renderer_->endFrame();
        ASSERT_TRUE(renderer_->savePng(scratch_.path("out.png").string()));
        shot_ = *desktoptest::loadPicture(scratch_.path("out.png"));
    }

    // A sprite of halves.png with its lower-left corner at design (x, y), at scale 1.
    engine::SpriteDraw at(float x, float y) {
        engine::SpriteDraw sprite;
        sprite.image = &name_;
        sprite.contentSize = {20, 10};
        sprite.transform.tx = x;
        sprite.transform.ty = y;
        return sprite;
    }

    Rgba pixel(int x, int y) const { return shot_.at(x, y); }

    desktoptest::ScratchDir scratch_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::string name_ = "halves.png";
    desktoptest::Picture shot_;
};

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

TEST_F(SdlRendererTest, PlacesAPictureByItsLowerLeftCornerStretchedToTheOutput) {
    draw(at(40, 100));
    // Design x 40..60, y 100..110 -> pixels x 20..30, rows 45..50 (y down from 200).
    EXPECT_TRUE(desktoptest::near(pixel(22, 48), kRed, 40)) << desktoptest::describe(pixel(22, 48));
    EXPECT_TRUE(desktoptest::near(pixel(27, 48), kBlue, 40));
    EXPECT_TRUE(desktoptest::near(pixel(25, 45), kGreen, 60)) << "the picture's top row is up";
    EXPECT_TRUE(desktoptest::near(pixel(18, 48), kBlack, 10));
    EXPECT_TRUE(desktoptest::near(pixel(25, 52), kBlack, 10));
}

TEST_F(SdlRendererTest, CropMirrorTurnAndOpacity) {
    engine::SpriteDraw cropped = at(40, 100);
    cropped.hasCrop = true;
    cropped.crop = {10, 2, 10, 8};  // the blue half without the green row
    cropped.contentSize = {10, 8};
    draw(cropped);
    EXPECT_TRUE(desktoptest::near(pixel(22, 48), kBlue, 40));
    EXPECT_TRUE(desktoptest::near(pixel(27, 48), kBlack, 10));

    engine::SpriteDraw mirrored = at(40, 100);
    mirrored.flipX = true;
    draw(mirrored);
    EXPECT_TRUE(desktoptest::near(pixel(22, 48), kBlue, 40));
    EXPECT_TRUE(desktoptest::near(pixel(27, 48), kRed, 40));

    // A quarter turn clockwise about the lower-left corner: the red half now lies above the blue.
    engine::SpriteDraw turned = at(40, 100);
    turned.transform.a = 0;
    turned.transform.b = -1;
    turned.transform.c = 1;
    turned.transform.d = 0;
    draw(turned);
    // Local (x, y) -> design (40 + y, 100 - x): red spans design y 90..100, blue 80..90.
    EXPECT_TRUE(desktoptest::near(pixel(22, 52), kRed, 60)) << desktoptest::describe(pixel(22, 52));
    EXPECT_TRUE(desktoptest::near(pixel(22, 57), kBlue, 60)) << desktoptest::describe(pixel(22, 57));

    engine::SpriteDraw faint = at(40, 100);
    faint.opacity = 128;
    draw(faint);
    const Rgba half = pixel(22, 48);
    EXPECT_NEAR(half.r, 128, 12);
    EXPECT_LT(half.b, 10);
}

// Any other turn (a swinging hammer) lands where the transform puts each part of the picture,
// and drawing the same turn again (from the renderer's store of turned pictures) looks the same.
TEST_F(SdlRendererTest, TurnedPicturesLandWhereTheTransformSaysEveryTime) {
    for (const float degrees : {30.0f, -62.0f}) {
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
        for (int round = 0; round < 2; ++round) {
            draw(turned);
            const auto [rx, ry] = pixelOf(5, 5);
            const auto [bx, by] = pixelOf(15, 5);
            EXPECT_TRUE(desktoptest::near(pixel(rx, ry), kRed, 60)) << degrees << " degrees, round " << round << ": "
                                                                    << desktoptest::describe(pixel(rx, ry));
            EXPECT_TRUE(desktoptest::near(pixel(bx, by), kBlue, 60)) << degrees << " degrees, round " << round << ": "
                                                                     << desktoptest::describe(pixel(bx, by));
        }
    }
}

TEST_F(SdlRendererTest, ClipsToTheInnermostRectangle) {
    renderer_->beginFrame({100, 200});
    renderer_->pushClip({40, 100, 100, 100});
    renderer_->pushClip({0, 0, 50, 200});  // together: design x 40..50
    renderer_->drawSprite(at(40, 100));
    renderer_->popClip();
    renderer_->popClip();
    renderer_->endFrame();
    ASSERT_TRUE(renderer_->savePng(scratch_.path("out.png").string()));
    shot_ = *desktoptest::loadPicture(scratch_.path("out.png"));
    EXPECT_TRUE(desktoptest::near(pixel(22, 48), kRed, 40));
    EXPECT_TRUE(desktoptest::near(pixel(27, 48), kBlack, 10)) << "the blue half lies outside the clip";
}

TEST_F(SdlRendererTest, LoadsEachPictureOnceAndReportsAMissingOneOnce) {
    std::string missing = "nothing/here.png";
    testing::internal::CaptureStderr();
    renderer_->beginFrame({100, 200});
    for (int i = 0; i < 100; ++i) {
        engine::SpriteDraw sprite = at(static_cast<float>(i % 50), 10);
        renderer_->drawSprite(sprite);
        sprite.image = &missing;
        renderer_->drawSprite(sprite);
        sprite.hasCrop = true;
        sprite.crop = {0, 0, static_cast<float>(1 + i % 20), 10};
        sprite.image = &name_;
        renderer_->drawSprite(sprite);  // a new crop every time, as the story scene does
    }
    renderer_->endFrame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(renderer_->picturesLoaded(), 2u);
    std::size_t lines = 0;
    std::istringstream text(err);
    for (std::string line; std::getline(text, line);) lines += line.find("nothing/here.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_EQ(renderer_->imageSize(missing).width, 0.0f);
    EXPECT_EQ(renderer_->imageSize(name_).width, 20.0f);
}

}  // namespace
