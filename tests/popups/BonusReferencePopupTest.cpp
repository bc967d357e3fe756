/*
 * Checks the explanation of the bonus, a popup that any touch closes on release and that can hang
 * on a screen or on another popup. Closing it must leave its opener as it was, so one test opens
 * it over the bonus tutorial, which answers the back key too. The lock "backbuttoncnt" is what
 * keeps a single key from closing both.
 */
#include <gtest/gtest.h>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "engine/EventListener.h"
#include "popups/BonusReferencePopup.h"
#include "popups/BonusTutorialPopup.h"

namespace {

// Takes any node as the opener, since the explanation becomes its child and is found and counted
// among its children.
BonusReferencePopup* openReference(engine::Node* opener) {
    BonusReferencePopup* const popup = BonusReferencePopup::create();
    popup->setAnchorPoint({0.0f, 0.0f});
    popup->setPosition(0.0f, 0.0f);
    opener->addChild(popup, 1001);
    return popup;
}

// Empties the record as it counts, so a second call in a row gives 0.
int calls(testsupport::TestWorld& world) { return static_cast<int>(world.takeCalls().size()); }

TEST(BonusReferencePopup, ATouchReleasedAnywhereCloses) {
    struct Case {
        const char* name;
        float downX, downY, upX, upY;
    };
    // The three rows differ in where the finger goes down and up, to show that neither point
    // matters.
    const Case cases[] = {
        {"tap on the panel", 320, 518, 320, 518},
        {"tap in a corner", 0, 0, 0, 0},
        {"long drag off the panel", 320, 518, 639, 1135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        engine::Layer* const screen = openerScreen(world);
        openReference(screen);
        world.down(c.downX, c.downY);
        const auto pressed = world.takeCalls();
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0].text, "sound/xbutton.mp3");
        for (int step = 1; step <= 10; ++step) {
            // Ten even steps from down to up; in the long drag, step 5 is at (479.5, 826.5).
            world.move(c.downX + (c.upX - c.downX) * step / 10, c.downY + (c.upY - c.downY) * step / 10);
        }
        // A long hold: neither the moves nor the time may close the popup before the finger lifts.
        world.frames(120);
        EXPECT_EQ(screen->getChildren().size(), 1u);  // open while the finger is down
        world.up(c.upX, c.upY);
        EXPECT_TRUE(screen->getChildren().empty());
        // The sound belongs to the press, so the release adds no call.
        EXPECT_EQ(calls(world), 0);
        EXPECT_EQ(world.get("backbuttoncnt"), 0);
        EXPECT_EQ(world.get("savefulladscnt"), 0);
    }
}

// Opened by a popup that answers the back key itself: the key closes only the explanation, and
// its opener only at a later key, once the lock has run out.
TEST(BonusReferencePopup, BackKeyClosesOnlyTheExplanation) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    lowerBackKeyLockEachFrame(screen);
    // Closing the tutorial turns a 2 into a 3, so a value still at 2 after the first key shows
    // that the opener did not react.
    world.set("bonustutorial", 2);
    BonusTutorialPopup* const opener = BonusTutorialPopup::create();
    screen->addChild(opener, 1001);
    openReference(opener);
    // The opener's own three children and the explanation; after the first key the three must
    // remain.
    ASSERT_EQ(opener->getChildren().size(), 4u);

    world.key(engine::kKeyBack);
    EXPECT_EQ(opener->getChildren().size(), 3u);
    EXPECT_EQ(screen->getChildren().size(), 1u);
    EXPECT_EQ(world.get("backbuttoncnt"), 3);
    EXPECT_EQ(world.get("bonustutorial"), 2);
    const auto closed = world.takeCalls();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].text, "sound/xbutton.mp3");

    // Brings the lock from 3 to 0, so the next key reaches the opener.
    world.frames(3);
    world.key(engine::kKeyBack);
    EXPECT_TRUE(screen->getChildren().empty());
}

}  // namespace
