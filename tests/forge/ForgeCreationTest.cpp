// Building the forge from the store: first start, the scene tree, placement and depth order.
#include <algorithm>
#include <vector>

#include "ForgeFixture.h"
#include "engine/Sprite.h"

namespace {

using testsupport::countOf;

// Checks what GameScene::createScene() builds from the store and what the first frames do with it.
// Most tests write keys, call start(), and then compare nodes through the inspector, often before
// a single frame has run, so that they see the layout as built. The depth tests move weapons by
// hand and call orderWeapons() themselves. The last tests step frames to follow the counters kept
// in the store: advertisements, the back key and the cooldowns.
class ForgeCreationTest : public ForgeTest {};

TEST_F(ForgeCreationTest, AFirstStartWritesTheStartingValuesOnce) {
    // Leftovers in an otherwise empty store: the first start must overwrite these three with 0 as
    // well as fill in the missing keys.
    world.set("nowadsvalue", 99);
    world.set("adsSceneonoff", 1);
    world.set("redreset", 1);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(world.get("markethpfull"), 5);
    EXPECT_EQ(world.get("savemyhp"), 5);
    EXPECT_EQ(world.get("markethpspeed"), 10);
    EXPECT_EQ(world.get("markethammer"), 1);
    EXPECT_EQ(world.get("tutorialcnt"), 1);
    EXPECT_EQ(world.get("storyonoff"), 1);
    EXPECT_EQ(world.get("effectsoundonoff"), 1);
    EXPECT_EQ(world.get("warningonoff"), 1);
    EXPECT_EQ(world.get("nowadsvalue"), 0);
    EXPECT_EQ(world.get("adsSceneonoff"), 0);
    EXPECT_EQ(world.get("redreset"), 0);
    const auto calls = world.takeCalls();
    std::size_t prepared = 0;
    for (const auto& call : calls) prepared += testsupport::isHostCall(call, "fullads1") ? 1 : 0;
    EXPECT_EQ(prepared, 1u);

    // Values no start would write by itself. If the second start wrote its starting values again,
    // or corrected odd ones, -3 and -7 would be gone.
    world.set("savemyhp", -3);
    world.set("markethpspeed", -7);
    // This scene is run without start(), so forge still points into the first one; from here on
    // the checks read the store and leave the nodes alone.
    world.run(GameScene::createScene());
    EXPECT_EQ(world.get("savemyhp"), -3);
    EXPECT_EQ(world.get("markethpspeed"), -7);
}

TEST_F(ForgeCreationTest, TheTreeKeepsItsDepthBandsAndTheCoverFadesIn) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    EXPECT_STREQ(forge->typeName(), "GameScene");
    // start() takes the scene's front child for the GameScene, which holds as long as the scene
    // has this one child.
    ASSERT_EQ(world.runningScene()->getChildren().size(), 1u);
    EXPECT_EQ(forge->getLocalZOrder(), 0);

    const auto& children = forge->getChildren();
    const auto* background = dynamic_cast<const engine::Sprite*>(children.front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getImage(), "ingame/engbackground.png");
    EXPECT_EQ(background->getAnchorPoint().x, 0.0f);
    // The children are kept in drawing order, so the background is at the front of the list and
    // the cover, with the highest depth, at the back.
    EXPECT_EQ(children.back(), board().blackCover());
    EXPECT_EQ(board().blackCover()->getLocalZOrder(), 2000);
    EXPECT_EQ(board().level10Hint()->getLocalZOrder(), 1200);
    EXPECT_FALSE(board().level10Hint()->isVisible());
    EXPECT_EQ(board().makeButton()->getImage(), "ingame/engmakebutton1.png");
    EXPECT_EQ(board().makeButton()->getPosition().x, 170.0f);
    EXPECT_EQ(board().makeButton()->getLocalZOrder(), 200);
    // 30 slot pictures, eight rising-gold nodes each (120 − element), all hidden at first.
    for (int slot = 0; slot < 30; ++slot) {
        EXPECT_EQ(board().weapon(slot)->getImage(), "ingame/empty.png");
        for (int element = 0; element < 8; ++element) {
            // The coin is element 0 and lies at 120, the last digit at 113. That band is above the
            // weapons (10 to 39) and empty slots (100) and below the make button (200).
            EXPECT_EQ(board().risingGold(slot, element)->getLocalZOrder(), 120 - element);
            EXPECT_FALSE(board().risingGold(slot, element)->isVisible());
        }
    }

    std::vector<int> opacities;
    // The cover loses 30 a frame: 225 after the first, 15 after the eighth. The ninth must stop at
    // 0, since 15 - 30 would be negative, and the tenth shows that it stays there.
    for (int frame = 0; frame < 10; ++frame) {
        world.frames(1);
        opacities.push_back(board().blackCover()->getOpacity());
    }
    EXPECT_EQ(opacities, (std::vector<int>{225, 195, 165, 135, 105, 75, 45, 15, 0, 0}));
}

TEST_F(ForgeCreationTest, FixedNodesStartWhereTheLayoutPutsThem) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    struct Expected {
        const char* name;
        engine::Sprite* node;
        const char* image;  // "" for an empty node
        float anchorX, anchorY, x, y;
        int z;
        bool shown;
    };
    // Built after start(), because the inspector reads its node pointers from the finished forge.
    // The bonus digits count as visible although they have no picture yet, so with the label
    // hidden nothing of the bonus is seen.
    const Expected nodes[] = {
        {"button cover", board().buttonCover(), "", 0.5f, 0.5f, 0, 0, 201, false},
        {"stamina bar", board().staminaBar(), "", 0, 0, 12, 964, 1, true},
        {"gold comma 0", board().goldComma(0), "number/jum.png", 0, 0, 505, 915, 199, false},
        {"gold comma 1", board().goldComma(1), "number/jum.png", 0, 0, 435, 915, 199, false},
        {"gold digit 8", board().goldDigit(8), "", 0.5f, 0.5f, 374, 915, 208, false},  // hidden: gold 0 has one digit
        {"market marker", board().redMark(0), "ingame/newweapon.png", 0, 0, 204, 1008, 202, false},
        {"book marker", board().redMark(1), "ingame/newweapon.png", 0, 0, 348, 1008, 202, false},
        {"warning", board().warningImage(), "", 0.5f, 0.5f, 320, 518, 150, false},
        {"bonus label", board().bonusLabel(), "ingame/engbonustimechar.png", 0, 0, 10, 913, 200, false},
        {"bonus digit 0", board().bonusDigit(0), "", 0.5f, 0.5f, 162, 913, 203, true},
        {"bonus digit 2", board().bonusDigit(2), "", 0.5f, 0.5f, 212, 913, 201, true},
        {"level-10 hint", board().level10Hint(), "ingame/englv10warning.png", 0.5f, 0.5f, 320, 218, 1200, false},
    };
    for (const Expected& e : nodes) {
        // An assertion, not an expectation: the lines below dereference the node. The name is
        // printed because the loop would not tell which row failed.
        ASSERT_NE(e.node, nullptr) << e.name;
        EXPECT_EQ(e.node->getImage(), e.image) << e.name;
        EXPECT_EQ(e.node->getAnchorPoint().x, e.anchorX) << e.name;
        EXPECT_EQ(e.node->getAnchorPoint().y, e.anchorY) << e.name;
        EXPECT_EQ(e.node->getPosition().x, e.x) << e.name;
        EXPECT_EQ(e.node->getPosition().y, e.y) << e.name;
        EXPECT_EQ(e.node->getLocalZOrder(), e.z) << e.name;
        EXPECT_EQ(e.node->isVisible(), e.shown) << e.name;
    }
}

TEST(ForgeLanguage, PicturesWithLanguageVariantsFollowTheDevice) {
    struct Case { int language; const char* background; const char* label; };
    // Language 8 takes the plain file names, 9 the jap prefix and 1 the eng prefix. The language
    // is a construction option of the world, hence a new world for each case.
    for (const Case c : {Case{8, "ingame/background.png", "ingame/hpchar.png"},
                         Case{9, "ingame/japbackground.png", "ingame/japhpchar.png"},
                         Case{1, "ingame/engbackground.png", "ingame/enghpchar.png"}}) {
        testsupport::WorldOptions options;
        options.language = c.language;
        testsupport::TestWorld world(options);
        engine::Scene* const scene = GameScene::createScene();
        world.run(scene);
        auto* const forge = static_cast<GameScene*>(scene->getChildren().front());
        const auto* background = dynamic_cast<const engine::Sprite*>(forge->getChildren().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getImage(), c.background);
        EXPECT_EQ(GameSceneInspector{*forge}.staminaLabel()->getImage(), c.label);
    }
}

TEST_F(ForgeCreationTest, ThirtyWeaponsStartWhollyOnTheBoard) {
    playedGame();
    // 7 and 33 share no factor, so the thirty slots get thirty different levels within 1 to 33:
    // slot 0 gets 1, slot 1 gets 8, slot 5 gets 1 + 35 % 33 = 3.
    for (int slot = 0; slot < 30; ++slot) world.set(slotKey(slot), 1 + (slot * 7) % 33);
    ASSERT_NE(start(), nullptr);
    for (int slot = 0; slot < 30; ++slot) {
        const TouchRect r = board().rect(slot);
        const std::int32_t level = 1 + (slot * 7) % 33;
        // x and y of a touch rectangle are its centre, so half the size is taken off or added to
        // reach the edges. Places are chosen by the scene, so the test checks bounds and not exact
        // positions.
        EXPECT_GE(r.x - r.width / 2, 0) << slot;
        EXPECT_LE(r.x + r.width / 2, 639) << slot;
        EXPECT_GE(r.y - r.height / 2, 0) << slot;
        EXPECT_LE(r.y + r.height / 2, 935) << slot;
        EXPECT_EQ(board().weapon(slot)->getPosition().x, static_cast<float>(r.x));
        EXPECT_EQ(board().weapon(slot)->getPosition().y, static_cast<float>(r.y));
        EXPECT_EQ(board().weapon(slot)->getImage(), "ingameweapon/weapon" + std::to_string(level) + ".png");
        EXPECT_EQ(board().weapon(slot)->isFlippedX(), board().mirrored(slot) == 1);
        EXPECT_GE(board().weapon(slot)->getLocalZOrder(), 10) << slot;
        // A weapon's depth is 10 plus the number of weapons with a higher bottom edge. At most 29
        // others can be higher, which gives 39 at the top.
        EXPECT_LT(board().weapon(slot)->getLocalZOrder(), 40) << slot;
    }
}

TEST_F(ForgeCreationTest, WeaponsAreDrawnInTheOrderOfTheirBottomEdges) {
    playedGame();
    // These levels differ in height: half of it is 78 for level 1, 85 for 10, 95 for 18, 59 for 24
    // and 87 for 33. That is what makes the order by bottom edge differ from the order by centre.
    slots({{0, 1}, {1, 10}, {2, 18}, {3, 24}, {4, 33}, {5, 1}});
    ASSERT_NE(start(), nullptr);
    // Centres low to high: slot 3, 0 and 5, 1, 2, 4. Bottom edges (y − height / 2): 322, 320,
    // 315, 321, 613, 322: the order on screen is by the bottom edge, not by the centre.
    board().place(0, 300, 400);
    board().place(1, 100, 405);
    board().place(2, 500, 410);
    board().place(3, 200, 380);
    board().place(4, 320, 700);
    board().place(5, 400, 400);
    board().orderWeapons();
    // 10 + the number of weapons whose bottom edge is higher; equal edges share a depth.
    const int expected[] = {11, 14, 15, 13, 10, 11};
    // Slot 3, with its edge at 321, has slots 4, 0 and 5 above it and gets 10 + 3 = 13. Slots 0
    // and 5 tie at 322 and both get 11, so depth 12 is left out.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(board().weapon(slot)->getLocalZOrder(), expected[slot]) << slot;
    for (int slot = 6; slot < 30; ++slot) EXPECT_EQ(board().weapon(slot)->getLocalZOrder(), 100) << slot;
}

TEST_F(ForgeCreationTest, TheLowerBottomEdgeIsDrawnOverTheHigherOne) {
    playedGame();
    slots({{0, 1}, {1, 1}, {2, 10000}});
    ASSERT_NE(start(), nullptr);
    // 78 is half the height of a level-1 weapon, so adding it to the wanted bottom edge gives the
    // centre.
    board().place(0, 300, 300 + 78);  // bottom edge at 300
    board().place(1, 320, 200 + 78);  // bottom edge at 200
    board().place(2, 500, 100);       // the hammer (no size yet) lies below both
    board().orderWeapons();
    EXPECT_EQ(board().weapon(0)->getLocalZOrder(), 10 + 0);
    EXPECT_EQ(board().weapon(1)->getLocalZOrder(), 10 + 1);
    // A working hammer is left out of the ordering and keeps the depth of an empty slot; sorted in
    // by its place it would have got 12.
    EXPECT_EQ(board().weapon(2)->getLocalZOrder(), 100);
    EXPECT_EQ(board().weapon(3)->getLocalZOrder(), 100);
    // Drawn later means drawn over: slot 1 comes after slot 0 among the children.
    const auto& children = forge->getChildren();
    const auto position = [&](const engine::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    EXPECT_GT(position(board().weapon(1)), position(board().weapon(0)));
}

TEST_F(ForgeCreationTest, EveryTwentiethClosingShowsOneFullScreenAdvertisement) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    // Empties the call record, so that the calls made while starting are not counted below.
    world.takeCalls();
    world.set("savefulladscnt", 19);
    world.frames(1);
    EXPECT_EQ(world.get("savefulladscnt"), 19);
    world.set("savefulladscnt", 20);
    world.frames(1);
    // The counter goes back to 0 in the frame that asks for the advertisement. Left at 20, it
    // would ask again on the next frame.
    EXPECT_EQ(world.get("savefulladscnt"), 0);
    auto calls = world.takeCalls();
    std::size_t shown = 0;
    for (const auto& call : calls) shown += testsupport::isHostCall(call, "fullads2") ? 1 : 0;
    EXPECT_EQ(shown, 1u);
    world.set("savefulladscnt", 1);  // the 21st closing
    world.frames(1);
    EXPECT_EQ(world.get("savefulladscnt"), 1);
    calls = world.takeCalls();
    for (const auto& call : calls) EXPECT_FALSE(testsupport::isHostCall(call, "fullads2"));
}

TEST_F(ForgeCreationTest, TheBackKeyAsksWhetherToLeave) {
    playedGame();
    world.set("effectsoundonoff", 1);
    ASSERT_NE(start(), nullptr);
    world.frames(10);
    world.takeCalls();
    world.key(4);
    EXPECT_EQ(world.get("backbuttoncnt"), 0) << "only the back key";
    EXPECT_EQ(testsupport::findByType(forge, "BackButtonPopup"), nullptr);

    world.key(6);
    // The key sets a lock of 3 frames, which the next test sees running down.
    EXPECT_EQ(world.get("backbuttoncnt"), 3);
    EXPECT_EQ(countOf(world.takeCalls(), "playEffect", "sound/click.mp3"), 1u);
    const engine::Node* const question = testsupport::findByType(forge, "BackButtonPopup");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getParent(), forge);
    // Just under the black cover at 2000, and over the bonus popups (1000 and 1001) and the
    // level-10 hint (1200).
    EXPECT_EQ(question->getLocalZOrder(), 1999);
    EXPECT_EQ(question->getPosition().x, 0.0f);
    EXPECT_EQ(question->getPosition().y, 0.0f);

    // The stamina and the other counters go on under the question.
    world.set("savemyhp", 4);
    // At speed 10 a stamina point takes 600 frames, so 610 are enough for the one that is missing.
    world.frames(610);
    EXPECT_EQ(world.get("savemyhp"), 5);
    EXPECT_NE(testsupport::findByType(forge, "BackButtonPopup"), nullptr);
}

TEST_F(ForgeCreationTest, TheBackKeyLockRunsDownOnePerFrame) {
    playedGame();
    world.set("backbuttoncnt", 3);
    ASSERT_NE(start(), nullptr);
    world.frames(2);
    EXPECT_EQ(world.get("backbuttoncnt"), 1);
    // Two frames took the lock from 3 to 1. Five more would take it below zero if it did not stop
    // at 0.
    world.frames(5);
    EXPECT_EQ(world.get("backbuttoncnt"), 0);
}

TEST_F(ForgeCreationTest, AdvertisementCooldownsCountGameSeconds) {
    playedGame();
    world.set("bonusdelay", 2);
    world.set("avgolddelay", 1);
    ASSERT_NE(start(), nullptr);
    world.frames(59);
    EXPECT_EQ(world.get("bonusdelay"), 2);
    world.frames(1);
    EXPECT_EQ(world.get("bonusdelay"), 1);
    EXPECT_EQ(world.get("avgolddelay"), 0);
    // Both delays drop on the same 60-frame tick. bonusdelay reaches 0 on frame 120, and the 60
    // frames after that show that neither goes negative.
    world.frames(120);
    EXPECT_EQ(world.get("bonusdelay"), 0);
    EXPECT_EQ(world.get("avgolddelay"), 0);
}

}  // namespace
