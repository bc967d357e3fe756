/*
 * Drives a scroll view with simulated touches and frames and checks the container's offset after
 * each step. The fixture starts every test with a tall list scrolled to its top row, and y grows
 * upwards, so dragging up raises the offset from -1711 towards 0. A drag acts on the offset at
 * once, while coasting, springing back and animated offsets need frames to advance. The remaining
 * tests cover the offset bounds, clipping during drawing, and removal followed by adding the view
 * again.
 */
#include "EngineFixture.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"

namespace enginetest {
namespace {

using engine::ScrollView;
using engine::Vec2;

// The weapon page's list: a 566 x 907 viewport at (37, 37) over a 566 x 2618 container.
class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        page_ = engine::Layer::create();
        scene_->addChild(page_);
        engine::Layer* container = engine::Layer::create();
        container->setContentSize({566, 2618});
        view_ = ScrollView::create({566, 907}, container);
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setAnchorPoint({0, 0});
        view_->setPosition(37, 37);
        // The view's height less the container's, 907 - 2618 = -1711, lines up their top edges. At
        // 0 the bottom edges meet instead.
        view_->setContentOffset({0, -1711});
        page_->addChild(view_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }
    float offsetY() const { return view_->getContentOffset().y; }

    engine::Scene* scene_ = nullptr;
    engine::Layer* page_ = nullptr;
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, OffsetBoundsFollowTheContainer) {
    EXPECT_FLOAT_EQ(view_->minContainerOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(view_->minContainerOffset().y, -1711.0f);
    EXPECT_FLOAT_EQ(view_->maxContainerOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(view_->getContentSize().height, 2618.0f);
    view_->setContentSize({400, 500});  // smaller than the view: nothing to scroll
    EXPECT_FLOAT_EQ(view_->minContainerOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(view_->minContainerOffset().y, 0.0f);
    // Bounds use the scaled size: 400 x 500 becomes 800 x 1000, so the lower bounds are 566 - 800
    // = -234 and 907 - 1000 = -93.
    view_->getContainer()->setScale(2.0f);
    EXPECT_FLOAT_EQ(view_->minContainerOffset().x, -234.0f);
    EXPECT_FLOAT_EQ(view_->minContainerOffset().y, -93.0f);
}

TEST_F(ScrollViewTest, DraggingScrollsVerticallyOnlyAndLetsTouchesThrough) {
    std::vector<std::string> log;
    listenTouches(page_, &log, "page", true, false);
    down(0, {300, 400});
    EXPECT_TRUE(view_->isDragging());
    // The finger moves by (40, 100), but the view is vertical: y goes from -1711 to -1611 and the
    // 40 sideways is dropped.
    move(0, {340, 500});
    EXPECT_FLOAT_EQ(offsetY(), -1611.0f);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, 0.0f);
    up(0, {340, 500});
    EXPECT_FALSE(view_->isDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"page:began", "page:moved", "page:ended"}));
}

TEST_F(ScrollViewTest, ATouchOutsideTheViewportDoesNotScroll) {
    // The viewport covers x from 37 to 603 and y from 37 to 944, so these points lie just below,
    // above, left and right of it.
    for (const Vec2 outside : {Vec2{300, 20}, Vec2{300, 950}, Vec2{20, 400}, Vec2{620, 400}}) {
        down(0, outside);
        EXPECT_FALSE(view_->isDragging());
        move(0, {outside.x, outside.y + 100});
        up(0, {outside.x, outside.y + 100});
        EXPECT_FLOAT_EQ(offsetY(), -1711.0f);
    }
}

TEST_F(ScrollViewTest, BeyondAnEndItResistsAndSpringsBack) {
    down(0, {300, 600});
    move(0, {300, 500});  // pulls the top row further down: past the end, half the way
    // The full 100 would give -1811; half of it gives -1761.
    EXPECT_FLOAT_EQ(offsetY(), -1761.0f);
    frames(5);  // held still: no speed to coast on
    up(0, {300, 500});
    frames(60);
    EXPECT_FLOAT_EQ(offsetY(), -1711.0f);

    // Without bounce the same drag is held at the bound from the start, so there is nothing to
    // spring back from.
    view_->setBounceable(false);
    down(0, {300, 600});
    move(0, {300, 500});
    EXPECT_FLOAT_EQ(offsetY(), -1711.0f);
    up(0, {300, 500});
}

TEST_F(ScrollViewTest, AFlickCoastsThenComesToRestInsideTheBounds) {
    down(0, {300, 200});
    move(0, {300, 400});
    move(0, {300, 600});  // 200 a move, released at once
    up(0, {300, 600});
    const float released = offsetY();
    frames(1);
    EXPECT_GT(offsetY(), released);  // still moving up
    // Far more frames than the coasting needs, so the exact comparison after ten more frames can
    // demand that nothing moves at all.
    frames(600);
    const float rest = offsetY();
    EXPECT_GE(rest, -1711.0f);
    EXPECT_LE(rest, 0.0f);
    frames(10);
    EXPECT_EQ(offsetY(), rest);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesExactly) {
    view_->setContentOffset({0, -500}, true);
    // Starting the animation leaves the offset alone; the first frame makes the first step. The
    // last check is exact, so the animation has to end on the target itself and not merely close
    // to it.
    EXPECT_FLOAT_EQ(offsetY(), -1711.0f);
    frames(1);
    EXPECT_GT(offsetY(), -1711.0f);
    EXPECT_LT(offsetY(), -500.0f);
    frames(60);
    EXPECT_EQ(offsetY(), -500.0f);
}

TEST_F(ScrollViewTest, ItsChildrenAreClippedToTheViewport) {
    // Stands in for a real renderer and counts the clips open at each sprite, which shows whether
    // a sprite was drawn inside or outside the viewport's clip.
    struct ClipRecorder : engine::Renderer {
        engine::Size imageSize(const std::string&) override { return {10, 10}; }
        void beginFrame(engine::Size) override {}
        void pushClip(const engine::Rect& r) override {
            clips.push_back(r);
            ++depth;
        }
        void popClip() override { --depth; }
        void drawSprite(const engine::SpriteDraw&) override { depthAtSprite.push_back(depth); }
        void endFrame() override {}
        std::vector<engine::Rect> clips;
        std::vector<int> depthAtSprite;
        int depth = 0;
    } renderer;
    director()->setRenderer(&renderer);
    view_->getContainer()->addChild(engine::Sprite::create("book/bookbutton.png"));
    page_->addChild(engine::Sprite::create("book/bookpopup.png"), 50);  // over the list, unclipped
    frames(1);
    ASSERT_EQ(renderer.clips.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.clips[0].x, 37.0f);
    EXPECT_FLOAT_EQ(renderer.clips[0].y, 37.0f);
    EXPECT_FLOAT_EQ(renderer.clips[0].width, 566.0f);
    EXPECT_FLOAT_EQ(renderer.clips[0].height, 907.0f);
    // The list's sprite comes first, inside one clip. The popup's z of 50 puts it after the view,
    // when the clip has been closed again.
    EXPECT_EQ(renderer.depthAtSprite, (std::vector<int>{1, 0}));
    EXPECT_EQ(renderer.depth, 0);
}

TEST_F(ScrollViewTest, ItStillScrollsAfterBeingRemovedAndAddedAgain) {
    // Holds the view while no parent does. Removal takes a node's listeners away, so the drag
    // below works only if the view listens again once it is back; 50 up from -1711 gives -1661.
    view_->retain();
    view_->removeFromParent();
    page_->addChild(view_);
    view_->release();
    down(0, {300, 400});
    move(0, {300, 450});
    up(0, {300, 450});
    EXPECT_FLOAT_EQ(offsetY(), -1661.0f);
}

}  // namespace
}  // namespace enginetest
