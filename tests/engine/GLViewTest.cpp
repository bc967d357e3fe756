/*
 * Checks how a view converts between window pixels, with y growing downwards, and design units,
 * with y growing upwards. Under ExactFit each axis has its own scale, and without a design
 * resolution the scale is one and only y flips. The conversions are tried in both directions, and
 * the last test follows the window size from the platform into the view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GLView.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

namespace {

using engine::GLView;
using engine::RefPtr;

struct Window {
    float frameW, frameH, designW, designH;
};

RefPtr<GLView> makeView(const Window& w) {
    // The RefPtr takes its own reference first, so draining the pool below releases only the
    // pool's share and the view survives.
    RefPtr<GLView> view(GLView::createWithFrameSize("test", {w.frameW, w.frameH}));
    view->setDesignResolutionSize(w.designW, w.designH, engine::ResolutionPolicy::ExactFit);
    engine::AutoreleasePool::drain();
    return view;
}

// The axes scale differently: the second window has 1080 / 640 = 1.6875 pixels per unit across but
// 1620 / 1157, about 1.4, upwards.
const Window kWindows[] = {{720, 1280, 640, 1136}, {1080, 1620, 640, 1157}};

TEST(GLViewTest, ExactFitStretchesEachAxisAndFlipsY) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.frameW);
        const RefPtr<GLView> view = makeView(w);
        const engine::Vec2 topLeft = view->pixelsToDesign(0, 0);
        EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
        EXPECT_FLOAT_EQ(topLeft.y, w.designH);
        const engine::Vec2 bottomRight = view->pixelsToDesign(w.frameW, w.frameH);
        EXPECT_FLOAT_EQ(bottomRight.x, w.designW);
        EXPECT_FLOAT_EQ(bottomRight.y, 0.0f);
        // In the first window this is pixel (180, 320), which gives (160, 852): a quarter from the
        // top is three quarters from the bottom.
        const engine::Vec2 quarter = view->pixelsToDesign(w.frameW / 4, w.frameH / 4);
        EXPECT_FLOAT_EQ(quarter.x, w.designW / 4);
        EXPECT_FLOAT_EQ(quarter.y, w.designH * 3 / 4);
    }
}

// A design position sent through designToPixels must come back as the very same float, or a
// scripted tap on a bound would miss it by an ulp.
TEST(GLViewTest, DesignValuesSurviveTheTripThroughWindowPixels) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.frameW);
        const RefPtr<GLView> view = makeView(w);
        std::vector<float> misses;
        for (int step = 0; step <= static_cast<int>(w.designH) * 4; ++step) {
            // Quarters are exact in a float, so any difference found below comes from the
            // conversion itself.
            const float design = static_cast<float>(step) / 4.0f;  // quarters, 0 .. height
            double px = 0, py = 0;
            view->designToPixels(design, design, &px, &py);
            const engine::Vec2 back = view->pixelsToDesign(px, py);
            if (back.x != design || back.y != design) misses.push_back(design);
        }
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(misses.empty()) << misses.size() << " values, the first " << misses.front();
    }
}

TEST(GLViewTest, WithoutDesignResolutionDesignUnitsArePixelsWithYUp) {
    const RefPtr<GLView> view(GLView::createWithFrameSize("plain", {720, 1280}));
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(view->hasDesignResolution());
    const engine::Vec2 p = view->pixelsToDesign(100, 200);
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    // 200 pixels below the top of a 1280 pixel window is 1280 - 200 = 1080 units up.
    EXPECT_FLOAT_EQ(p.y, 1080.0f);
    double px = 0, py = 0;
    view->designToPixels(100, 1080, &px, &py);
    EXPECT_DOUBLE_EQ(px, 100.0);
    EXPECT_DOUBLE_EQ(py, 200.0);
}

TEST(GLViewTest, CreateTakesTheWindowSizeFromThePlatform) {
    struct Tablet : engine::Platform {
        engine::Size frameSize() override { return {1080, 1620}; }
    } tablet;
    engine::Platform::setInstance(&tablet);
    const RefPtr<GLView> view(GLView::create("ironvale"));
    // Done before the checks: tablet is a local object, and the view must still report the size it
    // took when created.
    engine::Platform::setInstance(nullptr);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(view->getViewName(), "ironvale");
    EXPECT_FLOAT_EQ(view->getFrameSize().width, 1080.0f);
    EXPECT_FLOAT_EQ(view->getFrameSize().height, 1620.0f);
    EXPECT_FLOAT_EQ(engine::Platform::getInstance()->frameSize().width, 720.0f);  // the default is back
}

}  // namespace
