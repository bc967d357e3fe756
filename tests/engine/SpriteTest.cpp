/*
 * Checks how a sprite gets its size, anchor and crop from its picture, and which sprites the
 * director hands to a renderer. The fixture writes small picture files to a fresh folder and
 * installs a renderer that reads sizes from them. Tests that need to see the drawing or the size
 * questions install a counting renderer of their own instead, run a scene and step the director by
 * hand, then compare what was recorded. Sizes depend on the renderer installed at the moment they
 * are asked for, so several tests swap it midway.
 */
#include "EngineFixture.h"
#include "PngFixture.h"
#include "engine/backends/NullRenderer.h"

namespace enginetest {
namespace {

using engine::Sprite;

class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = freshAssetRoot("sprite");
        writePngHeader(root_ / "book" / "bookbutton.png", 170, 170);
        writePngHeader(root_ / "ingame" / "hpcolor.png", 300, 60);
        // The text is 38 bytes, longer than the 24 bytes in which a PNG states its size, so the
        // file must be refused for what it holds and not for being short.
        std::ofstream(root_ / "ingame" / "notapicture.png") << "GIF89a and more bytes to fill a header";
        renderer_ = std::make_unique<engine::NullRenderer>(root_.string());
        // The director gets a bare pointer; the fixture keeps ownership.
        director()->setRenderer(renderer_.get());
    }
    std::filesystem::path root_;
    std::unique_ptr<engine::NullRenderer> renderer_;
};

TEST_F(SpriteTest, ANewPictureResetsTheAnchorAndTheCrop) {
    Sprite* card = Sprite::create("book/bookbutton2.png");
    card->setAnchorPoint({0, 0});
    // The anchor moved to a corner above must not survive this call: a new picture is centred
    // again.
    card->setImage("book/bookbutton.png");
    EXPECT_FLOAT_EQ(card->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(card->getAnchorPoint().y, 0.5f);

    card->setAnchorPoint({0, 1});
    // With a crop the content size is the crop's, 120 x 60, not the whole picture's 300 x 60.
    card->setImage("ingame/hpcolor.png", {0, 0, 120, 60});
    EXPECT_FLOAT_EQ(card->getAnchorPoint().y, 0.5f);
    EXPECT_TRUE(card->hasCrop());
    EXPECT_FLOAT_EQ(card->getContentSize().width, 120.0f);

    // Given without a crop, even the same picture drops the old one, and the width goes back from
    // 120 to 300.
    card->setImage("ingame/hpcolor.png");
    EXPECT_FALSE(card->hasCrop());
    EXPECT_FLOAT_EQ(card->getContentSize().width, 300.0f);
    EXPECT_EQ(card->getImage(), "ingame/hpcolor.png");
}

TEST_F(SpriteTest, ContentSizeComesFromThePictureWhenTheRendererKnowsIt) {
    struct Case {
        const char* file;
        float width, height;
    };
    // A missing file and a file that is no PNG both give a size of zero, not an error.
    const Case cases[] = {
        {"book/bookbutton.png", 170, 170},
        {"ingame/hpcolor.png", 300, 60},
        {"ingame/missing.png", 0, 0},
        {"ingame/notapicture.png", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const engine::Size size = Sprite::create(c.file)->getContentSize();
        EXPECT_FLOAT_EQ(size.width, c.width);
        EXPECT_FLOAT_EQ(size.height, c.height);
    }
    EXPECT_FLOAT_EQ(Sprite::create()->getContentSize().width, 0.0f);
    // With no renderer there is nobody to ask, so even a picture that exists has no size.
    director()->setRenderer(nullptr);
    EXPECT_FLOAT_EQ(Sprite::create("book/bookbutton.png")->getContentSize().width, 0.0f);
}

TEST_F(SpriteTest, TheAnchorPlacesThePictureAndFlipDoesNotMirrorChildren) {
    engine::Scene* scene = runScene();
    Sprite* button = Sprite::create("book/bookbutton.png");  // 170 x 170, centred on its position
    button->setPosition(100, 100);
    scene->addChild(button);
    // The left edge is 100 - 170 * 0.5 = 15; with the anchor at the corner, below, it is the
    // position itself, 100.
    EXPECT_FLOAT_EQ(button->convertToWorldSpace({0, 0}).x, 15.0f);
    button->setAnchorPoint({0, 0});
    EXPECT_FLOAT_EQ(button->convertToWorldSpace({0, 0}).x, 100.0f);
    Sprite* mark = Sprite::create();
    mark->setPosition(10, 0);
    button->addChild(mark);
    button->setFlippedX(true);
    // 100 + 10 = 110. Were the child mirrored with its parent's picture, it would stand at 100 +
    // 170 - 10 = 260.
    EXPECT_FLOAT_EQ(mark->convertToWorldSpace({0, 0}).x, 110.0f);
}

// Sizes pictures as the null renderer does, but shows frames: counts what it is given.
class CountingRenderer : public engine::NullRenderer {
public:
    using NullRenderer::NullRenderer;
    // The director hands frames only to a renderer that answers true here.
    bool drawsFrames() const override { return true; }
    engine::Size imageSize(const std::string& image) override {
        ++sizeQuestions;
        return NullRenderer::imageSize(image);
    }
    // Clearing at the start of each frame leaves only the latest frame's names in drawn, while
    // frames keeps adding up.
    void beginFrame(engine::Size) override { ++frames, drawn.clear(); }
    void drawSprite(const engine::SpriteDraw& draw) override {
        // The draw carries a pointer to the name, so the string itself is copied for the
        // comparison made after the frame.
        drawn.push_back(*draw.image);
        last = draw;
    }
    engine::SpriteDraw last;
    int frames = 0;
    int sizeQuestions = 0;
    std::vector<std::string> drawn;  // in the order of the last frame
};

TEST_F(SpriteTest, TheDirectorDrawsVisibleSpritesWithPicturesOnly) {
    CountingRenderer counting(root_.string());
    director()->setRenderer(&counting);
    engine::Scene* scene = runScene();
    Sprite* button = Sprite::create("book/bookbutton.png");
    button->addChild(Sprite::create("book/marker.png"));  // over its parent: drawn after it
    scene->addChild(button);
    Sprite* empty = Sprite::create();  // nothing to draw, but its children are drawn
    empty->addChild(Sprite::create("ingame/under.png"), -1);
    scene->addChild(empty);
    Sprite* hidden = Sprite::create("ingame/hpcolor.png");
    hidden->addChild(Sprite::create("ingame/hpcolor.png"));
    hidden->setVisible(false);  // hides its subtree too
    scene->addChild(hidden);
    // The file does not exist, yet the crop alone gives the sprite a size, 40 x 50, and it is
    // still drawn.
    Sprite* faded = Sprite::create("ingame/missing.png", {2, 3, 40, 50});
    faded->setOpacity(0);  // still handed to the renderer
    faded->setFlippedX(true);
    faded->setPosition(100, 200);
    scene->addChild(faded);
    director()->mainLoop();
    EXPECT_EQ(counting.frames, 1);
    // Neither the empty sprite nor the hidden pair appears; the rest come in tree order.
    EXPECT_EQ(counting.drawn, (std::vector<std::string>{"book/bookbutton.png", "book/marker.png", "ingame/under.png",
                                                         "ingame/missing.png"}));
    // The last one as it was handed over: its crop, size, mirror, opacity and place.
    EXPECT_TRUE(counting.last.hasCrop);
    EXPECT_FLOAT_EQ(counting.last.crop.y, 3.0f);
    EXPECT_FLOAT_EQ(counting.last.contentSize.height, 50.0f);
    EXPECT_TRUE(counting.last.flipX);
    EXPECT_EQ(counting.last.opacity, 0);
    // The crop's centre lies on the position, so its corner is at 100 - 40 / 2 = 80 and 200 - 50 /
    // 2 = 175.
    EXPECT_FLOAT_EQ(counting.last.transform.apply({0, 0}).x, 80.0f);  // anchored at its centre
    EXPECT_FLOAT_EQ(counting.last.transform.apply({0, 0}).y, 175.0f);
    director()->stopAnimation();
    scene->addChild(Sprite::create("book/bookbutton.png"));
    director()->mainLoop();
    EXPECT_EQ(counting.frames, 1);  // nothing drawn while stopped
}

TEST_F(SpriteTest, ARendererThatShowsNothingIsHandedNoFrames) {
    // It leaves drawsFrames as NullRenderer answers it, so a beginFrame counted here would mean
    // the director had not asked first.
    struct NoFrames : engine::NullRenderer {
        using NullRenderer::NullRenderer;
        void beginFrame(engine::Size) override { ++frames; }
        int frames = 0;
    } sizesOnly(root_.string());
    director()->setRenderer(&sizesOnly);
    engine::Scene* scene = runScene();
    Sprite* button = Sprite::create("book/bookbutton.png");
    scene->addChild(button);
    director()->mainLoop();
    EXPECT_EQ(sizesOnly.frames, 0);
    EXPECT_FLOAT_EQ(button->getContentSize().width, 170.0f);  // it still sizes pictures
}

// A sprite asks for its picture's size once, not every frame; a new picture or a new renderer
// is asked again.
TEST_F(SpriteTest, APictureIsSizedOnceUntilThePictureOrTheRendererChanges) {
    CountingRenderer counting(root_.string());
    director()->setRenderer(&counting);
    engine::Scene* scene = runScene();
    Sprite* gauge = Sprite::create("ingame/hpcolor.png");
    scene->addChild(gauge);
    // Three frames and the size read after them share a single question.
    for (int frame = 0; frame < 3; ++frame) director()->mainLoop();
    EXPECT_FLOAT_EQ(gauge->getContentSize().width, 300.0f);
    EXPECT_EQ(counting.sizeQuestions, 1);

    gauge->setImage("ingame/hpcolor.png");  // the same picture again: its size holds
    EXPECT_FLOAT_EQ(gauge->getContentSize().width, 300.0f);
    EXPECT_EQ(counting.sizeQuestions, 1);

    gauge->setImage("book/bookbutton.png");
    EXPECT_FLOAT_EQ(gauge->getContentSize().width, 170.0f);
    EXPECT_EQ(counting.sizeQuestions, 2);

    // The folder was never made, so this renderer answers zero for the same picture; a size of 170
    // here would be the old renderer's answer, kept too long.
    CountingRenderer other((root_ / "elsewhere").string());  // no pictures at all
    director()->setRenderer(&other);
    EXPECT_FLOAT_EQ(gauge->getContentSize().width, 0.0f);
    EXPECT_EQ(other.sizeQuestions, 1);
    director()->setRenderer(nullptr);
    EXPECT_FLOAT_EQ(gauge->getContentSize().width, 0.0f);
    // Coming back to an earlier renderer counts as a change as well: its former answer is not
    // remembered, and the third question is asked.
    director()->setRenderer(&counting);
    EXPECT_FLOAT_EQ(gauge->getContentSize().width, 170.0f);
    EXPECT_EQ(counting.sizeQuestions, 3);
}

}  // namespace
}  // namespace enginetest
