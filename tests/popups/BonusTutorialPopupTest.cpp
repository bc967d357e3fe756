/*
 * Tests the bonus tutorial popup: its close button, the cover that follows the finger, and its
 * answer to the back key. Closing by either way moves the stored "bonustutorial" from 2 to 3 and
 * leaves any other value alone. The lock "backbuttoncnt" decides whether a back key counts; most
 * tests handle it directly or leave it at rest, and the last one lets the frames count it down.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "engine/EventListener.h"
#include "popups/BonusTutorialPopup.h"

namespace {

constexpr const char* kCover = "ingame/xbuttoncover.png";
constexpr const char* kCloseSound = "sound/xbutton.mp3";

// The draw order can be chosen so that two tutorials can be stacked in one screen.
BonusTutorialPopup* openTutorial(engine::Layer* screen, int z = 1000) {
    BonusTutorialPopup* const popup = BonusTutorialPopup::create();
    popup->setAnchorPoint({0.0f, 0.0f});
    popup->setPosition(0.0f, 0.0f);
    screen->addChild(popup, z);
    return popup;
}

// Works because the tests hang nothing but tutorials on the screen.
bool isOpen(const engine::Layer* screen) { return !screen->getChildren().empty(); }

// Takes the whole record, including calls that do not match, so a second question about the same
// step finds nothing.
int effectsPlayed(testsupport::TestWorld& world, const std::string& file) {
    int played = 0;
    for (const engine::PlatformCall& call : world.takeCalls()) {
        if (call.op == "playEffect" && call.text == file) ++played;
    }
    return played;
}

TEST(BonusTutorialPopup, CloseButtonActsOnlyOnAReleaseOfItsOwnPress) {
    struct Step {
        char what;  // d down, m move, u up
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool closes;
    };
    // The button spans x 539 to 605 and y 631 to 697 with its edges inside; 538.5 and 697.5 miss
    // by half a unit. Both the press and the release must fall in it, while the path between them
    // may leave it.
    const Case cases[] = {
        {"press and release inside", {{'d', 570, 660}, {'u', 570, 660}}, true},
        {"corners are inside", {{'d', 539, 631}, {'u', 605, 697}}, true},
        {"slide off and release outside", {{'d', 570, 660}, {'m', 400, 400}, {'u', 400, 400}}, false},
        {"slide off and back on", {{'d', 570, 660}, {'m', 400, 400}, {'m', 600, 690}, {'u', 600, 690}}, true},
        {"down outside, slide on, release on", {{'d', 538.5f, 660}, {'m', 570, 660}, {'u', 570, 660}}, false},
        {"just past the top edge", {{'d', 570, 697.5f}, {'u', 570, 697.5f}}, false},
        {"elsewhere on the panel", {{'d', 320, 500}, {'u', 320, 500}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        engine::Layer* const screen = openerScreen(world);
        // The one value that closing changes, so the stored key shows a close as clearly as the
        // tree does.
        world.set("bonustutorial", 2);
        openTutorial(screen);
        for (const Step& step : c.steps) {
            if (step.what == 'd') world.down(step.x, step.y);
            if (step.what == 'm') world.move(step.x, step.y);
            if (step.what == 'u') world.up(step.x, step.y);
        }
        EXPECT_EQ(isOpen(screen), !c.closes);
        EXPECT_EQ(world.get("bonustutorial"), c.closes ? 3 : 2);
    }
}

TEST(BonusTutorialPopup, CoverFollowsTheFingerAndASecondTouchStartsAfresh) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    world.set("bonustutorial", 2);
    BonusTutorialPopup* const popup = openTutorial(screen);
    // The cover exists from the start and is merely hidden, so this pointer serves the whole test
    // until the popup closes.
    const engine::Node* const cover = findImage(popup, kCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isVisible());
    // The cover's corner is the lower left corner of the button's touch area.
    EXPECT_EQ(cover->getPositionX(), 539.0f);
    EXPECT_EQ(cover->getPositionY(), 631.0f);
    EXPECT_EQ(cover->getLocalZOrder(), 100);

    world.down(570, 660);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(effectsPlayed(world, kCloseSound), 1);
    world.move(100, 100);
    EXPECT_FALSE(cover->isVisible());
    world.move(570, 660);
    EXPECT_TRUE(cover->isVisible());
    world.move(100, 100);
    // Lifting outside ends the press without closing.
    world.up(100, 100);
    EXPECT_FALSE(cover->isVisible());

    // The released press is forgotten: a touch from outside that ends on the button does nothing.
    world.down(100, 100);
    EXPECT_EQ(effectsPlayed(world, kCloseSound), 0);
    world.move(570, 660);
    // Sliding onto the button does not turn an outside touch into a press, so no cover appears.
    EXPECT_FALSE(cover->isVisible());
    world.up(570, 660);
    EXPECT_TRUE(isOpen(screen));

    world.tap(570, 660);
    EXPECT_FALSE(isOpen(screen));
    EXPECT_EQ(world.get("bonustutorial"), 3);
    // The count was last emptied after the outside touch, so this covers just the final tap: one
    // sound for press and release together.
    EXPECT_EQ(effectsPlayed(world, kCloseSound), 1);  // on the press only
}

TEST(BonusTutorialPopup, ClosingLeavesAnyOtherTutorialValueAlone) {
    // Takes in the neighbours 1 and 3 and both ends of the range, so a test such as "2 or more" or
    // a plain increment would be caught.
    for (const std::int32_t value : {0, 1, 3, 4, -7, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(value);
        for (const bool byBackKey : {false, true}) {
            // A new world for each pair of value and way of closing, so no lock or stored value
            // carries over.
            testsupport::TestWorld world;
            engine::Layer* const screen = openerScreen(world);
            world.set("bonustutorial", value);
            openTutorial(screen);
            if (byBackKey) {
                world.key(engine::kKeyBack);
            } else {
                world.tap(570, 660);
            }
            EXPECT_FALSE(isOpen(screen));
            EXPECT_EQ(world.get("bonustutorial"), value);
        }
    }
}

TEST(BonusTutorialPopup, BackKeyClosesWhileTheLockIsFree) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    world.set("bonustutorial", 2);
    openTutorial(screen);

    world.key(5);  // not the back key
    // No countdown runs in this test, so the lock is set by hand; any value above 0 has to block
    // the key.
    world.set("backbuttoncnt", 1);
    world.key(engine::kKeyBack);  // another popup took a key a moment ago
    EXPECT_TRUE(isOpen(screen));
    // A blocked key must not take the lock again: it stays at 1, not back at 3.
    EXPECT_EQ(world.get("backbuttoncnt"), 1);
    EXPECT_EQ(effectsPlayed(world, kCloseSound), 0);

    world.set("backbuttoncnt", 0);
    world.key(engine::kKeyBack);
    EXPECT_FALSE(isOpen(screen));
    EXPECT_EQ(world.get("backbuttoncnt"), 3);
    EXPECT_EQ(world.get("bonustutorial"), 3);
    EXPECT_EQ(effectsPlayed(world, kCloseSound), 1);
}

TEST(BonusTutorialPopup, OneBackKeyClosesOnlyTheTopmostThenTheKeyIsDeadForThreeFrames) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    lowerBackKeyLockEachFrame(screen);
    world.set("bonustutorial", 2);
    openTutorial(screen, 1000);
    // The higher draw order puts this one on top, so it is the one the first key has to close.
    openTutorial(screen, 1001);
    ASSERT_EQ(screen->getChildren().size(), 2u);

    world.key(engine::kKeyBack);
    ASSERT_EQ(screen->getChildren().size(), 1u);
    EXPECT_EQ(screen->getChildren()[0]->getLocalZOrder(), 1000);
    EXPECT_EQ(world.get("backbuttoncnt"), 3);

    // Leaves the lock at 1, so the next key is ignored. That ignored key does not restart the
    // wait, since one more frame is enough to free it.
    world.frames(2);
    world.key(engine::kKeyBack);
    EXPECT_EQ(screen->getChildren().size(), 1u);
    world.frames(1);
    world.key(engine::kKeyBack);
    EXPECT_TRUE(screen->getChildren().empty());
}

}  // namespace
