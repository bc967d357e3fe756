/*
 * Sends simulated fingers and key releases through the director and checks which listeners hear
 * them, and in what order. Listeners are attached to nodes of a running scene and append short
 * strings to a log, so one comparison covers order, omissions and duplicates together. The tests
 * cover draw order, one-finger mode, swallowing, nodes removed during delivery, and the tracking
 * of each touch by its id. Positions are given in design units and turned into window pixels on
 * the way in, so the view's conversion is exercised as well.
 */
#include "EngineFixture.h"

namespace enginetest {
namespace {

using engine::Layer;
using engine::Node;
using Log = std::vector<std::string>;

class EventDispatcherTest : public EngineTest {
protected:
    // The base set-up resets the director, so the scene must be started after it. The forge layer
    // is a direct child at the default depth, beneath the popups that tests add with a higher one.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        forge_ = Layer::create();
        scene_->addChild(forge_);
    }
    engine::Scene* scene_ = nullptr;
    Node* forge_ = nullptr;
    Log log_;
};

// Draw order decides, not registration order: the popup at 1000 comes before the board at 10, and
// both before the forge that holds them. The button is heard before the popup because a child is
// drawn over its parent. Nobody swallows, so each claimer hears the touch.
TEST_F(EventDispatcherTest, APopupDrawnLastHearsTouchesAndKeysFirst) {
    listenTouches(forge_, &log_, "forge", true, false);
    listenKeys(forge_, &log_, "forge");
    Node* popup = Layer::create();
    Node* button = engine::Sprite::create();
    popup->addChild(button);
    forge_->addChild(popup, 1000);
    Node* board = Layer::create();  // added later but drawn below the popup
    forge_->addChild(board, 10);
    listenTouches(board, &log_, "board", true, false);
    listenTouches(popup, &log_, "popup", true, false);
    listenTouches(button, &log_, "button", true, false);
    listenKeys(popup, &log_, "popup");

    down(0, {100, 100});
    director()->handleKeyReleased(6);
    EXPECT_EQ(log_, (Log{"button:began", "popup:began", "board:began", "forge:began", "popup:6", "forge:6"}));
}

// With one finger heard, a finger that goes down while another is down is not heard up to its
// lift, even once the first has lifted; the next finger after that is heard again. With several,
// each finger is its own touch.
TEST_F(EventDispatcherTest, WithOneFingerASecondFingerIsNotHeardUntilItLifts) {
    for (const bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "several fingers" : "one finger");
        Log log;
        engine::EventDispatcher* const dispatcher = director()->getEventDispatcher();
        dispatcher->setMultipleTouches(multiple);
        engine::TouchListener* const listener = listenTouches(forge_, &log, "forge", true, false);
        // With one finger heard, finger 1 goes down while finger 0 is claimed, so its moves and
        // its lift stay silent, including the move made after finger 0 has gone. Finger 2 then
        // finds no finger down and is heard, which gives two began/ended pairs. With several, the
        // same calls yield eight entries.
        down(0, {100, 100});
        down(1, {200, 200});
        move(1, {210, 210});
        up(0, {100, 100});
        move(1, {220, 220});
        up(1, {220, 220});
        down(2, {300, 300});
        up(2, {300, 300});
        const Log expected = multiple ? Log{"forge:began", "forge:began", "forge:moved", "forge:ended", "forge:moved",
                                            "forge:ended", "forge:began", "forge:ended"}
                                      : Log{"forge:began", "forge:ended", "forge:began", "forge:ended"};
        EXPECT_EQ(log, expected);
        // The listener writes to this round's log through a pointer and its node outlives the
        // round, so it must go before the log does.
        dispatcher->removeListener(listener);
        dispatcher->setMultipleTouches(true);
    }
}

// With one finger heard, a finger down that no listener answers (unclaimed, or claimed and
// marked resting by each claimer) gives way to the next finger: it is cancelled, and its own
// moves and lift are heard no more. One that a claimer answers keeps the next finger out.
TEST_F(EventDispatcherTest, WithOneFingerARestingFingerGivesWayToTheNext) {
    // The two flags describe only what the listener does with finger 0; it claims finger 1
    // whenever it hears it.
    struct Case {
        const char* name;
        bool claimFirst;
        bool firstResting;
        Log expected;
    };
    // In the resting case, finger 1 going down cancels finger 0, so the log goes from began0 to
    // cancelled0 to began1, and the later move and lift of finger 0 add nothing. In the unclaimed
    // case there is no cancelled0, since a listener that declined a touch is not told how it ends.
    const Case cases[] = {
        {"answered", true, false, {"began0", "moved0", "ended0"}},
        {"resting", true, true, {"began0", "cancelled0", "began1", "moved1", "ended1"}},
        {"unclaimed", false, false, {"began1", "moved1", "ended1"}},
    };
    engine::EventDispatcher* const dispatcher = director()->getEventDispatcher();
    dispatcher->setMultipleTouches(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [&](engine::Touch* t) {
            // Declines before logging, which is why the unclaimed case expects no began0.
            if (t->getId() == 0 && !c.claimFirst) return false;
            log.push_back("began" + std::to_string(t->getId()));
            if (t->getId() == 0 && c.firstResting) t->markResting();
            return true;
        };
        // Builds a handler that logs its word and the finger's id. The handler refers to this
        // round's log, so it is usable only until the listener is removed below.
        const auto note = [&log](const char* what) {
            return [&log, what](engine::Touch* t) { log.push_back(what + std::to_string(t->getId())); };
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        dispatcher->addListenerWithSceneGraphPriority(listener, forge_);
        down(0, {100, 100});
        down(1, {200, 200});
        // Both fingers move and lift in turn, so the log shows which one is being followed: finger
        // 0 when it was answered, otherwise finger 1.
        move(0, {110, 110});
        move(1, {210, 210});
        up(1, {210, 210});
        up(0, {110, 110});
        EXPECT_EQ(log, c.expected);
        dispatcher->removeListener(listener);
    }
    dispatcher->setMultipleTouches(true);
}

TEST_F(EventDispatcherTest, ASwallowingClaimerKeepsTheTouchFromEveryoneBelow) {
    struct Case {
        const char* name;
        bool popupClaims;
        bool popupSwallows;
        Log expected;
    };
    // Swallowing counts only together with a claim: in the last case the popup declines, so the
    // forge still gets the touch and the popup hears nothing after its began.
    const Case cases[] = {
        {"claims and swallows", true, true, {"popup:began", "popup:moved", "popup:ended"}},
        {"claims, no swallow", true, false,
         {"popup:began", "forge:began", "popup:moved", "forge:moved", "popup:ended", "forge:ended"}},
        {"swallows but declines", false, true, {"popup:began", "forge:began", "forge:moved", "forge:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Node* popup = Layer::create();
        forge_->addChild(popup, 1000);
        // Registered before the popup's listener but heard after it, because the popup is drawn on
        // top.
        listenTouches(forge_, &log, "forge", true, false);
        listenTouches(popup, &log, "popup", c.popupClaims, c.popupSwallows);
        down(3, {50, 60});
        move(3, {55, 60});
        up(3, {55, 60});
        EXPECT_EQ(log, c.expected);
        // Removing the popup takes its listener along. The forge stays for the next round, so its
        // listener, which points at this round's log, has to be removed explicitly.
        popup->removeFromParent();
        director()->getEventDispatcher()->removeListenersForNode(forge_);
    }
}

TEST_F(EventDispatcherTest, ListenersLeaveWithTheirNodeEvenInTheMiddleOfATouch) {
    Node* popup = Layer::create();
    forge_->addChild(popup, 1000);
    listenTouches(popup, &log_, "popup", true, false);
    listenKeys(popup, &log_, "popup");
    auto* forge = engine::TouchListener::create();
    forge->onTouchBegan = [&](engine::Touch*) {
        log_.push_back("forge:began");
        return true;
    };
    forge->onTouchMoved = [&, popup](engine::Touch*) {
        log_.push_back("forge:moved");
        popup->removeFromParent();  // the popup goes while its touch is still down
    };
    forge->onTouchEnded = [&](engine::Touch*) { log_.push_back("forge:ended"); };
    director()->getEventDispatcher()->addListenerWithSceneGraphPriority(forge, forge_);

    down(1, {10, 10});
    move(1, {12, 10});
    // Both of the popup's listeners, touch and key, left with it, and only the forge's remains.
    // The popup heard the move first, being on top, but the lift, the key and the next finger no
    // longer reach it.
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 1u);
    up(1, {12, 10});
    director()->handleKeyReleased(6);
    down(2, {10, 10});
    EXPECT_EQ(log_, (Log{"popup:began", "forge:began", "popup:moved", "forge:moved", "forge:ended", "forge:began"}));
}

TEST_F(EventDispatcherTest, EveryKeyboardListenerHearsOneReleaseInPriorityOrder) {
    Node* popup = Layer::create();
    forge_->addChild(popup, 1000);
    Node* settings = Layer::create();
    forge_->addChild(settings, 1001);
    listenKeys(forge_, &log_, "forge");
    listenKeys(popup, &log_, "popup");
    // Sits on the topmost node (1001), so it runs first and changes the listeners while the
    // release is still being delivered. It even removes its own node from inside its handler.
    auto* closer = engine::KeyboardListener::create();
    closer->onKeyReleased = [&, settings](int) {
        log_.push_back("settings:closes");
        settings->removeFromParent();
        popup->removeFromParent();  // removed before its turn: hears nothing
        listenKeys(forge_, &log_, "late");  // added during delivery: only later events
    };
    director()->getEventDispatcher()->addListenerWithSceneGraphPriority(closer, settings);
    auto* disabled = listenKeys(forge_, &log_, "disabled");
    disabled->setEnabled(false);

    director()->handleKeyReleased(6);
    // The popup was removed before its turn, the late listener was added too late for this
    // release, and the disabled one is skipped, leaving two entries.
    EXPECT_EQ(log_, (Log{"settings:closes", "forge:6"}));
    log_.clear();
    director()->handleKeyReleased(4);
    // Both listeners belong to the same node, so they are heard in the order they were added.
    EXPECT_EQ(log_, (Log{"forge:4", "late:4"}));
}

// Only began and moved record positions: one entry for each began and two for each move, so the
// six entries are began, began, previous, start, began, began.
TEST_F(EventDispatcherTest, TouchesAreTrackedById) {
    auto* listener = engine::TouchListener::create();
    std::vector<engine::Vec2> seen;
    listener->onTouchBegan = [&](engine::Touch* t) {
        log_.push_back("began" + std::to_string(t->getId()));
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t) {
        log_.push_back("moved" + std::to_string(t->getId()));
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
    };
    listener->onTouchEnded = [&](engine::Touch* t) { log_.push_back("ended" + std::to_string(t->getId())); };
    director()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, forge_);

    move(7, {1, 1});  // never began: ignored
    up(7, {1, 1});
    // Passed as raw pixels, without the fixture's conversion: 360 / 720 * 640 gives 320 and 640 /
    // 1280 * 1136 gives 568, the values checked for the first entry.
    director()->handleTouchBegan(1, 360.0f, 640.0f);  // the middle of a 720 x 1280 window
    down(1, {100, 200});                              // a second "down" ends the first touch
    move(1, {110, 200});
    up(1, {110, 200});
    EXPECT_EQ(log_, (Log{"began1", "ended1", "began1", "moved1", "ended1"}));
    log_.clear();
    down(2, {320, 960});  // design values the game compares exactly
    up(2, {320, 960});
    down(2, {0.5f, 1028});
    up(2, {0.5f, 1028});
    // Stops the test here if an entry is missing, since the lines below index up to 5.
    ASSERT_EQ(seen.size(), 6u);
    // Compared exactly, unlike the tolerant checks below: the trip from design units to pixels and
    // back must return the very same float.
    EXPECT_EQ(seen[4].y, 960.0f);
    EXPECT_EQ(seen[5].x, 0.5f);
    EXPECT_EQ(seen[5].y, 1028.0f);
    EXPECT_FLOAT_EQ(seen[0].x, 320.0f);
    EXPECT_FLOAT_EQ(seen[0].y, 568.0f);
    EXPECT_FLOAT_EQ(seen[2].x, 100.0f);  // previous of the move
    EXPECT_FLOAT_EQ(seen[3].y, 200.0f);  // start of the touch
}

}  // namespace
}  // namespace enginetest
