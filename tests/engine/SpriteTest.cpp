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
        std::ofstream(root_ / "ingame" / "notapicture.png") << "GIF89a and more bytes to fill a header";
        renderer_ = std::make_unique<engine::NullRenderer>(root_.string());
        director()->setRenderer(renderer_.get());
    }
    std::filesystem::path root_;
    std::unique_ptr<engine::NullRenderer> renderer_;
};

TEST_F(SpriteTest, ANewPictureResetsTheAnchorAndTheCrop) {
    Sprite* card = Sprite::create("book/bookbutton2.png");
    card->setAnchorPoint({0, 0});
    card->setImage("book/bookbutton.png");
    EXPECT_FLOAT_EQ(card->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(card->getAnchorPoint().y, 0.5f);

    card->setAnchorPoint({0, 1});
    card->setImage("ingame/hpcolor.png", {0, 0, 120, 60});
    EXPECT_FLOAT_EQ(card->getAnchorPoint().y, 0.5f);
    EXPECT_TRUE(card->hasCrop());
    EXPECT_FLOAT_EQ(card->getContentSize().width, 120.0f);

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
    director()->setRenderer(nullptr);
    EXPECT_FLOAT_EQ(Sprite::create("book/bookbutton.png")->getContentSize().width, 0.0f);
}

TEST_F(SpriteTest, TheAnchorPlacesThePictureAndFlipDoesNotMirrorChildren) {
    engine::Scene* scene = runScene();
    Sprite* button = Sprite::create("book/bookbutton.png");  // 170 x 170, centred on its position
    button->setPosition(100, 100);
    scene->addChild(button);
    EXPECT_FLOAT_EQ(button->convertToWorldSpace({0, 0}).x, 15.0f);
    button->setAnchorPoint({0, 0});
    EXPECT_FLOAT_EQ(button->convertToWorldSpace({0, 0}).x, 100.0f);
    Sprite* mark = Sprite::create();
    mark->setPosition(10, 0);
    button->addChild(mark);
    button->setFlippedX(true);
    EXPECT_FLOAT_EQ(mark->convertToWorldSpace({0, 0}).x, 110.0f);
}

TEST_F(SpriteTest, TheDirectorDrawsVisibleSpritesWithPicturesOnly) {
    engine::Scene* scene = runScene();
    scene->addChild(Sprite::create("book/bookbutton.png"));
    scene->addChild(Sprite::create());  // empty: nothing to draw
    Sprite* hidden = Sprite::create("ingame/hpcolor.png");
    hidden->addChild(Sprite::create("ingame/hpcolor.png"));
    hidden->setVisible(false);  // hides its subtree too
    scene->addChild(hidden);
    Sprite* faded = Sprite::create("ingame/missing.png");
    faded->setOpacity(0);  // still handed to the renderer
    scene->addChild(faded);
    director()->mainLoop();
    EXPECT_EQ(renderer_->spritesLastFrame(), 2u);
    director()->stopAnimation();
    scene->addChild(Sprite::create("book/bookbutton.png"));
    director()->mainLoop();
    EXPECT_EQ(renderer_->spritesLastFrame(), 2u);  // nothing drawn while stopped
}

}  // namespace
}  // namespace enginetest
