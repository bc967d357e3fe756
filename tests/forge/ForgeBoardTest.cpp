// The board's slot records through the scene: the depth rule's spare records, weapons held inside
// the board after a merge, the rising amount's height, and amounts never shown over a hammer.
#include "ForgeFixture.h"

namespace {

constexpr float kMakeX = 320.0f;
constexpr float kMakeY = 60.0f;

class ForgeBoardTest : public ForgeTest {
protected:
    // A played game in which levels 2 to 4 are already known, so that no merge is announced (an
    // announcement would cover the forge and stop its frames).
    void knownLevels() {
        playedGame();
        for (int index = 1; index <= 3; ++index) world.set(bookKey(index), 2);
    }
};

TEST_F(ForgeBoardTest, AWeaponReachingBelowTheScreensEdgeStandsBehindTheSpareRecords) {
    playedGame();
    slots({{0, 18}, {1, 1}});  // 190 x 191 and 96 x 156
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 85);   // bottom edge 85 - 95 = -10, as a tall weapon made low on the board
    board().place(1, 300, 400);  // bottom edge 322
    board().orderWeapons();
    // Slot 0 is behind slot 1 and the 20 spare records, whose bottom edge is 0; the slots never
    // placed lie at -100 and count for nobody.
    EXPECT_EQ(board().weapon(0)->getLocalZOrder(), 10 + 1 + 20);
    EXPECT_EQ(board().weapon(1)->getLocalZOrder(), 10);
}

TEST_F(ForgeBoardTest, AMergedWeaponGrownOverTheSideIsHeldInsideAndItsAmountRisesFifty) {
    knownLevels();
    slots({{0, 3}, {1, 3}});  // 92 x 162, merging into a level 4 of 119 x 148
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 500);
    board().place(1, 46, 500);  // its left edge on the screen's edge
    dropOn(0, 1);
    ASSERT_EQ(world.get("weapondata[0]"), 4);
    EXPECT_EQ(board().rect(0).x, 46);
    world.frames(16);  // the merge puff ends: the wider weapon is moved in along x only
    EXPECT_EQ(board().rect(0).width, 119);
    EXPECT_EQ(board().rect(0).x, 59);
    EXPECT_EQ(board().rect(0).y, 500);
    EXPECT_EQ(board().weapon(0)->getPosition().x, 59.0f);
    EXPECT_EQ(board().weapon(0)->getPosition().y, 500.0f);

    ASSERT_GT(board().shownGold(0), 0);
    world.frames(24);
    const float risen25 = board().risingGold(0, 0)->getPosition().y;
    world.frames(20);
    EXPECT_EQ(risen25, 500.0f + 50.0f);
    EXPECT_EQ(board().risingGold(0, 0)->getPosition().y, 500.0f + 50.0f) << "it stops at 50";
}

TEST_F(ForgeBoardTest, ARisenAmountStaysPutOnceHiddenAndTheNextPayoutRisesAgain) {
    knownLevels();  // levels 2 to 4 merge without a new weapon's popup
    slots({{0, 2}, {1, 2}, {2, 3}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 500);
    board().place(1, 300, 300);
    board().place(2, 450, 700);
    dropOn(0, 1);
    world.frames(16);  // the merge puff ends and pays
    ASSERT_GT(board().shownGold(0), 0);
    const engine::Sprite* const coin = board().risingGold(0, 0);
    ASSERT_TRUE(coin->isVisible());
    int frames = 0;
    while (coin->isVisible() && frames < 100) {
        world.frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 100) << "the amount is hidden once it has risen";
    EXPECT_EQ(board().shownGold(0), 0);
    const engine::Vec2 hidden = coin->getPosition();
    world.frames(200);
    EXPECT_FALSE(coin->isVisible());
    EXPECT_EQ(coin->getPosition().x, hidden.x) << "a finished amount is not moved any more";
    EXPECT_EQ(coin->getPosition().y, hidden.y);

    dropOn(0, 2);  // two level 3s: the second payout, long after the first ended
    world.frames(16);
    ASSERT_GT(board().shownGold(0), 0);
    world.frames(5);
    EXPECT_TRUE(coin->isVisible());
    // 2 a frame from its weapon, counted from the payout in the merge puff's last frames.
    EXPECT_EQ(coin->getPosition().y, static_cast<float>(board().rect(0).y) + 12.0f) << "it rises from its weapon anew";
}

TEST_F(ForgeBoardTest, AnAmountStillRunningIsNotShownOverAHammerPutInItsSlot) {
    knownLevels();
    slots({{0, 1}, {1, 1}, {2, 2}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 500);
    board().place(1, 450, 500);
    board().place(2, 150, 300);
    dropOn(0, 1);
    world.frames(16);  // slot 0 (level 2) pays; its amount runs for 69 frames
    ASSERT_GT(board().shownGold(0), 0);
    dropOn(2, 0);  // slot 0 is consumed and emptied while its amount still runs
    ASSERT_EQ(world.get("weapondata[0]"), 0);
    world.tap(kMakeX, kMakeY);  // the hammer takes the lowest empty slot, slot 0
    ASSERT_EQ(world.get("weapondata[0]"), 10000);
    world.frames(16);  // slot 2's merge pays and every amount is drawn again
    ASSERT_TRUE(board().risingGold(2, 0)->isVisible());
    for (int element = 0; element < 8; ++element) {
        EXPECT_FALSE(board().risingGold(0, element)->isVisible()) << element;
    }
}

}  // namespace
