// Dragging and merging weapons, and what a first discovery sets off.
#include <vector>

#include "ForgeFixture.h"

namespace {

using testsupport::countOf;
using testsupport::findByType;
using testsupport::framesOf;
using Frames = std::vector<std::uint64_t>;

// Each test puts weapons in slots, starts the forge, moves the weapons to known points and then
// drags. The data changes as soon as the weapon is dropped, while the puff, the new picture and
// the payment follow over later frames, so tests check slot values first and then step frames.
class ForgeMergeTest : public ForgeTest {
protected:
    // Two weapons of a level far apart on an otherwise empty board; the first is dragged onto
    // the second.
    void pairOf(std::int32_t level) {
        // Saved values go in before start(), so the forge begins with them. A test that needs
        // another starting value, such as a running bonus, sets it before calling pairOf().
        playedGame();
        world.set("backgroundsoundonoff", 1);
        slots({{0, level}, {1, level}});
        // A fatal assertion returns from this helper alone, not from the test that called it, and
        // it needs a function returning void.
        ASSERT_NE(start(), nullptr);
        board().place(0, 150, 300);
        board().place(1, 450, 600);
        world.frames(10);
        // Drops the calls recorded during setup, so a later takeCalls() gives what the drop itself
        // caused.
        world.takeCalls();
    }

    std::size_t popupsOnForge(std::string_view type) const {
        std::size_t count = 0;
        // Looks at direct children only. A popup that runs as its own scene, like the new weapon
        // popup, is not counted here.
        for (engine::Node* child : forge->getChildren()) count += type == child->typeName() ? 1 : 0;
        return count;
    }
};

TEST_F(ForgeMergeTest, EqualWeaponsMergeWhereTheDraggedOneWasDropped) {
    pairOf(1);
    dropOn(0, 1);
    EXPECT_EQ(world.get("weapondata[0]"), 2);
    EXPECT_EQ(world.get("weapondata[1]"), 0);
    EXPECT_EQ(board().weapon(1)->getImage(), "ingame/empty.png");
    EXPECT_EQ(board().rect(0).x, 450);
    EXPECT_EQ(board().rect(0).y, 600);
    EXPECT_EQ(board().weapon(0)->getPosition().x, 450.0f);
    EXPECT_EQ(board().heldWeapon(), 99);
    // Discovery flags are indexed by level minus one: level 2 sets [1], level 3 sets [2].
    EXPECT_EQ(world.get("newweapondata[1]"), 1);

    // Recorded frames count from 1, starting with the first frame after the drop.
    const auto puff = world.record(16);
    EXPECT_EQ(framesOf(puff, "playEffect", "sound/pung.mp3"), (Frames{2}));
    EXPECT_EQ(framesOf(puff, "playEffect", "sound/coin.mp3"), (Frames{16}));
    EXPECT_EQ(world.get("savemygold"), 200);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingameweapon/weapon2.png");
    EXPECT_EQ(board().rect(0).width, 102);
    // An emptied slot keeps its place in the data but has no width to touch.
    EXPECT_EQ(board().rect(1).width, 0);
    // Level 2 is not announced.
    EXPECT_EQ(world.sceneCount(), 1u);
}

TEST_F(ForgeMergeTest, PictureOnFrame16AfterTheDropAndNotBefore) {
    pairOf(4);
    world.set(bookKey(4), 2);  // level 5 already known: no popup
    dropOn(0, 1);
    // The merge puff's schedule has its first picture on 2 and its end on 17. The first frame
    // after the drop shows schedule frame 2, so pung5 (14) comes on frame 13 and the weapon's
    // picture (17) on frame 16.
    world.frames(1);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingame/pung1.png");
    world.frames(14);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingame/pung5.png");
    EXPECT_EQ(world.get("savemygold"), 0);
    world.frames(1);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingameweapon/weapon5.png");
    EXPECT_EQ(world.get("savemygold"), 800);
}

TEST_F(ForgeMergeTest, AFirstLevel3IsAnnouncedAndTheSecondIsNot) {
    pairOf(2);
    dropOn(0, 1);
    EXPECT_EQ(world.get("newweapondata[2]"), 1);
    EXPECT_EQ(world.get("newweaponlv"), 3);
    ASSERT_EQ(world.sceneCount(), 2u);
    EXPECT_NE(findByType(world.runningScene(), "NewWeaponPopup"), nullptr);
    EXPECT_FALSE(forgeIsRunning());
    const auto calls = world.takeCalls();
    EXPECT_EQ(countOf(calls, "pauseMusic", ""), 1u);

    // The forge waits under the popup; closed, it goes on with the merge puff.
    world.frames(30);
    // Thirty frames under the popup have not moved the puff on: the old level 2 picture is still
    // there, and the full 16 frames are counted from popScene().
    EXPECT_EQ(board().weapon(0)->getImage(), "ingameweapon/weapon2.png");
    engine::Director::getInstance()->popScene();
    world.frames(15);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingame/pung5.png");
    world.frames(1);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingameweapon/weapon3.png");

    slots({{2, 2}, {3, 2}});
    // These slots are filled while the forge is already running, so their touch rectangles have to
    // be brought up to the new levels before the drag can hit them.
    board().resizeWeapons();
    board().place(2, 150, 300);
    board().place(3, 300, 800);
    dropOn(2, 3);
    EXPECT_EQ(world.get("weapondata[2]"), 3);
    // Level 3 was flagged by the first merge, so the count stays at one scene: the earlier popup
    // was popped and no other was pushed.
    EXPECT_EQ(world.sceneCount(), 1u);
}

TEST_F(ForgeMergeTest, FirstLevel7SchedulesTheBonusTutorial) {
    pairOf(6);
    dropOn(0, 1);
    EXPECT_EQ(world.get("bonustutorial"), 1);
    engine::Director::getInstance()->popScene();
    // The drop only sets bonustutorial to 1. The first frame the forge runs after the popup closes
    // opens the tutorial and moves the value to 2.
    world.frames(1);
    EXPECT_EQ(world.get("bonustutorial"), 2);
    ASSERT_EQ(popupsOnForge("BonusTutorialPopup"), 1u);
    EXPECT_EQ(findByType(forge, "BonusTutorialPopup")->getLocalZOrder(), 1000);
}

TEST_F(ForgeMergeTest, FirstLevel8StartsABonusAnnouncement) {
    pairOf(7);
    dropOn(0, 1);
    EXPECT_EQ(world.get("bonuswhat"), 1);
    EXPECT_EQ(world.get("bonustimecnt"), 1);
    // The announcement is added to the forge at the drop itself, underneath the new weapon scene,
    // so it can be found before that scene is popped.
    ASSERT_EQ(popupsOnForge("BonusEventPopup"), 1u);
    engine::Node* const popup = findByType(forge, "BonusEventPopup");
    EXPECT_EQ(popup->getLocalZOrder(), 1001);
    EXPECT_EQ(popup->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(popup->getPosition().y, 0.0f);
    EXPECT_EQ(world.sceneCount(), 2u);  // the new weapon popup shows first
}

TEST_F(ForgeMergeTest, ADiscoveryWhileTheBonusRunsExtendsIt) {
    world.set("bonustimecnt", 3);
    world.set("bonustime", 20);
    pairOf(8);
    dropOn(0, 1);
    // The discovery adds 50 seconds to the 20 left, and the digit row shows 7 and 0 at once.
    // bonustimecnt stays at 3, so the running bonus is extended, not started again.
    EXPECT_EQ(world.get("bonustime"), 70);
    EXPECT_EQ(world.get("bonustimecnt"), 3);
    EXPECT_EQ(board().warningKind(), 4);
    EXPECT_EQ(board().bonusDigit(0)->getImage(), "number/bonus7.png");
    EXPECT_EQ(board().bonusDigit(1)->getImage(), "number/bonus0.png");
    EXPECT_EQ(popupsOnForge("BonusEventPopup"), 0u);

    engine::Director::getInstance()->popScene();
    // The warning's frames also wait while the popup covers the forge, so its 180 frames are
    // recorded only after popScene().
    const auto warning = world.record(180);
    EXPECT_EQ(framesOf(warning, "playEffect", "sound/gift.mp3"), (Frames{2}));
    EXPECT_EQ(board().warningKind(), 0);
    EXPECT_FALSE(board().warningImage()->isVisible());
}

TEST_F(ForgeMergeTest, BonusSecondsLeftWithoutARunningBonusStartNoAnnouncement) {
    world.set("bonustime", 30);
    pairOf(8);
    dropOn(0, 1);
    // Proves that the merge took place; without it the checks below would also pass if the drop
    // had missed.
    ASSERT_EQ(world.get("weapondata[0]"), 9);
    EXPECT_EQ(popupsOnForge("BonusEventPopup"), 0u);
    EXPECT_EQ(world.get("bonustimecnt"), 0);
    EXPECT_EQ(world.get("bonustime"), 30);
    EXPECT_EQ(board().warningKind(), 0);
}

TEST_F(ForgeMergeTest, FirstLevel10ShowsTheHintUntilTheMarketButton) {
    world.set("bonustime", 5);  // no bonus announcement over the forge, so the tap reaches it
    pairOf(9);
    dropOn(0, 1);
    engine::Director::getInstance()->popScene();
    world.frames(1);
    EXPECT_TRUE(board().level10Hint()->isVisible());
    world.tap(276, 994);
    EXPECT_FALSE(board().level10Hint()->isVisible());
    // One more frame shows that the forge's update does not bring the hint back after the tap.
    world.frames(1);
    EXPECT_FALSE(board().level10Hint()->isVisible());
}

TEST_F(ForgeMergeTest, TwoTopWeaponsOnlyWarn) {
    // 33 is the highest level, so an equal pair has nothing to become: both slots keep their value
    // and warning 3 shows for 150 frames.
    pairOf(33);
    dropOn(0, 1);
    EXPECT_EQ(world.get("weapondata[0]"), 33);
    EXPECT_EQ(world.get("weapondata[1]"), 33);
    EXPECT_EQ(board().warningKind(), 3);
    const auto warning = world.record(150);
    EXPECT_EQ(framesOf(warning, "playEffect", "sound/warning.mp3"), (Frames{1}));
    EXPECT_EQ(board().warningKind(), 0);
}

TEST_F(ForgeMergeTest, UnequalOrMissedDropsLeaveTheWeaponWhereItWasDropped) {
    playedGame();
    slots({{0, 1}, {1, 2}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 150, 300);
    board().place(1, 450, 600);
    dropOn(0, 1);
    EXPECT_EQ(world.get("weapondata[0]"), 1);
    EXPECT_EQ(world.get("weapondata[1]"), 2);
    EXPECT_EQ(board().rect(0).x, 450);
    EXPECT_EQ(board().rect(0).y, 600);
    // Both now share a centre: the later slot is picked, and held inside the board (102 x 154).
    world.drag(450, 600, 100, 900);
    EXPECT_EQ(board().rect(1).x, 100);
    // The weapon is 154 high, so its centre can go no higher than 936 - 77 = 859 and the drop at
    // 900 is pulled down. x = 100 is more than half the width of 102 from the edge and stays.
    EXPECT_EQ(board().rect(1).y, 936 - 77);
    EXPECT_EQ(board().rect(0).x, 450);
    EXPECT_EQ(world.get("weapondata[0]"), 1);
    EXPECT_EQ(world.get("weapondata[1]"), 2);
}

TEST_F(ForgeMergeTest, TouchingOverlappingWeaponsPicksTheLowerOne) {
    playedGame();
    slots({{0, 3}, {1, 4}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 400);
    board().place(1, 320, 380);  // overlaps slot 0, lower on screen
    // y grows upwards, so slot 1 at 380 is lower on screen than slot 0 at 400. The point lies
    // inside both. While held, the weapon is raised to order 101, and the release takes that away
    // again.
    world.down(310, 390);
    EXPECT_EQ(board().heldWeapon(), 1);
    EXPECT_EQ(board().weapon(1)->getLocalZOrder(), 101);
    world.up(310, 390);
    EXPECT_EQ(board().heldWeapon(), 99);
    EXPECT_NE(board().weapon(1)->getLocalZOrder(), 101);
}

TEST_F(ForgeMergeTest, ADropOverTwoEqualWeaponsConsumesTheLowerOne) {
    playedGame();
    slots({{0, 3}, {1, 3}, {2, 3}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 400);
    board().place(1, 320, 380);
    board().place(2, 100, 800);
    // The drop point lies over both candidates, and the merge picks its target as a touch would:
    // slot 1, the lower one, is used up and slot 0 is untouched.
    world.drag(100, 800, 310, 395);
    EXPECT_EQ(world.get("weapondata[2]"), 4);
    EXPECT_EQ(world.get("weapondata[1]"), 0);
    EXPECT_EQ(world.get("weapondata[0]"), 3);
}

TEST_F(ForgeMergeTest, OnEqualHeightTheLaterSlotIsTheOneTouchedAndTheOneConsumed) {
    playedGame();
    slots({{0, 3}, {1, 3}, {2, 3}, {3, 5}, {4, 6}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 400);
    board().place(1, 320, 400);  // overlaps slot 0 at the same height
    board().place(2, 100, 200);
    board().place(3, 300, 700);
    board().place(4, 320, 700);  // overlaps slot 3 at the same height
    // Slots 3 and 4 hold levels 5 and 6, so letting go over the overlap cannot merge them and this
    // part tests picking alone.
    world.down(310, 700);
    EXPECT_EQ(board().heldWeapon(), 4);
    world.up(310, 700);

    world.drag(100, 200, 310, 400);
    EXPECT_EQ(world.get("weapondata[2]"), 4);
    EXPECT_EQ(world.get("weapondata[1]"), 0);
    EXPECT_EQ(world.get("weapondata[0]"), 3);
}

TEST(ForgeBadSlots, ValuesNoWeaponHasNeverMerge) {
    // 34 is one above the top level, and INT32_MAX has no next level that fits in the type. Each
    // value gets a fresh world, so nothing carries over from the one before.
    for (const std::int32_t value : {50, -7, 10001, 34, INT32_MAX, INT32_MIN}) {
        testsupport::TestWorld world;
        world.set("markethpfull", 5);
        world.set("tutorialcnt", 100);
        world.set("weapondata[0]", value);
        world.set("weapondata[1]", value);
        engine::Scene* const scene = GameScene::createScene();
        world.run(scene);
        // The cast is unchecked and relies on the game layer being the scene's first child.
        const GameSceneInspector board{*static_cast<GameScene*>(scene->getChildren().front())};
        // Both 0 x 0 at one point: a touch there picks one, and dropping it there hits the other.
        board.place(0, 300, 400);
        board.place(1, 300, 400);
        world.tap(300, 400);
        EXPECT_EQ(world.get("weapondata[0]"), value) << value;
        EXPECT_EQ(world.get("weapondata[1]"), value) << value;
        EXPECT_EQ(world.sceneCount(), 1u) << value;
        // Runs past the 16 frames a merge takes, so a merge started by mistake would have drawn
        // its picture by now.
        world.frames(20);
        EXPECT_FALSE(board.weapon(1)->hasImage()) << value;
    }
}

TEST_F(ForgeMergeTest, DraggedWeaponsStopAtTheBoardsEdges) {
    playedGame();
    slots({{0, 10}});  // 65 x 170
    ASSERT_NE(start(), nullptr);
    board().place(0, 300, 400);
    world.down(300, 400);
    world.move(-50, 1100);
    // Half sizes use whole numbers: 65 / 2 = 32 and 170 / 2 = 85. The centre therefore stays
    // within 32 to 608 across and 85 to 851 up, however far the finger goes.
    EXPECT_EQ(board().rect(0).x, 32);
    EXPECT_EQ(board().rect(0).y, 936 - 85);
    world.move(700, -20);
    EXPECT_EQ(board().rect(0).x, 640 - 32);
    EXPECT_EQ(board().rect(0).y, 85);
    EXPECT_EQ(board().weapon(0)->getPosition().x, 608.0f);
    world.up(700, -20);
}

TEST_F(ForgeMergeTest, TheRisingAmountFollowsADraggedWeapon) {
    pairOf(1);
    world.set(bookKey(1), 2);
    dropOn(0, 1);
    world.frames(20);  // paid on frame 16
    ASSERT_TRUE(board().risingGold(0, 0)->isVisible());
    const float before = board().risingGold(0, 0)->getPosition().x;
    world.down(450, 600);
    world.move(250, 600);
    world.frames(1);
    // The weapon moved from 450 to 250, and the amount shifts by the same 200 to the left,
    // measured after one frame.
    EXPECT_EQ(board().risingGold(0, 0)->getPosition().x, before - 200.0f);
    world.up(250, 600);
}

TEST_F(ForgeMergeTest, APressOnAWeaponOverTheMakeButtonBothDragsAndMakes) {
    playedGame();
    slots({{0, 1}});
    ASSERT_NE(start(), nullptr);
    board().place(0, 320, 90);
    // The point is inside both the weapon and the make button. The short move drags the weapon to
    // x = 330, and the release still counts as a press, putting 10000 in the empty slot 1.
    world.down(320, 60);
    EXPECT_EQ(board().heldWeapon(), 0);
    world.move(330, 70);
    world.up(330, 70);
    EXPECT_EQ(board().rect(0).x, 330);
    EXPECT_EQ(world.get("weapondata[1]"), 10000);
}

}  // namespace
