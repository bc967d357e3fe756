/*
 * Plays the new weapon popup frame by frame over an opener scene and checks its timeline, its
 * closing and the pictures it picks. The level travels through the store: it is written under
 * "newweaponlv", and the popup's scene is then created without arguments and pushed on the
 * director. Taps and back keys do nothing until both titles have landed; after that, one of them
 * closes the popup and uncovers the opener. The opener has to be there first, because an open
 * popup is recognised by a stack of two scenes. Platform calls pile up in the world until taken,
 * so tests empty them before the step they measure.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "book/NewWeaponPopup.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// Opacity grows by 2 a frame, giving 2 at frame 1 and 252 at frame 126. At frame 127 it is the
// full 255, and the first title appears in that same frame.
constexpr int kFullOpacityFrame = 127;
// The first title shrinks from 9.99 to 1 in 41 frames, 127 + 41 = 168, and the second one starts
// as it lands.
constexpr int kFirstTitleFrame = 168;
// The second title takes 41 frames as well, 168 + 41 = 209. Input counts only once this frame has
// been played.
constexpr int kWaitingFrame = 209;

// Pushes the popup's scene over the world's scene, as the forge does; returns the popup.
NewWeaponPopup* pushPopup(testsupport::TestWorld& world, std::int32_t level) {
    // Must come before createScene, which takes no level: the store is the only way to hand it
    // over.
    world.set("newweaponlv", level);
    engine::Scene* const scene = NewWeaponPopup::createScene();
    EXPECT_NE(scene, nullptr);
    engine::Director::getInstance()->pushScene(scene);
    EXPECT_EQ(scene->getChildren().size(), 1u);
    // The cast is unchecked and relies on the popup being the scene's only child.
    return static_cast<NewWeaponPopup*>(scene->getChildren()[0]);
}

bool popupOnTop() { return engine::Director::getInstance()->getSceneStack().size() == 2; }

TEST(NewWeaponPopup, FadesInZoomsTwoTitlesThenWaits) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    NewWeaponPopup* const popup = pushPopup(world, 6);
    EXPECT_STREQ(popup->typeName(), "NewWeaponPopup");
    // Also empties the record, so the calls gathered below start after the opening sound.
    const auto created = world.takeCalls();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].text, "sound/evolution.mp3");

    const engine::Node* const weapon = findImage(popup, "weapon/weapon6.png");
    const engine::Node* const aura = findImage(popup, "book/aura6.png");
    const engine::Node* const title1 = findImage(popup, "ingame/engnewchar1.png");
    const engine::Node* const title2 = findImage(popup, "ingame/engnewchar2.png");
    ASSERT_TRUE(weapon && aura && title1 && title2);

    // Every tap before both titles have landed does nothing.
    std::vector<testsupport::TimedCall> calls;
    int done = 0;
    // Takes a frame counted from the opening, not a number of frames to play, so calls must go
    // upwards. Each stop ends with a tap and a back key, both of which have to be ignored.
    auto runTo = [&](int frame) {
        for (testsupport::TimedCall& timed : world.record(frame - done)) {
            // Recorded frames count from 1 within each recording. After a stop at 167, a call in
            // the next frame comes as 1 and is kept as 1 + 167 = 168.
            calls.push_back({timed.frame + done, std::move(timed.call)});
        }
        done = frame;
        world.tap(320, 520);
        world.key(engine::kKeyBack);
        ASSERT_TRUE(popupOnTop());
    };

    runTo(1);
    EXPECT_EQ(weapon->getOpacity(), 2);
    runTo(kFullOpacityFrame - 1);
    EXPECT_EQ(weapon->getOpacity(), 252);
    EXPECT_FALSE(title1->isVisible());
    runTo(kFullOpacityFrame);
    EXPECT_EQ(weapon->getOpacity(), 255);
    EXPECT_EQ(aura->getOpacity(), 255);
    EXPECT_TRUE(title1->isVisible());
    EXPECT_FLOAT_EQ(title1->getScale(), 9.99f);
    runTo(kFirstTitleFrame - 1);
    EXPECT_GT(title1->getScale(), 1.0f);
    EXPECT_FALSE(title2->isVisible());
    runTo(kFirstTitleFrame);
    EXPECT_EQ(title1->getScale(), 1.0f);
    EXPECT_TRUE(title2->isVisible());
    EXPECT_FLOAT_EQ(title2->getScale(), 9.99f);
    runTo(kWaitingFrame - 1);
    EXPECT_GT(title2->getScale(), 1.0f);
    // The last frame is played without runTo, whose closing tap would now shut the popup.
    for (testsupport::TimedCall& timed : world.record(1)) calls.push_back({kWaitingFrame, timed.call});
    EXPECT_EQ(title2->getScale(), 1.0f);

    EXPECT_EQ(testsupport::framesOf(calls, "playEffect", "sound/newweapontitle.mp3"),
              (std::vector<std::uint64_t>{kFirstTitleFrame, kWaitingFrame}));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(world.get("backbuttoncnt"), 0);  // the early back keys were not taken

    world.tap(10, 10);
    EXPECT_FALSE(popupOnTop());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen->getParent());
}

// What the closing does for each level and count of closings, by tap and by back key.
TEST(NewWeaponPopup, ClosingAsksForAnAdvertisementFromLevelFive) {
    struct Case {
        std::int32_t level;
        std::int32_t countBefore;
        std::int32_t countAfter;
        bool advertisement;
    };
    // From level 5 on, closing asks for an advertisement. Only then, and only if the count is
    // above 10, does it lose 5: 11 becomes 6, while 10 and -3 stay. Below level 5 even 30 is left
    // alone.
    const Case cases[] = {
        {3, 12, 12, false}, {4, 30, 30, false},  {5, 12, 7, true},       {5, 10, 10, true},
        {5, 11, 6, true},   {33, -3, -3, true},  {99999, 20, 15, true},  {0, 12, 12, false},
        {-5, 12, 12, false}, {INT_MIN, 12, 12, false}, {INT_MAX, INT_MAX, INT_MAX - 5, true},
    };
    for (const Case& c : cases) {
        for (const bool byBackKey : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "level " << c.level << (byBackKey ? " back key" : " tap"));
            testsupport::TestWorld world;
            openerScreen(world);
            world.set("savefulladscnt", c.countBefore);
            pushPopup(world, c.level);
            world.frames(kWaitingFrame);
            // The opening and title sounds are dropped, leaving only what the closing does.
            world.takeCalls();

            if (byBackKey) {
                world.key(engine::kKeyBack);
            } else {
                world.tap(320, 520);
            }
            EXPECT_FALSE(popupOnTop());
            EXPECT_EQ(world.get("savefulladscnt"), c.countAfter);
            EXPECT_EQ(world.get("backbuttoncnt"), byBackKey ? 3 : 0);

            std::vector<std::string> expected;
            // The lists are compared in order, so the advertisement has to be asked for before the
            // music resumes.
            if (c.advertisement) expected.push_back("host fullads2");
            expected.insert(expected.end(), {"resumeMusic ", "resumeAllEffects ", "playEffect sound/bookexit.mp3"});
            std::vector<std::string> seen;
            for (const engine::PlatformCall& call : world.takeCalls()) {
                // A call without text keeps the space after its name, hence "resumeMusic " in the
                // expected list.
                seen.push_back(call.kind == engine::PlatformCall::Kind::Host ? "host " + call.op
                                                                             : call.op + " " + call.text);
            }
            EXPECT_EQ(seen, expected);
        }
    }
}

TEST(NewWeaponPopup, BackKeyWaitsForTheLockToo) {
    testsupport::TestWorld world;
    openerScreen(world);
    pushPopup(world, 5);
    world.frames(kWaitingFrame);
    // Set after the titles have landed, so the count alone can hold the key back. From 0 the same
    // key closes the popup and leaves 3; here the 2 must stay untouched.
    world.set("backbuttoncnt", 2);
    world.key(engine::kKeyBack);
    world.key(4);
    EXPECT_TRUE(popupOnTop());
    EXPECT_EQ(world.get("backbuttoncnt"), 2);
}

TEST(NewWeaponPopup, AnyStoredLevelOnlyNamesOtherPictures) {
    struct Case {
        std::int32_t level;
        const char* weapon;
        const char* aura;
    };
    // The level goes into the file names as it is, without clamping, so -5 gives "weapon-5.png".
    // Such a popup must still open and close.
    const Case cases[] = {
        {33, "weapon/weapon33.png", "book/aura33.png"},
        {0, "weapon/weapon0.png", "book/aura0.png"},
        {-5, "weapon/weapon-5.png", "book/aura-5.png"},
        {99999, "weapon/weapon99999.png", "book/aura99999.png"},
        {INT_MIN, "weapon/weapon-2147483648.png", "book/aura-2147483648.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        testsupport::TestWorld world;
        openerScreen(world);
        NewWeaponPopup* const popup = pushPopup(world, c.level);
        const engine::Node* const weapon = findImage(popup, c.weapon);
        const engine::Node* const aura = findImage(popup, c.aura);
        ASSERT_TRUE(weapon && aura);
        EXPECT_EQ(weapon->getLocalZOrder(), 2);
        EXPECT_EQ(aura->getLocalZOrder(), 1);
        world.frames(kWaitingFrame);
        world.tap(320, 520);
        EXPECT_FALSE(popupOnTop());
    }
}

// The forge keeps one as a plain member just to store the level: it must build nothing.
TEST(NewWeaponPopup, AMemberObjectOnlyStoresTheLevel) {
    testsupport::TestWorld world;
    openerScreen(world);
    auto* const dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Compared with a count taken beforehand, since the world and the opener may have listeners of
    // their own.
    const std::size_t listenersBefore = dispatcher->listenerCount();
    {
        NewWeaponPopup member;
        // The setter writes through to the store, which is why 17 can still be read there after
        // the object is destroyed.
        member.setnewweaponlv(17);
        EXPECT_EQ(member.getnewweaponlv(), 17);
        EXPECT_TRUE(member.getChildren().empty());
        EXPECT_FALSE(member.isScheduled());
        EXPECT_EQ(dispatcher->listenerCount(), listenersBefore);
    }
    EXPECT_EQ(world.get("newweaponlv"), 17);
    EXPECT_TRUE(world.takeCalls().empty());
}

}  // namespace
