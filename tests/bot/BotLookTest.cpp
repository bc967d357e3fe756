// What the bot sees of the forge: the weapons' pictures on it and the popup on top, looked at
// again after every kind of change a player would see, so that nothing a look keeps between
// looks ever hides a change (or points at a picture that is gone): changes of the board's shape,
// changes of looks alone, a few or many of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ForgeView.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace {

// A screen of the game as the bot tells them apart: by the class name it gives.
class NamedLayer : public engine::Layer {
public:
    static NamedLayer* create(const char* name) {
        auto* layer = new NamedLayer(name);
        layer->autorelease();
        return layer;
    }
    const char* typeName() const override { return name_; }

private:
    explicit NamedLayer(const char* name) : name_(name) {}
    const char* name_;
};

engine::Sprite* weapon(int level, float x, float y) {
    engine::Sprite* const sprite = engine::Sprite::create("ingameweapon/weapon" + std::to_string(level) + ".png");
    sprite->setPosition(x, y);
    return sprite;
}

// A forge with a level-3 and a level-5 weapon, a hidden level-7 one and a digit, in a running scene.
struct Forge {
    engine::Node* layer = nullptr;
    engine::Sprite* three = weapon(3, 100, 200);
    engine::Sprite* five = weapon(5, 300, 400);
    engine::Sprite* seven = weapon(7, 500, 600);

    Forge() {
        engine::Scene* const scene = engine::Scene::create();
        layer = NamedLayer::create("GameScene");
        scene->addChild(layer);
        layer->addChild(three);
        layer->addChild(engine::Sprite::create("number/1.png"));
        layer->addChild(five);
        layer->addChild(seven);
        seven->setVisible(false);
        engine::Director::getInstance()->runWithScene(scene);
    }
};

using Seen = std::vector<std::tuple<std::int32_t, float, float>>;

Seen weaponsSeen() {
    Seen seen;
    for (const bot::SeenWeapon& w : bot::lookAtForge().weapons) seen.emplace_back(w.level, w.x, w.y);
    return seen;
}

class BotLook : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::UserDefault::openInMemory();
    }
    void TearDown() override { engine::Director::reset(); }
};

TEST_F(BotLook, SeesEveryChangeOfTheForgeAtTheNextLook) {
    struct Case {
        const char* name;
        std::function<void(Forge&)> change;
        Seen weapons;
        std::string popup;
    };
    const Seen both{{3, 100.0f, 200.0f}, {5, 300.0f, 400.0f}};
    const std::vector<Case> cases{
        {"nothing", [](Forge&) {}, both, ""},
        {"a weapon dragged", [](Forge& f) { f.three->setPosition(111, 222); }, {{3, 111.0f, 222.0f}, {5, 300.0f, 400.0f}}, ""},
        {"a weapon made", [](Forge& f) { f.layer->addChild(weapon(2, 50, 60)); },
         {{3, 100.0f, 200.0f}, {5, 300.0f, 400.0f}, {2, 50.0f, 60.0f}}, ""},
        {"a weapon merged away", [](Forge& f) { f.three->removeFromParent(); }, {{5, 300.0f, 400.0f}}, ""},
        {"a weapon hidden", [](Forge& f) { f.five->setVisible(false); }, {{3, 100.0f, 200.0f}}, ""},
        {"a hidden weapon shown", [](Forge& f) { f.seven->setVisible(true); },
         {{3, 100.0f, 200.0f}, {5, 300.0f, 400.0f}, {7, 500.0f, 600.0f}}, ""},
        {"a weapon of another level", [](Forge& f) { f.three->setImage("ingameweapon/weapon4.png"); },
         {{4, 100.0f, 200.0f}, {5, 300.0f, 400.0f}}, ""},
        {"a weapon turned into a hammer", [](Forge& f) { f.five->setImage("ingame/hammer1.png"); }, {{3, 100.0f, 200.0f}}, ""},
        {"many changes of looks since the last look", [](Forge& f) {
             f.five->setImage("ingameweapon/weapon6.png");
             for (int i = 0; i < 20; ++i) f.three->setVisible(i % 2 == 1);
         },
         {{3, 100.0f, 200.0f}, {6, 300.0f, 400.0f}}, ""},
        {"a picture changed off the forge, and its sprite gone", [](Forge& f) {
             engine::Sprite* const elsewhere = engine::Sprite::create("ingameweapon/weapon8.png");
             elsewhere->setVisible(false);
             engine::AutoreleasePool::drain();  // destroyed, with no change of any tree's shape
             f.three->setImage("ingameweapon/weapon9.png");
         },
         {{9, 100.0f, 200.0f}, {5, 300.0f, 400.0f}}, ""},
        {"a weapon lifted over the others", [](Forge& f) { f.three->setLocalZOrder(9); },
         {{5, 300.0f, 400.0f}, {3, 100.0f, 200.0f}}, ""},
        {"the board cleared", [](Forge& f) { f.layer->removeAllChildren(); }, {}, ""},
        {"a popup opened", [](Forge& f) { f.layer->addChild(NamedLayer::create("MarketPopup"), 1000); }, both, "MarketPopup"},
        {"the forge built again", [](Forge&) {
             engine::Scene* const scene = engine::Scene::create();
             engine::Node* const layer = NamedLayer::create("GameScene");
             scene->addChild(layer);
             layer->addChild(weapon(9, 10, 20));
             engine::Director::getInstance()->replaceScene(scene);
         },
         {{9, 10.0f, 20.0f}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::reset();
        Forge forge;
        EXPECT_EQ(weaponsSeen(), both);  // the look before the change
        c.change(forge);
        engine::AutoreleasePool::drain();  // whatever was taken away is gone
        const bot::ForgeView view = bot::lookAtForge();
        EXPECT_FALSE(view.forgeMissing);
        EXPECT_EQ(view.popup, c.popup);
        EXPECT_EQ(weaponsSeen(), c.weapons);
        EXPECT_EQ(weaponsSeen(), c.weapons);  // and again, unchanged
    }
}

}  // namespace
