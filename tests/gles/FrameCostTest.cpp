// What the renderer does to shade fewer pixels and hold fewer textures, and that none of it shows:
// the clear left out only under a picture that truly covers the frame, blending kept for opaque
// pictures at part opacity, nearest sampling only where it reads what smooth sampling would, scaled
// copies that draw what the picture drew (or are copied over the frame unshaded), and pictures
// released and uploaded again unchanged.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "GlesTestSupport.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/gles/SpriteFootprint.h"

namespace {

using glestest::describe;
using glestest::kBlack;
using glestest::kBlue;
using glestest::kRed;
using glestest::near;

constexpr int kSide = 100;  // the output, in pixels and in design units alike

std::vector<unsigned char> filled(int width, int height, glestest::Rgba colour) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return rgba;
}

using glestest::noise;

class FrameCostTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen_ = engine::EglOffscreen::create(kSide, kSide);
        ASSERT_NE(offscreen_, nullptr);
        ASSERT_TRUE(offscreen_->makeCurrent());
        assets_.files[red_] = glestest::encodePng(kSide, kSide, filled(kSide, kSide, kRed));
        assets_.files[blue_] = glestest::encodePng(kSide, kSide, filled(kSide, kSide, kBlue));
        assets_.files[noise_] = glestest::encodePng(300, 300, noise(300, 300));
        renderer_ = std::make_unique<engine::GlesRenderer>(assets_);
        renderer_->setOutputSize(kSide, kSide);
    }

    // A sprite of `image` (width x height pixels) at design (x, y), scaled by `scale`.
    static engine::SpriteDraw sprite(const std::string& image, float width, float height, float x, float y,
                                     float scale = 1) {
        return glestest::placedSprite(image, width, height, x, y, scale);
    }

    engine::FramePixels frame(const std::vector<engine::SpriteDraw>& sprites) {
        return glestest::drawFrame(*renderer_, *offscreen_, kSide, sprites);
    }

    std::unique_ptr<engine::EglOffscreen> offscreen_;
    glestest::CountingAssets assets_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    std::string red_ = "red.png", blue_ = "blue.png", noise_ = "noise.png";
};

TEST(SpriteFootprint, TellsCoverAndPixelForPixelFromTheTransform) {
    struct Case {
        const char* what;
        float a, b, c, d, tx, ty;
        bool axisAligned, pixelExact, covers;
    };
    // A 100 x 100 picture on a 100 x 100 output, design = pixels.
    const Case cases[] = {
        {"at its own size on the grid", 1, 0, 0, 1, 0, 0, true, true, true},
        {"one pixel to the right", 1, 0, 0, 1, 1, 0, true, true, false},
        {"half a pixel off the grid", 1, 0, 0, 1, 0.5f, 0, true, false, false},
        {"overhanging by a pixel all round", 1.02f, 0, 0, 1.02f, -1, -1, true, false, true},
        {"a pixel short at the top", 1, 0, 0, 0.99f, 0, 0, true, false, false},
        {"a pixel short at the right", 0.99f, 0, 0, 1, 0, 0, true, false, false},
        {"mirrored from its right edge", -1, 0, 0, 1, 100, 0, true, true, true},
        {"scaled down", 0.7f, 0, 0, 0.7f, 0, 0, true, false, false},
        {"turned by a degree", 0.9998f, 0.01745f, -0.01745f, 0.9998f, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        engine::SpriteDraw draw;
        draw.contentSize = {100, 100};
        draw.transform = {c.a, c.b, c.c, c.d, c.tx, c.ty};
        const auto footprint = engine::SpriteFootprint::of(draw, {100, 100}, {100, 100}, 100, 100);
        EXPECT_EQ(footprint.axisAligned, c.axisAligned) << c.what;
        EXPECT_EQ(footprint.pixelExact, c.pixelExact) << c.what;
        EXPECT_EQ(footprint.coversOutput, c.covers) << c.what;
    }
    // The design stretched over the output: 200 units on 100 pixels is pixel for pixel at scale 2.
    engine::SpriteDraw draw;
    draw.contentSize = {100, 100};
    draw.transform.a = draw.transform.d = 2;
    EXPECT_TRUE(engine::SpriteFootprint::of(draw, {100, 100}, {200, 200}, 100, 100).pixelExact);
    EXPECT_FALSE(engine::SpriteFootprint::of(draw, {100, 100}, {100, 100}, 100, 100).pixelExact);
}

// The clear is left out only when an opaque picture at full opacity covers every pixel, with no
// clip: anything less must show the black of a cleared frame, never the last frame's pixels.
TEST_F(FrameCostTest, LeavesOutTheClearOnlyUnderAPictureThatCoversTheFrame) {
    frame({sprite(blue_, kSide, kSide, 0, 0)});
    EXPECT_FALSE(renderer_->clearedLastFrame()) << "an opaque picture over the whole frame";

    const engine::FramePixels shifted = frame({sprite(red_, kSide, kSide, 1, 0), sprite(red_, kSide, kSide, -1, 0)});
    EXPECT_TRUE(renderer_->clearedLastFrame()) << "covered only by two sprites together: the first decides";
    EXPECT_TRUE(near(shifted.at(50, 50), kRed, 0));

    frame({sprite(blue_, kSide, kSide, 0, 0)});
    const engine::FramePixels shortOne = frame({sprite(red_, kSide, kSide, 1, 0)});
    EXPECT_TRUE(renderer_->clearedLastFrame());
    EXPECT_TRUE(near(shortOne.at(0, 50), kBlack, 0)) << "the last frame's blue shows: " << describe(shortOne.at(0, 50));

    frame({sprite(blue_, kSide, kSide, 0, 0)});
    engine::SpriteDraw faint = sprite(red_, kSide, kSide, 0, 0);
    faint.opacity = 254;
    const engine::FramePixels faded = frame({faint});
    EXPECT_TRUE(renderer_->clearedLastFrame());
    EXPECT_TRUE(near(faded.at(50, 50), {254, 0, 0, 255}, 1)) << "over black, not blue: " << describe(faded.at(50, 50));

    frame({sprite(blue_, kSide, kSide, 0, 0)});
    renderer_->beginFrame({kSide, kSide});
    renderer_->pushClip({0, 0, 50, kSide});
    renderer_->drawSprite(sprite(red_, kSide, kSide, 0, 0));
    renderer_->popClip();
    renderer_->endFrame();
    const engine::FramePixels clipped = offscreen_->readPixels();
    EXPECT_TRUE(renderer_->clearedLastFrame());
    EXPECT_TRUE(near(clipped.at(25, 50), kRed, 0));
    EXPECT_TRUE(near(clipped.at(75, 50), kBlack, 0)) << "outside the clip: " << describe(clipped.at(75, 50));

    const engine::FramePixels empty = frame({});
    EXPECT_TRUE(renderer_->clearedLastFrame());
    EXPECT_TRUE(near(empty.at(50, 50), kBlack, 0)) << "a frame without sprites is black";
}

// An opaque picture is written over what lies below only at full opacity; at part opacity it
// mixes with it, whether its texture is its own or an atlas page's.
TEST_F(FrameCostTest, BlendsOpaquePicturesAtPartOpacity) {
    std::string smallRed = "small-red.png";
    std::string largeRed = "large-red.png";
    assets_.files[smallRed] = glestest::encodePng(20, 20, filled(20, 20, kRed));          // an atlas page's
    assets_.files[largeRed] = glestest::encodePng(300, 300, noise(300, 300));             // a texture of its own
    for (const std::string* image : {&smallRed, &largeRed, &red_}) {
        engine::SpriteDraw half = sprite(*image, 20, 20, 40, 40);
        half.hasCrop = true;
        half.crop = {0, 0, 20, 20};
        half.opacity = 128;
        const engine::FramePixels solid = [&] {
            engine::SpriteDraw full = half;
            full.opacity = 255;
            return frame({sprite(blue_, kSide, kSide, 0, 0), full});
        }();
        const engine::FramePixels mixed = frame({sprite(blue_, kSide, kSide, 0, 0), half});
        const auto shown = solid.at(50, 50), seen = mixed.at(50, 50);
        EXPECT_NEAR(seen.b, 127 + shown.b / 2, 3) << *image << ": the blue below shows through: " << describe(seen);
        EXPECT_NEAR(seen.r, shown.r / 2, 3) << *image << ": " << describe(seen);
        EXPECT_EQ(seen.a, 255) << *image;
    }
}

// Nearest sampling only where a picture lands pixel for pixel: scaled down by half, every pixel
// of a striped picture is the mean of a black and a white column.
TEST_F(FrameCostTest, SamplesSmoothlyWhereAPictureIsScaled) {
    std::vector<unsigned char> stripes;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const unsigned char v = x % 2 == 0 ? 0 : 255;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    }
    std::string striped = "stripes.png";
    assets_.files[striped] = glestest::encodePng(300, 300, stripes);
    const engine::FramePixels exact = frame({sprite(striped, 300, 300, 0, 0)});
    EXPECT_EQ(exact.at(10, 50).r, 0);
    EXPECT_EQ(exact.at(11, 50).r, 255);
    for (int repeat = 0; repeat < 3; ++repeat) {  // the scaled copy is made on the second frame
        const engine::FramePixels halved = frame({sprite(striped, 300, 300, 0, 0, 0.5f)});
        for (const int x : {10, 11, 50}) EXPECT_NEAR(halved.at(x, 50).r, 128, 2) << x << ": " << describe(halved.at(x, 50));
    }
}

// A picture scaled to the same place frame after frame is drawn from its scaled copy: pixel for
// pixel what drawing the picture itself gives, and drawn anew the moment it moves.
TEST_F(FrameCostTest, ScaledCopiesDrawWhatThePictureDrew) {
    const std::vector<engine::SpriteDraw> places = {
        sprite(noise_, 300, 300, -3.3f, -7.1f, 0.37f), sprite(noise_, 300, 300, -3.3f, -7.1f, 0.37f),
        sprite(noise_, 300, 300, -3.3f, -7.1f, 0.37f), sprite(noise_, 300, 300, 5, 2, 0.41f),
        sprite(noise_, 300, 300, 5, 2, 0.41f), sprite(noise_, 300, 300, 5, 2, 0.41f)};
    std::vector<engine::FramePixels> copied, drawn;
    renderer_->setCopiesScaledPictures(true);
    for (const engine::SpriteDraw& place : places) copied.push_back(frame({place, sprite(red_, 10, 10, 45, 45)}));
    renderer_->setCopiesScaledPictures(false);
    for (const engine::SpriteDraw& place : places) drawn.push_back(frame({place, sprite(red_, 10, 10, 45, 45)}));
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(copied[i].rgba, drawn[i].rgba) << "frame " << i;
    }
    EXPECT_NE(copied[2].rgba, copied[3].rgba) << "moved";
}

// On an ES 3 context a scaled copy over the whole output is copied there with a blit instead of
// drawn: frame after frame the very pixels that drawing the picture itself gives, in the output's
// place in its surface, over what was drawn before it and under what follows. Where the copy does
// not cover every pixel the frame shows (a clip, a smaller picture, part opacity), it is drawn.
TEST_F(FrameCostTest, BlitsACopyOverTheWholeOutputOnlyWhereItShowsWhatDrawingDoes) {
    const char* const version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es3 = version != nullptr && std::strncmp(version, "OpenGL ES 3", 11) == 0;
    struct Case {
        const char* what;
        float x, y, scale;
        unsigned char opacity;
        bool clipped;
        int outputX, outputY, outputSide;  // the output's place in the 100 x 100 surface
        std::size_t blits;                 // on an ES 3 context, once the copy is made
    };
    const Case cases[] = {
        {"over the whole output", -3.3f, -7.1f, 0.37f, 255, false, 0, 0, kSide, 1},
        {"over a letterboxed output", -1.6f, -2.2f, 0.35f, 255, false, 13, 7, 80, 1},
        {"inside a clip", -3.3f, -7.1f, 0.37f, 255, true, 0, 0, kSide, 0},
        {"a pixel short of the top", 0, 0, 0.33f, 255, false, 0, 0, kSide, 0},
        {"at part opacity", -3.3f, -7.1f, 0.37f, 254, false, 0, 0, kSide, 0},
    };
    std::string halfClear = "half-clear.png";
    assets_.files[halfClear] = glestest::encodePng(10, 10, filled(10, 10, {0, 100, 0, 128}));
    for (const Case& c : cases) {
        const auto frames = [&](bool copies, bool blits, std::size_t& lastBlits) {
            renderer_->setCopiesScaledPictures(copies);
            renderer_->setBlitsScaledCopies(blits);
            renderer_->setOutputSize(c.outputSide, c.outputSide);
            renderer_->setOutputOrigin(c.outputX, c.outputY);
            std::vector<std::vector<unsigned char>> shots;
            engine::SpriteDraw backdrop = sprite(noise_, 300, 300, c.x, c.y, c.scale);
            backdrop.opacity = c.opacity;
            for (int repeat = 0; repeat < 3; ++repeat) {  // the copy is made on the second frame
                glClearColor(0.2f, 0.4f, 0.6f, 1);  // the surface around the output
                glClear(GL_COLOR_BUFFER_BIT);
                renderer_->beginFrame({kSide, kSide});
                if (c.clipped) renderer_->pushClip({0, 0, kSide, kSide});
                renderer_->drawSprite(sprite(red_, 10, 10, 45, 45));  // hidden under the backdrop
                renderer_->drawSprite(backdrop);
                renderer_->drawSprite(sprite(halfClear, 10, 10, 20, 60));
                if (c.clipped) renderer_->popClip();
                renderer_->endFrame();
                shots.push_back(offscreen_->readPixels().rgba);
            }
            lastBlits = renderer_->blitsLastFrame();
            return shots;
        };
        std::size_t blits = 0, copiedBlits = 0, drawnBlits = 0;
        const auto blitted = frames(true, true, blits);
        const auto copied = frames(true, false, copiedBlits);
        const auto drawn = frames(false, false, drawnBlits);
        EXPECT_EQ(blits, es3 ? c.blits : 0) << c.what;
        EXPECT_EQ(copiedBlits + drawnBlits, 0u) << c.what << ": never blitted when told not to";
        for (std::size_t i = 0; i < blitted.size(); ++i) {
            EXPECT_EQ(blitted[i], drawn[i]) << c.what << ", frame " << i;
            EXPECT_EQ(copied[i], drawn[i]) << c.what << ", frame " << i;
        }
        engine::FramePixels last;
        last.width = last.height = kSide;
        last.rgba = blitted.back();
        const auto middle = last.at(50, 50);  // the backdrop, over the red sprite drawn first
        EXPECT_FALSE(near(middle, kRed, 8) || near(middle, {51, 102, 153, 255}, 8)) << c.what << ": " << describe(middle);
    }
    renderer_->setOutputSize(kSide, kSide);
    renderer_->setOutputOrigin(0, 0);
}

// Sprites at full opacity are drawn by a shader that leaves out the product with their opacity of
// 1, and show exactly what the product shows: smoothly scaled, turned, mirrored, see-through, from
// a page or from a texture of their own. A batch with one sprite at part opacity scales them all.
TEST_F(FrameCostTest, LeavesOutTheProductWithFullOpacityUnseen) {
    std::vector<unsigned char> seeThrough = noise(40, 40);
    for (std::size_t at = 3; at < seeThrough.size(); at += 4) seeThrough[at] = static_cast<unsigned char>(seeThrough[at - 3] ^ seeThrough[at - 1]);
    std::string small = "see-through.png", large = "large-see-through.png";
    assets_.files[small] = glestest::encodePng(40, 40, seeThrough);
    std::vector<unsigned char> largeSeeThrough = noise(300, 300);
    for (std::size_t at = 3; at < largeSeeThrough.size(); at += 4) largeSeeThrough[at] = largeSeeThrough[at - 2];
    assets_.files[large] = glestest::encodePng(300, 300, largeSeeThrough);
    engine::SpriteDraw turned = sprite(large, 300, 300, 40.2f, -20.6f, 1);
    turned.transform.a = turned.transform.d = 0.3f * 0.8660254f;
    turned.transform.b = 0.3f * 0.5f;
    turned.transform.c = -0.3f * 0.5f;
    engine::SpriteDraw mirrored = sprite(small, 40, 40, 70.4f, 10.1f, 0.73f);
    mirrored.flipX = true;
    engine::SpriteDraw faint = sprite(small, 40, 40, 5.5f, 50.25f, 1.3f);
    faint.opacity = 100;
    struct Scene {
        const char* what;
        std::vector<engine::SpriteDraw> sprites;
        std::size_t drawCalls, unscaled;
    };
    const Scene scenes[] = {
        {"scaled from a page over a scaled picture", {sprite(noise_, 300, 300, -0.4f, -0.7f, 0.3f), sprite(small, 40, 40, 10.3f, 20.7f, 1.37f), mirrored}, 2, 2},
        {"turned, of its own", {sprite(blue_, kSide, kSide, 0, 0), turned}, 2, 2},
        {"beside one at part opacity", {sprite(red_, kSide, kSide, 0, 0), sprite(small, 40, 40, 50.6f, 40.2f, 1.1f), faint}, 2, 1},
        {"after one at part opacity", {sprite(blue_, kSide, kSide, 0, 0), turned}, 2, 2},
    };
    for (const Scene& scene : scenes) {
        renderer_->setUnscaledAtFullOpacity(false);
        const engine::FramePixels scaled = frame(scene.sprites);
        renderer_->setUnscaledAtFullOpacity(true);
        const engine::FramePixels unscaled = frame(scene.sprites);
        EXPECT_EQ(renderer_->drawCallsLastFrame(), scene.drawCalls) << scene.what;
        EXPECT_EQ(renderer_->unscaledDrawCallsLastFrame(), scene.unscaled) << scene.what;
        EXPECT_EQ(unscaled.rgba, scaled.rgba) << scene.what;
    }
    // The faint sprite shows as faint, not as at full opacity: its batch was scaled.
    const auto shown = frame(scenes[2].sprites).at(15, 35);
    const auto full = frame({scenes[2].sprites[0], scenes[2].sprites[1], sprite(small, 40, 40, 5.5f, 50.25f, 1.3f)}).at(15, 35);
    EXPECT_FALSE(near(shown, full, 10)) << describe(shown) << " as at full opacity";
}

// The time to the first frame waits for every program that frame builds: it builds one only, and
// the program without the product comes with the next frame.
TEST_F(FrameCostTest, TheFirstFrameBuildsOneProgram) {
    const std::vector<engine::SpriteDraw> sprites = {sprite(blue_, kSide, kSide, 0, 0)};
    const engine::FramePixels first = frame(sprites);
    EXPECT_EQ(renderer_->framesDrawn(), 1u);
    EXPECT_EQ(renderer_->unscaledDrawCallsLastFrame(), 0u) << "the first frame";
    const engine::FramePixels second = frame(sprites);
    EXPECT_EQ(renderer_->unscaledDrawCallsLastFrame(), 1u) << "the second frame";
    EXPECT_EQ(first.rgba, second.rgba);
}

// A picture not drawn for a while gives its texture back, and a page whose pictures are all gone
// is freed; drawn again, a picture is read, uploaded and shown as before, back in its own place
// in the page even when another picture came first (smooth sampling elsewhere in a page can
// come out a step of colour apart).
TEST_F(FrameCostTest, ReleasesPicturesNoLongerDrawnAndUploadsThemAgain) {
    std::string small = "small-noise.png", newcomer = "newcomer.png", keeper = "keeper.png";
    assets_.files[small] = glestest::encodePng(30, 30, noise(30, 30));
    std::vector<unsigned char> halves = filled(10, 10, kBlue);
    for (std::size_t at = 20; at < halves.size(); at += 40) std::fill_n(halves.begin() + static_cast<std::ptrdiff_t>(at), 20, 0);
    assets_.files[keeper] = glestest::encodePng(10, 10, halves);  // blue on the left, clear on the right
    assets_.files[newcomer] = glestest::encodePng(40, 40, filled(40, 40, kBlue));
    renderer_->setReleaseAfterFrames(2);
    std::vector<engine::SpriteDraw> scene = {sprite(noise_, 300, 300, 0, 0, 0.5f), sprite(small, 30, 30, 50.3f, 50.7f, 1.37f)};
    const engine::FramePixels first = frame(scene);
    EXPECT_EQ(renderer_->texturesResident(), 2u);
    EXPECT_EQ(renderer_->atlasPages(), 1u);
    const int readsBefore = assets_.reads[noise_];

    // Other pictures, long enough for the sweep that runs every so many frames; the keeper
    // shares the small picture's page.
    engine::FramePixels meanwhile;
    for (int i = 0; i < 64; ++i) meanwhile = frame({sprite(red_, kSide, kSide, 0, 0), sprite(keeper, 10, 10, 0, 0)});
    EXPECT_EQ(renderer_->texturesResident(), 2u) << "only the pictures still drawn";
    EXPECT_EQ(renderer_->atlasPages(), 1u) << "the page stays while one of its pictures is shown";
    EXPECT_TRUE(near(meanwhile.at(2, 95), kBlue, 0)) << describe(meanwhile.at(2, 95));
    EXPECT_EQ(assets_.reads[red_], 2) << "a picture drawn every frame is sized and decoded once";
    for (int i = 0; i < 64; ++i) frame({sprite(red_, kSide, kSide, 0, 0)});
    EXPECT_EQ(renderer_->texturesResident(), 1u);
    EXPECT_EQ(renderer_->atlasPages(), 0u) << "the page is freed with its last picture";

    engine::SpriteDraw hidden = sprite(newcomer, 40, 40, 0, 0);
    hidden.opacity = 1;  // drawn, so uploaded first, but all but invisible
    scene.insert(scene.begin(), hidden);
    const engine::FramePixels again = frame(scene);
    EXPECT_EQ(assets_.reads[noise_], readsBefore + 1) << "read again to be drawn";
    EXPECT_EQ(renderer_->atlasPages(), 1u);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (x < 45 && y > 55) continue;  // under the newcomer
            const auto before = first.at(x, y), after = again.at(x, y);
            ASSERT_TRUE(near(after, before, 0)) << x << "," << y << ": " << describe(after) << " was " << describe(before);
        }
    }

    renderer_->setReleaseAfterFrames(0);
    for (int i = 0; i < 64; ++i) frame({sprite(red_, kSide, kSide, 0, 0)});
    EXPECT_EQ(renderer_->texturesResident(), 4u) << "never released";
}

// A picture of one colour is kept as one pixel, and shows the same however it is drawn.
TEST_F(FrameCostTest, KeepsAPictureOfOneColourAsOnePixel) {
    std::string wide = "wide-grey.png";
    assets_.files[wide] = glestest::encodePng(640, 400, filled(640, 400, {90, 140, 200, 128}));
    engine::SpriteDraw cropped = sprite(wide, 30, 30, 70, 10, 1);
    cropped.hasCrop = true;
    cropped.crop = {600, 370, 30, 30};
    const engine::FramePixels shot = frame({sprite(wide, 640, 400, 0, 0, 0.1f), cropped});
    EXPECT_EQ(renderer_->textureBytesResident(), 4u) << "one pixel for 640 x 400";
    // Half-clear premultiplied colour over black, all over the scaled picture and the crop.
    const glestest::Rgba expected{45, 70, 100, 255};
    for (const auto& [x, y] : {std::pair{1, 99}, std::pair{30, 70}, std::pair{63, 61}, std::pair{71, 89}, std::pair{85, 75}}) {
        EXPECT_TRUE(near(shot.at(x, y), expected, 1)) << x << "," << y << ": " << describe(shot.at(x, y));
    }
    EXPECT_TRUE(near(shot.at(66, 75), kBlack, 0)) << "between the two: " << describe(shot.at(66, 75));
}

}  // namespace
