// Frames drawn only where they changed: after any change a frame drawn over the last one on a
// kept output shows exactly the pixels that drawing it whole shows, and a frame with no change
// draws nothing and is not presented.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "GlesTestSupport.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"

namespace {

using KeptPixels = engine::GlesRenderer::KeptPixels;

constexpr int kPixels = 100;     // the output's side
constexpr float kDesign = 80;    // the design's side: a unit is 1.25 pixels, so edges fall between pixels
const std::string kBackdrop = "backdrop.png", kNoise = "noise.png", kGlass = "glass.png", kRed = "red.png";

// A sprite as a test places it: which node draws it, its picture and how it is drawn.
struct Placed {
    int node;
    const std::string* image;
    float x, y;
    float scale = 1, turn = 0;  // turn: degrees, clockwise
    unsigned char opacity = 255;
    bool flip = false;
    std::optional<engine::Rect> crop;
    bool clipped = false;  // inside a scrolling view's clip
};
using Frame = std::vector<Placed>;

Placed at(int node, const std::string* image, float x, float y) {
    Placed p{};
    p.node = node;
    p.image = image;
    p.x = x;
    p.y = y;
    p.scale = 1;
    p.opacity = 255;
    return p;
}

engine::Size pictureSize(const std::string* image) {
    if (image == &kBackdrop) return {kDesign, kDesign};
    if (image == &kRed) return {10, 10};
    return {30, 30};
}

void draw(engine::GlesRenderer& renderer, const Frame& frame, float design = kDesign) {
    renderer.beginFrame({design, design});
    for (const Placed& p : frame) {
        engine::SpriteDraw sprite;
        sprite.source = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(p.node));
        sprite.image = p.image;
        sprite.hasCrop = p.crop.has_value();
        if (p.crop) sprite.crop = *p.crop;
        sprite.contentSize = p.crop ? engine::Size{p.crop->width, p.crop->height} : pictureSize(p.image);
        const float radians = p.turn * 3.14159265f / 180;
        sprite.transform = {std::cos(radians) * p.scale, -std::sin(radians) * p.scale, std::sin(radians) * p.scale,
                            std::cos(radians) * p.scale, p.x, p.y};
        sprite.flipX = p.flip;
        sprite.opacity = p.opacity;
        if (p.clipped) renderer.pushClip({20, 15, 33.3f, 41.7f});
        renderer.drawSprite(sprite);
        if (p.clipped) renderer.popClip();
    }
    renderer.endFrame();
}

// An opaque backdrop over everything, two noisy pictures overlapping (the second lets the first
// show through), a small red one apart.
Frame firstFrame() {
    return {at(1, &kBackdrop, 0, 0), at(2, &kNoise, 10.3f, 10.6f), at(3, &kGlass, 22.5f, 18.2f), at(4, &kRed, 60, 60)};
}

struct Change {
    const char* what;
    std::function<void(Frame&)> apply;
    bool changes = true;
    bool backdrop = true;  // false: the first frame has none, and is cleared to black
};

const Change kChanges[] = {
    {"nothing", [](Frame&) {}, false},
    {"a sprite moved by a fraction of a pixel", [](Frame& f) { f[1].x += 0.3f; }},
    {"a sprite moved away from where it was", [](Frame& f) { f[1].y += 40; }},
    {"a sprite turned", [](Frame& f) { f[2].turn = 17; }},
    {"a sprite grew", [](Frame& f) { f[3].scale = 1.7f; }},
    {"a sprite faded", [](Frame& f) { f[2].opacity = 90; }},
    {"a sprite was mirrored", [](Frame& f) { f[1].flip = true; }},
    {"a sprite shows another crop", [](Frame& f) { f[1].crop = engine::Rect{3, 4, 20, 11}; }},
    {"a sprite shows another picture", [](Frame& f) { f[1].image = &kGlass; }},
    {"a sprite went", [](Frame& f) { f.erase(f.begin() + 2); }},
    {"a sprite came", [](Frame& f) { f.push_back(at(5, &kGlass, 50.5f, 5.5f)); }},
    {"a sprite came under the others", [](Frame& f) { f.insert(f.begin() + 1, at(5, &kGlass, 15, 25)); }},
    {"two overlapping sprites changed places in the drawing order", [](Frame& f) { std::swap(f[1], f[2]); }},
    {"a sprite went up the drawing order as another came",
     [](Frame& f) {
         std::rotate(f.begin() + 1, f.begin() + 2, f.end());
         f.push_back(at(5, &kRed, 5, 70));
     }},
    {"a sprite went into a scrolling view's clip", [](Frame& f) { f[2].clipped = true; }},
    {"the backdrop went: the frame is black where nothing is drawn", [](Frame& f) { f.erase(f.begin()); }},
    {"the backdrop faded", [](Frame& f) { f[0].opacity = 200; }},
    {"with no backdrop, a sprite moved", [](Frame& f) { f[1].x += 3; }, true, false},
    {"with no backdrop, nothing", [](Frame&) {}, false, false},
};

class FrameDamageTest : public ::testing::TestWithParam<KeptPixels> {
protected:
    void SetUp() override {
        offscreen_ = engine::EglOffscreen::create(kPixels, kPixels);
        ASSERT_NE(offscreen_, nullptr);
        ASSERT_TRUE(offscreen_->makeCurrent());
        assets_.files[kBackdrop] = glestest::encodePng(64, 64, glestest::noise(64, 64, 7));
        assets_.files[kNoise] = glestest::encodePng(30, 30, glestest::noise(30, 30, 8));
        std::vector<unsigned char> glass = glestest::noise(30, 30, 9);
        for (std::size_t i = 3; i < glass.size(); i += 4) glass[i] = static_cast<unsigned char>(i % 251);
        for (std::size_t i = 0; i < glass.size(); ++i) {
            if (i % 4 != 3) glass[i] = static_cast<unsigned char>(glass[i] * glass[i - i % 4 + 3] / 255);
        }
        assets_.files[kGlass] = glestest::encodePng(30, 30, glass);
        assets_.files[kRed] = glestest::encodePng(10, 10, std::vector<unsigned char>(400, 255));
    }

    // The frame drawn whole by a renderer of its own, as the output shows it.
    engine::FramePixels drawnWhole(const Frame& frame) {
        engine::GlesRenderer whole(assets_);
        whole.setOutputSize(kPixels, kPixels);
        draw(whole, frame);
        return offscreen_->readPixels();
    }

    std::unique_ptr<engine::EglOffscreen> offscreen_;
    glestest::CountingAssets assets_;
};

TEST_P(FrameDamageTest, DrawsOnlyWhatChangedAndShowsWhatDrawingAllShows) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        engine::GlesRenderer renderer(assets_);
        renderer.setOutputSize(kPixels, kPixels);
        renderer.setKeptPixels(GetParam());
        Frame frame = firstFrame();
        if (!change.backdrop) frame.erase(frame.begin());
        draw(renderer, frame);
        ASSERT_TRUE(renderer.presentedLastFrame()) << "a first frame draws everything";
        EXPECT_EQ(renderer.shareRedrawnLastFrame(), 1.0);
        change.apply(frame);
        draw(renderer, frame);
        EXPECT_EQ(renderer.presentedLastFrame(), change.changes);
        if (!change.changes) {
            EXPECT_EQ(renderer.drawCallsLastFrame(), 0u);
            EXPECT_EQ(renderer.shareRedrawnLastFrame(), 0.0);
        } else {
            EXPECT_GT(renderer.shareRedrawnLastFrame(), 0.0);
        }
        const engine::FramePixels drawn = offscreen_->readPixels();
        const engine::FramePixels expected = drawnWhole(frame);
        long differing = 0;
        for (int y = 0; y < kPixels; ++y) {
            for (int x = 0; x < kPixels; ++x) differing += !glestest::near(drawn.at(x, y), expected.at(x, y), 0);
        }
        EXPECT_EQ(differing, 0) << "pixels unlike the frame drawn whole";
    }
}

TEST_P(FrameDamageTest, DrawsAllAgainAtAnotherOutputOrDesignSize) {
    const struct {
        const char* what;
        int width;
        float design;
        int originX = 0;
    } cases[] = {{"another output", kPixels / 2, kDesign},
                 {"another design size", kPixels, kDesign * 0.9f},
                 {"the output moved on its surface", kPixels, kDesign, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A frame the renderer keeps in a texture of its own is copied out wherever the output is.
        if (c.originX != 0 && GetParam() == KeptPixels::own) continue;
        engine::GlesRenderer renderer(assets_);
        renderer.setOutputSize(kPixels, kPixels);
        renderer.setKeptPixels(GetParam());
        draw(renderer, firstFrame());
        renderer.setOutputSize(c.width, kPixels);
        renderer.setOutputOrigin(c.originX, 0);
        draw(renderer, firstFrame(), c.design);
        EXPECT_TRUE(renderer.presentedLastFrame());
        EXPECT_EQ(renderer.shareRedrawnLastFrame(), 1.0);
    }
}

// A host whose renders are not its frames one for one (a phone's surface, asked to render only
// by a frame that changed) has the frames drawn into the kept frame alone and copies it out when
// it renders: until then nothing goes onto the output, and it copies out only a kept frame that
// fits the output as it now is.
TEST_F(FrameDamageTest, AFrameLeftInTheKeptFrameGoesOutOnlyWhenTheHostCopiesItOut) {
    engine::GlesRenderer renderer(assets_);
    renderer.setOutputSize(kPixels, kPixels);
    renderer.setKeptPixels(KeptPixels::own);
    renderer.setPresentsChangedFrames(false);
    EXPECT_FALSE(renderer.keptFrameFitsOutput()) << "before the first frame";
    const auto untouched = [&] {
        const engine::FramePixels output = offscreen_->readPixels();
        for (std::size_t i = 0; i < output.rgba.size(); i += 4) {
            if (output.rgba[i] != 255 || output.rgba[i + 1] != 0 || output.rgba[i + 2] != 255) return false;
        }
        return true;
    };
    Frame frame = firstFrame();
    for (const Change* change : {&kChanges[0], &kChanges[2], &kChanges[0], &kChanges[9]}) {
        SCOPED_TRACE(change->what);
        change->apply(frame);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw(renderer, frame);
        EXPECT_TRUE(untouched()) << "a frame drew onto the output";
        EXPECT_TRUE(renderer.keptFrameFitsOutput());
        renderer.presentKeptFrame();
        const engine::FramePixels shown = offscreen_->readPixels();
        EXPECT_EQ(shown.rgba, drawnWhole(frame).rgba);
    }
    renderer.setOutputSize(kPixels / 2, kPixels);
    EXPECT_FALSE(renderer.keptFrameFitsOutput()) << "the output resized";
    renderer.setOutputSize(kPixels, kPixels);
    EXPECT_TRUE(renderer.keptFrameFitsOutput()) << "back at the size it was drawn at";
    renderer.contextLost();
    EXPECT_FALSE(renderer.keptFrameFitsOutput()) << "the context lost";
}

INSTANTIATE_TEST_SUITE_P(Outputs, FrameDamageTest, ::testing::Values(KeptPixels::bound, KeptPixels::own),
                         [](const ::testing::TestParamInfo<KeptPixels>& info) {
                             return info.param == KeptPixels::bound ? std::string("KeptByTheOutput")
                                                                    : std::string("KeptByTheRenderer");
                         });

TEST(FrameDamage, ARendererThatCannotCountOnTheOutputDrawsEveryFrameWhole) {
    const auto offscreen = engine::EglOffscreen::create(kPixels, kPixels);
    ASSERT_NE(offscreen, nullptr);
    ASSERT_TRUE(offscreen->makeCurrent());
    glestest::CountingAssets assets;
    assets.files[kRed] = glestest::encodePng(10, 10, std::vector<unsigned char>(400, 255));
    engine::GlesRenderer renderer(assets);
    renderer.setOutputSize(kPixels, kPixels);
    const Frame frame{at(1, &kRed, 10, 10)};
    draw(renderer, frame);
    draw(renderer, frame);
    EXPECT_TRUE(renderer.presentedLastFrame());
    EXPECT_EQ(renderer.shareRedrawnLastFrame(), 1.0);
}

}  // namespace
