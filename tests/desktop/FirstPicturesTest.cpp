// The pictures a scene shows as it stands, and their decoding on a thread of its own while the
// driver starts: each picture read once, then sized by the renderer without another read.

#include <gtest/gtest.h>

#include <map>

#include "FirstPictures.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/gles/GlesRenderer.h"

namespace {

// The game's pictures, and broken bytes under one name of its own; every read counted.
class CountingAssets : public engine::AssetSource {
public:
    std::optional<std::vector<unsigned char>> read(const std::string& name) const override {
        ++reads[name];
        if (name == "broken.png") return std::vector<unsigned char>{0x89, 'P', 'N', 'G', 1, 2, 3};
        return files_.read(name);
    }
    mutable std::map<std::string, int> reads;

private:
    engine::FileAssetSource files_{IRONVALE_ASSET_DIR};
};

TEST(FirstPictures, AreThoseOfVisibleSpritesUnderVisibleParentsInDrawingOrderEachOnce) {
    engine::Director::reset();
    engine::Node* const root = engine::Node::create();
    engine::Node* const shown = engine::Node::create();
    engine::Node* const hidden = engine::Node::create();
    hidden->setVisible(false);
    root->addChild(engine::Sprite::create("back.png"), -1);
    root->addChild(shown, 0);
    root->addChild(hidden, 1);
    shown->addChild(engine::Sprite::create("button.png"));
    shown->addChild(engine::Sprite::create());  // no picture
    shown->addChild(engine::Sprite::create("back.png"));  // named once
    engine::Sprite* const hiddenSprite = engine::Sprite::create("gone.png");
    hiddenSprite->setVisible(false);
    shown->addChild(hiddenSprite);
    hidden->addChild(engine::Sprite::create("under-hidden.png"));
    engine::Sprite* const parentSprite = engine::Sprite::create("parent.png");
    parentSprite->addChild(engine::Sprite::create("child.png"));
    root->addChild(parentSprite, 2);

    EXPECT_EQ(desktop::picturesShown(*root),
              (std::vector<std::string>{"back.png", "button.png", "parent.png", "child.png"}));
    engine::AutoreleasePool::drain();
    engine::Director::reset();
}

TEST(FirstPictures, DecodedAheadAreReadOnceAndGivenToTheRenderer) {
    CountingAssets assets;
    const std::string logo = "intro/Logo.png", weapon = "weapon/weapon1.png";
    engine::GlesRenderer renderer(assets);
    {
        desktop::PicturesAhead ahead(assets, {logo, weapon, "broken.png", "missing.png"});
        ahead.giveTo(renderer);
    }
    EXPECT_EQ(assets.reads, (std::map<std::string, int>{{logo, 1}, {weapon, 1}, {"broken.png", 1}, {"missing.png", 1}}));
    EXPECT_EQ(renderer.imageSize(logo).width, 640);
    EXPECT_EQ(renderer.imageSize(logo).height, 1157);
    EXPECT_GT(renderer.imageSize(weapon).width, 0);
    EXPECT_EQ(assets.reads[logo] + assets.reads[weapon], 2) << "sized from the pictures given";
    // One that did not decode is the renderer's to read and report, as any other picture.
    EXPECT_EQ(renderer.imageSize("broken.png").width, 0);
    EXPECT_EQ(assets.reads["broken.png"], 2);
}

}  // namespace
