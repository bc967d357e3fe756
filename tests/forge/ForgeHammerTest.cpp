// Making weapons: the make button, the working hammer's timeline, warnings and bonus puffs.
#include <vector>

#include "ForgeFixture.h"

namespace {

using testsupport::framesOf;
using Frames = std::vector<std::uint64_t>;

// The tests press the make button at this point. It is the only input that starts a hammer in
// these tests, apart from a slot already holding 10000 when the scene starts.
constexpr float kMakeX = 320.0f;
constexpr float kMakeY = 60.0f;

class ForgeHammerTest : public ForgeTest {};

// Follows one hammer by frames counted from the tap. Five strokes of 53 frames end on frame 265,
// which is also the puff's first frame; the puff ends on its 15th, so the weapon appears on 264 +
// 15 = 279.
TEST_F(ForgeHammerTest, HammerStrikesFiveTimesThenTheWeaponComesOutOnFrame279) {
    playedGame();
    world.set("savemyhp", 1);
    ASSERT_NE(start(), nullptr);
    world.frames(10);

    // Throws away the calls made so far, so that tapCalls holds those of this press and release
    // alone.
    world.takeCalls();
    world.down(kMakeX, kMakeY);
    world.up(kMakeX, kMakeY);
    const auto tapCalls = world.takeCalls();
    EXPECT_EQ(testsupport::countOf(tapCalls, "playEffect", "sound/makebutton.mp3"), 1u);
    EXPECT_EQ(testsupport::countOf(tapCalls, "playEffect", "sound/makestartbutton.mp3"), 1u);
    // 10000 in a slot stands for a hammer at work; it stays there until the weapon's level
    // replaces it.
    EXPECT_EQ(world.get("weapondata[0]"), 10000);
    EXPECT_EQ(world.get("savemyhp"), 0);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingame/hammer1.png");
    EXPECT_EQ(board().makingFlag(0), 1);
    // Kept for the checks after frame 279: the amount's height is measured from where the hammer
    // was put.
    const TouchRect placed = board().rect(0);
    EXPECT_EQ(board().weapon(0)->getPosition().x, static_cast<float>(placed.x));
    EXPECT_EQ(board().weapon(0)->getPosition().y, static_cast<float>(placed.y));

    // Down 10 degrees a frame towards the side the picture faces; the stroke lands on frame 9
    // and the way back (2 degrees a frame) starts in that same frame.
    const float way = board().mirrored(0) == 1 ? 1.0f : -1.0f;
    world.frames(8);
    EXPECT_EQ(board().weapon(0)->getRotation(), way * 80.0f);
    world.frames(1);
    EXPECT_EQ(board().weapon(0)->getRotation(), way * 88.0f);
    world.frames(1);
    EXPECT_EQ(board().weapon(0)->getRotation(), way * 86.0f);

    const auto calls = world.record(268);  // frames 11..278 after the tap
    std::vector<std::uint64_t> strikes = framesOf(calls, "playEffect", "sound/hammer.mp3");
    // The recording counts its own frames from 1, and its first is frame 11 after the tap, hence
    // the 10. The strike on frame 9 comes before it, so four of the five are found here.
    for (auto& frame : strikes) frame += 10;
    EXPECT_EQ(strikes, (Frames{62, 115, 168, 221}));
    Frames puff = framesOf(calls, "playEffect", "sound/pung.mp3");
    for (auto& frame : puff) frame += 10;
    EXPECT_EQ(puff, (Frames{266}));
    EXPECT_EQ(board().weapon(0)->getImage(), "ingame/pung5.png");
    // On frame 278, one before the end, the slot still holds the hammer and nothing has been paid.
    EXPECT_EQ(world.get("weapondata[0]"), 10000);
    EXPECT_EQ(world.get("savemygold"), 0);

    const auto out = world.record(1);  // frame 279
    // The 1 is the first frame of this one-frame recording, which is frame 279 of the timeline.
    EXPECT_EQ(framesOf(out, "playEffect", "sound/coin.mp3"), (Frames{1}));
    EXPECT_EQ(world.get("weapondata[0]"), 1);
    EXPECT_EQ(world.get("newweapondata[0]"), 1);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingameweapon/weapon1.png");
    EXPECT_EQ(board().weapon(0)->isFlippedX(), board().mirrored(0) == 1);
    EXPECT_EQ(board().makingFlag(0), 0);
    EXPECT_EQ(world.get("savemygold"), 100);
    EXPECT_EQ(board().rect(0).width, 96);
    EXPECT_EQ(board().rect(0).height, 156);
    // The amount rises over the weapon: coin and three digits "100".
    EXPECT_TRUE(board().risingGold(0, 0)->isVisible());
    EXPECT_EQ(board().risingGold(0, 1)->getImage(), "number/get1.png");
    EXPECT_EQ(board().risingGold(0, 3)->getImage(), "number/get0.png");
    EXPECT_FALSE(board().risingGold(0, 4)->isVisible());
    // The amount has already risen 2 on the frame that pays. With 2 a frame, the 24 frames that
    // follow bring it to 2 + 48 = 50, where it stops.
    EXPECT_EQ(board().risingGold(0, 0)->getPosition().y, static_cast<float>(placed.y + 2));
    world.frames(24);
    EXPECT_EQ(board().risingGold(0, 0)->getPosition().y, static_cast<float>(placed.y + 50));
    // 1 + 24 + 43 = 68 frames shown; the next one, the 69th, hides the amount and sets shownGold
    // back to 0.
    world.frames(43);
    EXPECT_TRUE(board().risingGold(0, 0)->isVisible());
    world.frames(1);
    EXPECT_FALSE(board().risingGold(0, 0)->isVisible());
    EXPECT_EQ(board().shownGold(0), 0);
}

// Covers the stroke that the long timeline test runs through before its recording starts.
TEST_F(ForgeHammerTest, FirstStrikeFallsOnFrame9) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    world.frames(10);
    world.tap(kMakeX, kMakeY);
    const auto calls = world.record(10);
    EXPECT_EQ(framesOf(calls, "playEffect", "sound/hammer.mp3"), (Frames{9}));
}

// The best weapon on the board: 2 is the boundary, a new level-1 weapon being one below it.
class ForgeBonusPuffTest : public ForgeTest, public ::testing::WithParamInterface<std::int32_t> {};

// The weapon comes out and pays on frame 279 as usual, but its making flag stays up for 30 more
// frames. Those end with the level raised from 1 to 2 and a second payment.
TEST_P(ForgeBonusPuffTest, DuringBonusTimeAWeaponBelowTheBestGetsABonusPuffAndALevel) {
    playedGame();
    world.set("bonustimecnt", 3);
    world.set("bonustime", 500);
    // The best weapon sits in slot 5, so the hammer takes slot 0, the lowest empty one.
    slots({{5, GetParam()}});
    ASSERT_NE(start(), nullptr);
    world.frames(10);
    world.tap(kMakeX, kMakeY);
    ASSERT_EQ(world.get("weapondata[0]"), 10000);

    const auto made = world.record(279);
    EXPECT_EQ(world.get("weapondata[0]"), 1);
    EXPECT_EQ(board().makingFlag(0), 1);  // still being made: the bonus puff follows
    EXPECT_EQ(framesOf(made, "playEffect", "sound/coin.mp3"), (Frames{279}));

    // A level-1 weapon dropped on it now does not merge.
    slots({{6, 1}});
    // Slot 6 was filled through the store while the scene was running, so it is placed by hand.
    // Slot 5 is kept away from both ends of the drag, and slot 0 gets a known drop point.
    board().place(5, 500, 200);
    board().place(6, 100, 800);
    board().place(0, 500, 500);
    board().resizeWeapons();
    world.drag(100, 800, 500, 500);
    EXPECT_EQ(world.get("weapondata[6]"), 1);
    EXPECT_EQ(world.get("weapondata[0]"), 1);

    // Nor does the weapon in its puff dragged onto an equal one.
    board().place(6, 100, 800);
    // Slot 6 goes back to its corner after the first drag, so that the reverse drag ends on it.
    board().resizeWeapons();
    world.drag(500, 500, 100, 800);
    EXPECT_EQ(world.get("weapondata[6]"), 1);
    EXPECT_EQ(world.get("weapondata[0]"), 1);

    // The drags must run no frames, or this count from 280 would shift. The puff's counter stood
    // at 15 on frame 279, so its sound at 31 falls on the 16th frame here and its end at 45 on the
    // 30th.
    const auto bonus = world.record(30);  // frames 280..309
    EXPECT_EQ(framesOf(bonus, "playEffect", "sound/bonuspung.mp3"), (Frames{16}));
    EXPECT_EQ(framesOf(bonus, "playEffect", "sound/coin.mp3"), (Frames{30}));
    EXPECT_EQ(world.get("weapondata[0]"), 2);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingameweapon/weapon2.png");
    EXPECT_EQ(board().makingFlag(0), 0);
    // 100 for the level 1 weapon on frame 279, then 200 when it becomes level 2.
    EXPECT_EQ(world.get("savemygold"), 100 + 200);
}

INSTANTIATE_TEST_SUITE_P(BestLevels, ForgeBonusPuffTest, ::testing::Values(3, 2));

// The board is otherwise empty, so the new level 1 weapon is itself the best and the flag drops on
// frame 279.
TEST_F(ForgeHammerTest, AWeaponMadeAtTheBestLevelGetsNoBonusPuff) {
    playedGame();
    world.set("bonustimecnt", 3);
    world.set("bonustime", 500);
    ASSERT_NE(start(), nullptr);
    world.tap(kMakeX, kMakeY);
    world.frames(279);
    EXPECT_EQ(world.get("weapondata[0]"), 1);
    EXPECT_EQ(board().makingFlag(0), 0);
    // 40 frames are enough to catch a bonus puff, which would be over after 30.
    const auto after = world.record(40);
    EXPECT_TRUE(framesOf(after, "playEffect", "sound/bonuspung.mp3").empty());
    EXPECT_EQ(world.get("weapondata[0]"), 1);
}

TEST_F(ForgeHammerTest, NewWeaponsNeverPassTheBestOnTheBoard) {
    playedGame();
    world.set("markethammer", 5);
    // Twelve hammers need twelve stamina, more than the 5 of the usual played game.
    world.set("savemyhp", 20);
    world.set("markethpfull", 20);
    // The last slot, out of the way of slots 0 to 11, which the taps fill from the lowest up.
    slots({{29, 2}});
    ASSERT_NE(start(), nullptr);
    // No frames run between the taps, so the twelve hammers finish together on frame 279.
    for (int i = 0; i < 12; ++i) world.tap(kMakeX, kMakeY);
    world.frames(279);
    for (int slot = 0; slot < 12; ++slot) {
        const std::int32_t level = world.get(slotKey(slot));
        // Checks bounds and not exact levels, so the test holds whichever level each hammer gives.
        EXPECT_GE(level, 1) << slot;
        EXPECT_LE(level, 2) << slot;
    }
}

TEST_F(ForgeHammerTest, ABoughtHammerTierChangesOnlyTheNextHammer) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    world.tap(kMakeX, kMakeY);
    EXPECT_EQ(board().makeButton()->getImage(), "ingame/engmakebutton1.png");
    world.set("markethammer", 4);
    // Tells the running scene that the tier has changed. The next frame redraws the button and
    // clears the flag.
    world.set("hammernew", 1);
    world.frames(1);
    EXPECT_EQ(world.get("hammernew"), 0);
    EXPECT_EQ(board().makeButton()->getImage(), "ingame/engmakebutton2.png");
    // The new picture must leave the button anchored on its left edge, or it would shift on the
    // screen.
    EXPECT_EQ(board().makeButton()->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(board().weapon(0)->getImage(), "ingame/hammer1.png");
    // Tier 4 shows in this second hammer, while slot 0 keeps the picture it was started with.
    world.tap(kMakeX, kMakeY);
    EXPECT_EQ(board().weapon(1)->getImage(), "ingame/hammer2.png");
}

TEST_F(ForgeHammerTest, NoStaminaRaisesOneWarningForThreeTaps) {
    playedGame();
    world.set("savemyhp", 0);
    ASSERT_NE(start(), nullptr);
    world.frames(10);
    for (int i = 0; i < 3; ++i) world.tap(kMakeX, kMakeY);
    const auto taps = world.takeCalls();
    EXPECT_EQ(testsupport::countOf(taps, "playEffect", "sound/makebutton.mp3"), 0u);
    EXPECT_EQ(world.get("weapondata[0]"), 0);

    // The stamina label blinks meanwhile: the warning picture from its 10th frame, back on the 20th.
    auto shown = world.record(9);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpchar.png");
    world.frames(1);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpwarning.png");
    EXPECT_EQ(board().staminaLabel()->getAnchorPoint().x, 0.0f);
    world.frames(10);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpchar.png");
    // 9 + 1 + 10 + 79 = 99 frames, the last on which the message still shows; the 100th takes it
    // away.
    const auto rest = world.record(79);
    // The appended frames count from 1 again, but a repeated sound would still add an entry and
    // break the match with a single 1.
    shown.insert(shown.end(), rest.begin(), rest.end());
    EXPECT_EQ(framesOf(shown, "playEffect", "sound/warning.mp3"), (Frames{1}));
    EXPECT_TRUE(board().warningImage()->isVisible());
    EXPECT_EQ(board().warningImage()->getImage(), "ingame/engwarninghp.png");
    world.frames(1);
    EXPECT_FALSE(board().warningImage()->isVisible());
    EXPECT_EQ(board().warningKind(), 0);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpchar.png");
}

// With warnings off the label keeps the same rhythm, changing on frames 10 and 20, but no message
// is raised and the warning kind stays 0.
TEST_F(ForgeHammerTest, NoStaminaWithWarningsOffOnlyBlinksTheLabel) {
    playedGame();
    world.set("savemyhp", 0);
    world.set("warningonoff", 0);
    ASSERT_NE(start(), nullptr);
    world.frames(10);
    world.tap(kMakeX, kMakeY);
    world.frames(9);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpchar.png");
    world.frames(1);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpwarning.png");
    world.frames(10);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpchar.png");
    EXPECT_FALSE(board().warningImage()->isVisible());
    EXPECT_EQ(board().warningKind(), 0);
    // Runs on to frame 120, past the blink's end, to see the label settled.
    world.frames(100);
    EXPECT_EQ(board().staminaLabel()->getImage(), "ingame/enghpchar.png");
    // The label-only blink ends with the label back on its corner, not centred by the reload.
    EXPECT_EQ(board().staminaLabel()->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(board().staminaLabel()->getAnchorPoint().y, 0.0f);
}

TEST_F(ForgeHammerTest, FullBoardRaisesTheBoardFullWarningFor150Frames) {
    playedGame();
    for (int slot = 0; slot < 30; ++slot) world.set(slotKey(slot), 1);
    ASSERT_NE(start(), nullptr);
    world.frames(10);
    world.tap(kMakeX, kMakeY);
    // The refused tap costs no stamina.
    EXPECT_EQ(world.get("savemyhp"), 5);
    const auto shown = world.record(149);
    EXPECT_EQ(framesOf(shown, "playEffect", "sound/warning.mp3"), (Frames{1}));
    EXPECT_EQ(board().warningImage()->getImage(), "ingame/engwarning30.png");
    EXPECT_TRUE(board().warningImage()->isVisible());
    world.frames(1);
    EXPECT_FALSE(board().warningImage()->isVisible());
}

// A slot holding 10000 at the start gets a hammer that begins with its first stroke, so the
// strikes match those of a new one.
TEST_F(ForgeHammerTest, AHammerLeftAtWorkStartsItsStrokesAgain) {
    playedGame();
    world.set("markethammer", 6);
    slots({{3, 10000}});
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(board().weapon(3)->getImage(), "ingame/hammer3.png");
    EXPECT_EQ(board().weapon(3)->isFlippedX(), board().mirrored(3) == 1);
    // The scene chooses the hammer's place itself, so only its lower limits are checked.
    EXPECT_GE(board().rect(3).x, 60);
    EXPECT_GE(board().rect(3).y, 85);
    EXPECT_EQ(board().weapon(3)->getPosition().x, static_cast<float>(board().rect(3).x));
    // Counted from the scene's start, as there is no tap; idle frames before this would shift the
    // strikes.
    const auto calls = world.record(279);
    EXPECT_EQ(framesOf(calls, "playEffect", "sound/hammer.mp3"), (Frames{9, 62, 115, 168, 221}));
    // Any level will do here; what matters is that the hammer has gone.
    EXPECT_NE(world.get("weapondata[3]"), 10000);
}

}  // namespace
