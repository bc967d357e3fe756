/*
 * Follows the bonus announcement frame by frame, from the pulsing backdrop and the two sliding
 * pictures to the moment it pays its seconds and removes itself. The kind is passed in through the
 * stored key "bonuswhat", which is written before the popup is created, and the payment lands in
 * "bonustime". The exact frame counts are part of what is tested, so a change of speed in the
 * popup moves many of the numbers here together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "engine/EventListener.h"
#include "engine/Director.h"
#include "popups/BonusEventPopup.h"

namespace {

// The popup's frame, counted from 1, in which it pays and leaves. The fade shows 154 at frame 307
// and loses 5 a frame, so 14 is left at frame 335, the last one before this.
constexpr int kHandOverFrame = 336;

// Both keys are stored before create(), so the popup can read its kind as early as its creation.
// Setting "bonustimecnt" to 1 gives the hand-over a value to move on to 2.
BonusEventPopup* openAnnouncement(testsupport::TestWorld& world, engine::Layer* screen, std::int32_t bonuswhat) {
    world.set("bonuswhat", bonuswhat);
    world.set("bonustimecnt", 1);
    BonusEventPopup* const popup = BonusEventPopup::create();
    popup->setAnchorPoint({0.0f, 0.0f});
    popup->setPosition(0.0f, 0.0f);
    screen->addChild(popup, 1001);
    return popup;
}

TEST(BonusEventPopup, TimelineFromPulseToHandOver) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    // Starts above zero to show that the payment is added and does not replace what was there: 7 +
    // 50 = 57.
    world.set("bonustime", 7);
    BonusEventPopup* const popup = openAnnouncement(world, screen, 1);

    const auto created = world.takeCalls();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].op, "stopMusic");

    const engine::Node* const back = findImage(popup, "ingame/bonusbackground.png");
    const engine::Node* const char1 = findImage(popup, "ingame/engbonuschar1.png");
    const engine::Node* const char2 = findImage(popup, "ingame/engbonuschar2.png");
    ASSERT_TRUE(back && char1 && char2);
    EXPECT_EQ(back->getOpacity(), 0);
    EXPECT_EQ(char1->getPositionX(), -1000.0f);

    // Runs up to the given frame of the popup (1 = its first), keeping every call with its frame.
    std::vector<testsupport::TimedCall> calls;
    int done = 0;
    // Frames must be given in rising order. The record numbers each batch from 1, so the frames
    // already run are added back: a sound 34 frames into the batch after frame 120 is kept as
    // frame 154.
    auto runTo = [&](int frame) {
        for (testsupport::TimedCall& timed : world.record(frame - done)) {
            calls.push_back({timed.frame + done, std::move(timed.call)});
        }
        done = frame;
    };

    runTo(60);
    EXPECT_EQ(back->getOpacity(), 180);  // risen by 3 a frame
    runTo(90);
    // At 3 a frame the 30 frames since frame 60 take off 90, so the pulse turned at 180.
    EXPECT_EQ(back->getOpacity(), 90);
    runTo(119);
    EXPECT_EQ(char1->getPositionX(), -1000.0f);
    runTo(120);
    // The first step of 20. Frames 120 to 185 make 66 steps, and -1000 + 66 * 20 = 320.
    EXPECT_EQ(char1->getPositionX(), -980.0f);
    runTo(185);
    EXPECT_EQ(char1->getPositionX(), 320.0f);
    EXPECT_EQ(char1->getPositionY(), 770.0f);
    // The second picture comes from the right while the first arrives: 33 more steps of 20 take it
    // from 980 to 320 at frame 218.
    EXPECT_EQ(char2->getPositionX(), 980.0f);
    runTo(218);
    EXPECT_EQ(char2->getPositionX(), 320.0f);
    EXPECT_EQ(char2->getPositionY(), 380.0f);
    runTo(306);
    EXPECT_EQ(char1->getOpacity(), 255);
    runTo(307);  // the pictures jump to the pulse's opacity and fade with the backdrop
    EXPECT_EQ(back->getOpacity(), 154);
    EXPECT_EQ(char1->getOpacity(), 154);
    EXPECT_EQ(char2->getOpacity(), 154);
    runTo(kHandOverFrame - 1);
    EXPECT_EQ(back->getOpacity(), 14);
    // One frame before the end the popup is still there and nothing has been paid, so payment and
    // removal belong to the same frame.
    ASSERT_EQ(screen->getChildren().size(), 1u);
    EXPECT_EQ(world.get("bonustimecnt"), 1);
    EXPECT_EQ(world.get("bonustime"), 7);

    runTo(kHandOverFrame);
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_EQ(world.get("bonustime"), 57);
    EXPECT_EQ(world.get("bonuswhat"), 0);
    EXPECT_EQ(world.get("bonustimecnt"), 2);

    EXPECT_EQ(testsupport::framesOf(calls, "playEffect", "sound/bonustime.mp3"), std::vector<std::uint64_t>{3});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(testsupport::framesOf(calls, "playEffect", "sound/bonuschar.mp3"), (std::vector<std::uint64_t>{154, 194}));
    // The braces accept the int here because kHandOverFrame is constexpr; an ordinary variable
    // would be a narrowing conversion and would not compile.
    EXPECT_EQ(testsupport::framesOf(calls, "playMusic", "sound/gamebackground.mp3"), std::vector<std::uint64_t>{kHandOverFrame});
    // One opening sound, two for the pictures and the music make four, so any further call in the
    // run fails the test.
    EXPECT_EQ(calls.size(), 4u);

    world.frames(30);  // gone for good: nothing more is added or played
    EXPECT_EQ(world.get("bonustime"), 57);
    EXPECT_TRUE(world.takeCalls().empty());
}

TEST(BonusEventPopup, HandsOverTheSecondsOfItsKind) {
    struct Case {
        std::int32_t bonuswhat;
        std::int32_t bonustimeBefore;
        std::int32_t bonustimeAfter;
    };
    // Kind 1 pays 50 and kind 2 pays 300, with the total held at 999: 980 + 300 = 1280 becomes
    // 999. The other kinds pay nothing, yet the popup still runs its course, clears "bonuswhat"
    // and moves "bonustimecnt" to 2.
    const Case cases[] = {
        {1, 0, 50}, {2, 0, 300}, {2, 980, 999}, {1, 990, 999}, {7, 5, 5}, {0, 5, 5}, {-1, 5, 5}, {INT_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonuswhat);
        testsupport::TestWorld world;
        engine::Layer* const screen = openerScreen(world);
        world.set("bonustime", c.bonustimeBefore);
        openAnnouncement(world, screen, c.bonuswhat);
        world.frames(kHandOverFrame);
        EXPECT_TRUE(screen->getChildren().empty());
        EXPECT_EQ(world.get("bonustime"), c.bonustimeAfter);
        EXPECT_EQ(world.get("bonuswhat"), 0);
        EXPECT_EQ(world.get("bonustimecnt"), 2);
    }
}

// The bonus tutorial's announcement and the advertisement's can open in the same frame; both
// write the one "bonuswhat" key before they open, and each still pays its own seconds.
TEST(BonusEventPopup, TwoAnnouncementsInOneFramePayBoth) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    openAnnouncement(world, screen, 1);
    openAnnouncement(world, screen, 2);
    // No frame has run before this, so the second opening has already overwritten the 1 with a 2.
    // The sum 50 + 300 comes out only if a popup keeps its kind from the time it is opened.
    world.frames(kHandOverFrame);
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_EQ(world.get("bonustime"), 350);
    EXPECT_EQ(world.get("bonuswhat"), 0);
    EXPECT_EQ(world.get("bonustimecnt"), 2);
}

TEST(BonusEventPopup, SwallowsEveryTouchAndLeavesTheBackKeyAlone) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    int touchesBelow = 0;
    int keysBelow = 0;
    engine::TouchListener* const below = engine::TouchListener::create();
    // Returns true to claim the touch, as a real button below would.
    below->onTouchBegan = [&](engine::Touch*) {
        ++touchesBelow;
        return true;
    };
    engine::KeyboardListener* const keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [&](int) { ++keysBelow; };
    auto* const dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addListenerWithSceneGraphPriority(below, screen);
    dispatcher->addListenerWithSceneGraphPriority(keys, screen);

    openAnnouncement(world, screen, 2);
    world.takeCalls();
    world.frames(10);
    world.tap(320.0f, 568.0f);
    world.tap(1.0f, 1.0f);
    world.down(600.0f, 1100.0f);
    world.move(100.0f, 100.0f);
    world.up(100.0f, 100.0f);
    world.key(engine::kKeyBack);
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(keysBelow, 1);  // the key goes on to the forge: the announcement does not take it
    // The announcement takes no lock either, so the screen below is free to act on that same key.
    EXPECT_EQ(world.get("backbuttoncnt"), 0);
    EXPECT_EQ(screen->getChildren().size(), 1u);

    // Ten frames have run already; these bring the total to the hand-over frame.
    world.frames(kHandOverFrame - 10);
    EXPECT_EQ(world.get("bonustime"), 300);  // the touches did not change the announcement
    world.tap(320.0f, 568.0f);
    EXPECT_EQ(touchesBelow, 1);  // once it is gone the screen under it is touched again
}

}  // namespace
