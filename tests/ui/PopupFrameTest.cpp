/*
 * Tests the popupframe helpers directly: the hit test, a held button's press, follow and release,
 * the back key counters and the opacity conversion. The button test leads one hold through whole
 * gestures, and the held id and the cover sprite carry the state from call to call. The hit test
 * and opacity tests are plain calls with limit values and need no TestWorld.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"
#include "ui/PopupFrame.h"

namespace {

using popupframe::PopupButton;

TEST(PopupFrame, HitTestIsInclusiveAndShiftedByLocationy) {
    const PopupButton close{1, 569, 635, 964, 1030};
    struct Case {
        float x, y;
        std::int32_t locationy;
        bool inside;
    };
    // The button's y range is 964 to 1030. A locationy of -5 moves it to 959 to 1025, so 959 and
    // 1025 hit while 1026 and 958.9 miss. INT_MIN and INT_MAX must miss as well, so the shift may
    // not wrap round.
    const Case cases[] = {
        {569, 964, 0, true},     {635, 1030, 0, true},   {568.99f, 1000, 0, false}, {635.01f, 1000, 0, false},
        {600, 963.9f, 0, false}, {600, 1030.1f, 0, false}, {600, 959, -5, true},    {600, 1025, -5, true},
        {600, 1026, -5, false},  {600, 958.9f, -5, false}, {600, 1000, INT_MIN, false}, {600, 1000, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " locationy " << c.locationy);
        EXPECT_EQ(popupframe::isInside(close, {c.x, c.y}, c.locationy), c.inside);
    }
}

// A popup with several buttons swaps the picture of an empty cover; its corner is in the popup's
// own space, so a popup placed at (0, -5) gives -5 only to the hit test.
TEST(PopupFrame, SwappedCoverFollowsTheHeldButton) {
    testsupport::TestWorld world;
    engine::Layer* const screen = openerScreen(world);
    engine::Sprite* const cover = popupframe::addPressCover(screen);
    const std::array<PopupButton, 2> buttons{{
        {1, 569, 635, 964, 1030, "ingame/xbuttoncover.png"},
        {2, 100, 200, 100, 200, "book/tabcover.png"},
    }};
    // 0 means that no button is held. The hold reaches this variable itself, so the test can read
    // it after a call and reset it.
    std::int32_t buttonwhat = 0;
    const popupframe::ButtonHold hold{buttonwhat, cover, -5};
    bool secondUsable = false;
    int pressSounds = 0;
    // secondUsable is captured by reference, so setting it later changes the answer for button 2
    // without a new check.
    const popupframe::PressCheck check = [&](const PopupButton& button) {
        if (button.id == 2 && !secondUsable) return false;
        ++pressSounds;
        return true;
    };

    EXPECT_FALSE(cover->isVisible());
    // The hold's -5 moves button 2's y range from 100..200 to 95..195, so y 96 is a hit and it is
    // the check that refuses the press.
    popupframe::pressButtons(buttons, {150, 96}, hold, check);  // precondition fails: untouched
    EXPECT_EQ(buttonwhat, 0);
    EXPECT_EQ(pressSounds, 0);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_FALSE(cover->hasImage());

    popupframe::pressButtons(buttons, {600, 1025}, hold, check);
    EXPECT_EQ(buttonwhat, 1);
    EXPECT_EQ(pressSounds, 1);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->getImage(), "ingame/xbuttoncover.png");
    EXPECT_EQ(cover->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(cover->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(cover->getPositionX(), 569.0f);
    EXPECT_EQ(cover->getPositionY(), 964.0f);

    // Sliding over another button changes neither the held id nor the cover.
    popupframe::followButtons(buttons, {150, 96}, hold);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(buttonwhat, 1);
    popupframe::followButtons(buttons, {600, 1000}, hold);
    EXPECT_TRUE(cover->isVisible());
    // Off the held button the release gives 0 and leaves buttonwhat at 1, which is why a second
    // release on the button can still give 1.
    EXPECT_EQ(popupframe::releaseButtons(buttons, {150, 96}, hold), 0);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(popupframe::releaseButtons(buttons, {600, 1000}, hold), 1);
    EXPECT_EQ(buttonwhat, 1);  // the caller resets it

    buttonwhat = 0;
    secondUsable = true;
    popupframe::pressButtons(buttons, {150, 96}, hold, check);
    EXPECT_EQ(buttonwhat, 2);
    EXPECT_EQ(cover->getImage(), "book/tabcover.png");
    EXPECT_EQ(cover->getPositionX(), 100.0f);
    EXPECT_EQ(cover->getPositionY(), 100.0f);
    EXPECT_EQ(cover->getLocalZOrder(), 100);
}

TEST(PopupFrame, BackKeyBookkeeping) {
    testsupport::TestWorld world;
    // savedata and world work on the same store: what the helpers write through one is read back
    // through the other.
    SaveData savedata;
    EXPECT_TRUE(popupframe::backKeyFree(6, savedata));
    EXPECT_FALSE(popupframe::backKeyFree(7, savedata));
    popupframe::lockBackKey(savedata);
    EXPECT_EQ(world.get("backbuttoncnt"), 3);
    EXPECT_FALSE(popupframe::backKeyFree(6, savedata));
    world.set("backbuttoncnt", -1);  // a bad value blocks the key rather than freeing it
    EXPECT_FALSE(popupframe::backKeyFree(6, savedata));
    popupframe::countClosing(savedata);
    popupframe::countClosing(savedata);
    EXPECT_EQ(world.get("savefulladscnt"), 2);
}

// In 32 bits 256 is 0x100, so its low byte is 0; -1 is all ones and gives 255; INT_MIN is
// 0x80000000 and gives 0; INT_MAX is 0x7FFFFFFF and gives 255.
TEST(PopupFrame, OpacityIsTheCountersLowestByte) {
    EXPECT_EQ(popupframe::opacityOf(154), 154);
    EXPECT_EQ(popupframe::opacityOf(255), 255);
    EXPECT_EQ(popupframe::opacityOf(256), 0);
    EXPECT_EQ(popupframe::opacityOf(-1), 255);
    EXPECT_EQ(popupframe::opacityOf(INT_MIN), 0);
    EXPECT_EQ(popupframe::opacityOf(INT_MAX), 255);
}

}  // namespace
