// The forge's rules that need no scene: sizes, hit tests, placement draws, digit layouts, payouts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <utility>

#include "forge/DigitLayout.h"
#include "forge/ForgeRules.h"
#include "forge/HitTest.h"
#include "forge/Placement.h"
#include "forge/WeaponSizes.h"
#include "rules/Board.h"
#include "ui/DigitRow.h"
#include "ui/GroupedDigits.h"

namespace {

// Hands out the given numbers in order, then repeats the last one.
RandomDraw scripted(std::initializer_list<long> numbers) {
    auto queue = std::make_shared<std::deque<long>>(numbers);
    return [queue] {
        const long next = queue->front();
        if (queue->size() > 1) queue->pop_front();
        return next;
    };
}

TEST(WeaponSizes, LevelsHaveTheirPicturesSizeAndAnythingElseIsNothing) {
    struct Case { std::int32_t level, width, height; };
    for (const Case c : {Case{1, 96, 156}, Case{10, 65, 170}, Case{18, 190, 191}, Case{24, 112, 118},
                         Case{33, 109, 175}, Case{0, 0, 0}, Case{34, 0, 0}, Case{-7, 0, 0},
                         Case{10000, 0, 0}, Case{INT_MIN, 0, 0}, Case{INT_MAX, 0, 0}}) {
        const WeaponSize size = weaponSize(c.level);
        EXPECT_EQ(size.width, c.width) << c.level;
        EXPECT_EQ(size.height, c.height) << c.level;
    }
}

TEST(HitTest, TouchHitsInsideAWeaponBoundsInclusive) {
    const TouchRect weapon{100, 200, 96, 156};  // spans x 52..148, y 122..278
    const auto touchAt = [](std::int32_t x, std::int32_t y) { return TouchRect{x, y, 1, 1}; };
    EXPECT_TRUE(touchHitsWeapon(weapon, touchAt(100, 200), 96, 156));
    EXPECT_TRUE(touchHitsWeapon(weapon, touchAt(148, 278), 96, 156));
    // The touch's own corner one unit further still reaches the left and bottom edges.
    EXPECT_TRUE(touchHitsWeapon(weapon, touchAt(51, 121), 96, 156));
    EXPECT_FALSE(touchHitsWeapon(weapon, touchAt(50, 200), 96, 156));
    EXPECT_FALSE(touchHitsWeapon(weapon, touchAt(100, 279), 96, 156));
    // An empty slot (0 x 0, parked below the screen) is never touched on the board.
    EXPECT_FALSE(touchHitsWeapon(TouchRect{0, -100, 0, 0}, touchAt(0, 0), 0, 0));
    // A touch far off the screen is just a miss.
    EXPECT_FALSE(touchHitsWeapon(weapon, touchAt(INT_MAX, INT_MAX), 96, 156));
}

TEST(HitTest, DroppedWeaponHitsWhenItHoldsACornerOfTheOther) {
    const TouchRect held{300, 300, 100, 100};  // spans 250..350
    // The other's corners start from its centre shifted by the held weapon's half size.
    EXPECT_TRUE(weaponHitsWeapon(held, TouchRect{300, 300, 100, 100}, 100, 100));
    EXPECT_TRUE(weaponHitsWeapon(held, TouchRect{390, 390, 100, 100}, 100, 100));
    EXPECT_FALSE(weaponHitsWeapon(held, TouchRect{401, 300, 100, 100}, 100, 100));
    // A small held weapon lying wholly inside a big one holds none of its corners: no hit.
    const TouchRect small{300, 300, 20, 20};
    EXPECT_FALSE(weaponHitsWeapon(small, TouchRect{350, 350, 190, 191}, 20, 20));
    EXPECT_TRUE(weaponHitsWeapon(small, TouchRect{300, 300, 190, 191}, 20, 20));
}

TEST(ForgeRules, HammerTierFollowsTheMarketHammer) {
    struct Case { std::int32_t markethammer, tier; };
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 3}, Case{7, 3}, Case{8, 4},
                         Case{9, 4}, Case{10, 5}, Case{22, 5}, Case{INT_MAX, 5}}) {
        EXPECT_EQ(hammerTier(c.markethammer, 3), c.tier) << c.markethammer;
    }
    EXPECT_EQ(hammerTier(0, 3), 3);
    EXPECT_EQ(hammerTier(-5, 0), 0);
}

TEST(ForgeRules, PayoutAddsTheGoldBonusInWholeTenths) {
    EXPECT_EQ(weaponPayout(100, 0), 100);
    EXPECT_EQ(weaponPayout(800, 30), 1040);
    EXPECT_EQ(weaponPayout(105, 10), 105 + (10 * 10) / 10);
    EXPECT_EQ(weaponPayout(200000, 200), 600000);
    EXPECT_EQ(weaponPayout(0, 200), 0);
    // A bad stored bonus saturates instead of overflowing.
    EXPECT_EQ(weaponPayout(200000, INT_MAX), INT_MAX);
    EXPECT_EQ(weaponPayout(200000, INT_MIN), INT_MIN);
}

TEST(ForgeRules, BoardCoordinatesTruncateAndStayFinite) {
    EXPECT_EQ(boardCoordinate(320.9f), 320);
    EXPECT_EQ(boardCoordinate(-0.5f), 0);
    EXPECT_EQ(boardCoordinate(-3.7f), -3);
    EXPECT_EQ(boardCoordinate(1.0e30f), 1000000000);
    EXPECT_EQ(boardCoordinate(-1.0e30f), -1000000000);
    EXPECT_EQ(boardCoordinate(std::nanf("")), 0);
}

TEST(DigitLayout, DigitCountsAndWhatADisplayCannotShow) {
    EXPECT_EQ(digitCount(0, 9), 1);
    EXPECT_EQ(digitCount(9, 9), 1);
    EXPECT_EQ(digitCount(10, 9), 2);
    EXPECT_EQ(digitCount(999999999, 9), 9);
    EXPECT_EQ(digitCount(1000000000, 9), 0);
    EXPECT_EQ(digitCount(100, 2), 0);
    EXPECT_EQ(digitCount(-1, 9), 0);
    EXPECT_EQ(digitCount(INT_MIN, 9), 0);
}

TEST(DigitLayout, GoldDigitsAndIconMoveWithTheSeparators) {
    const float digitX[] = {552, 532, 512, 483, 463, 443, 414, 394, 374};
    const float iconX[] = {496, 476, 456, 427, 407, 387, 358, 338, 318};
    for (int i = 0; i < kGoldDigits; ++i) {
        EXPECT_EQ(kGoldPlaces.x(i), digitX[i]) << i;
        EXPECT_EQ(kGoldPlaces.leadingX(i + 1) - kGoldIconOffset, iconX[i]) << i + 1;
    }
    for (const auto& [digits, separators] : {std::pair{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}}) {
        EXPECT_EQ(groupeddigits::separatorsShown(digits), separators) << digits;
    }
}

TEST(DigitLayout, StaminaAndBonusPositionsPerLength) {
    EXPECT_EQ(staminaLayout(1).digitX[0], 155.0f);
    EXPECT_EQ(staminaLayout(1).labelX, 88.0f);
    EXPECT_EQ(staminaLayout(2).digitX[0], 141.0f);
    EXPECT_EQ(staminaLayout(2).digitX[1], 161.0f);
    EXPECT_EQ(staminaLayout(2).labelX, 81.0f);
    EXPECT_EQ(bonusDigitX(2), 212.0f);
    EXPECT_EQ(bonusUnitX(1), 190.0f);
    EXPECT_EQ(bonusUnitX(2), 215.0f);
    EXPECT_EQ(bonusUnitX(3), 240.0f);
}

TEST(DigitLayout, RisingGoldStaysOnScreenNearTheSides) {
    EXPECT_EQ(risingGoldHalfWidth(0), 5);
    EXPECT_EQ(risingGoldHalfWidth(100), 23);
    EXPECT_EQ(risingGoldHalfWidth(9999999), 59);
    EXPECT_EQ(risingGoldHalfWidth(10000000), 0);
    // A 3-digit amount over a weapon at x 20: the coin lands on the screen's left edge.
    EXPECT_EQ(risingGoldShift(20, 300), 35);
    const std::int32_t left = risingGoldLeft(20, 300);
    EXPECT_EQ(left, 20 - 23 + 35);
    EXPECT_EQ(risingGoldPlaceFrom(left, 400, 10, 0).x, 0);
    EXPECT_EQ(risingGoldPlaceFrom(left, 400, 10, 0).y, 410);
    EXPECT_EQ(risingGoldPlaceFrom(left, 400, 10, 2).x, 20 - 23 + 35 + 36);
    // A 4-digit amount at x 620 is pushed left.
    EXPECT_EQ(risingGoldShift(620, 1300), -45);
    // One and two digits always fit; no shift.
    EXPECT_EQ(risingGoldShift(0, 99), 0);
    EXPECT_EQ(risingGoldShift(320, 1300), 0);
}

TEST(DigitLayout, RisingGoldShiftsFromTheFirstPixelPastEitherEdge) {
    // Half the width of 3..7 digits with the coin ("reach"); the amount may touch x 0 and x 639,
    // and is moved back by what passes them.
    struct Case { std::int32_t amount, reach; };
    for (const Case c : {Case{100, 55}, Case{1000, 64}, Case{10000, 73}, Case{100000, 82}, Case{1000000, 91}}) {
        EXPECT_EQ(risingGoldShift(c.reach, c.amount), 0) << c.amount;
        EXPECT_EQ(risingGoldShift(c.reach - 1, c.amount), 1) << c.amount;
        EXPECT_EQ(risingGoldShift(639 - c.reach, c.amount), 0) << c.amount;
        EXPECT_EQ(risingGoldShift(640 - c.reach, c.amount), -1) << c.amount;
        EXPECT_EQ(risingGoldShift(645 - c.reach, c.amount), -6) << c.amount;
    }
}

TEST(Placement, HammerRedrawsOffTheMakeButtonAndBelowTheTutorialMessage) {
    // x: 10 − 60 is too far left, 300 − 60 = 240 lies over the make button; y: 100 − 85 = 15 is
    // over the button, so y is drawn again until it clears it (95 → 10, 400 → 315).
    const BoardPoint p = drawHammerPlace(scripted({10, 300, 100, 95, 400}), false);
    EXPECT_EQ(p.x, 240);
    EXPECT_EQ(p.y, 315);
    // Beside the button a low y only has to clear the bottom edge (85).
    const BoardPoint beside = drawHammerPlace(scripted({620, 200}), false);
    EXPECT_EQ(beside.x, 560);
    EXPECT_EQ(beside.y, 115);
    // At the top of the board the tutorial moves it 185 down.
    EXPECT_EQ(drawHammerPlace(scripted({620, 900}), false).y, 815);
    EXPECT_EQ(drawHammerPlace(scripted({620, 900}), true).y, 630);
}

TEST(Placement, WeaponsStartWhollyOnTheBoard) {
    srand48(12345);
    const RandomDraw draw = [] { return lrand48(); };
    for (std::int32_t level = 1; level <= kTopWeaponLevel; ++level) {
        const WeaponSize size = weaponSize(level);
        for (int i = 0; i < 200; ++i) {
            const BoardPoint p = drawWeaponPlace(draw, size.width, size.height);
            ASSERT_GE(p.x - size.width / 2, 0) << level;
            ASSERT_LE(p.x + size.width / 2, 639) << level;
            ASSERT_GE(p.y - size.height / 2, 0) << level;
            ASSERT_LE(p.y + size.height / 2, 935) << level;
        }
    }
}

TEST(Placement, NewLevelsNeverPassTheHammerOrTheBestWeapon) {
    srand48(777);
    const RandomDraw draw = [] { return lrand48(); };
    bool sawTwo = false;
    for (int i = 0; i < 500; ++i) {
        const std::int32_t level = drawWeaponLevel(draw, 5, 2);
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 2);
        sawTwo = sawTwo || level == 2;
        ASSERT_EQ(drawWeaponLevel(draw, 5, 1), 1);
    }
    EXPECT_TRUE(sawTwo);
    // Bad hammer levels: no modulo by zero, no endless redraw.
    for (const std::int32_t hammer : {0, -3, INT_MIN, INT_MAX}) {
        const std::int32_t level = drawWeaponLevel(draw, hammer, 33);
        EXPECT_GE(level, 1) << hammer;
        EXPECT_LE(level, 33) << hammer;
    }
    EXPECT_EQ(drawWeaponLevel(draw, 0, 33), 1);
}

TEST(Placement, HeldWeaponsStayInsideTheBoard) {
    struct Case { BoardPoint in; std::int32_t w, h; BoardPoint out; };
    for (const Case c : {Case{{320, 400}, 96, 156, {320, 400}}, Case{{0, 0}, 96, 156, {48, 78}},
                         Case{{-1000000000, 1000000000}, 96, 156, {48, 858}},
                         Case{{639, 935}, 65, 170, {608, 851}}, Case{{48, 78}, 96, 156, {48, 78}},
                         Case{{1000000000, -1000000000}, 0, 0, {640, 0}}}) {
        const BoardPoint out = holdInsideBoard(c.in, c.w, c.h);
        EXPECT_EQ(out.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(out.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

}  // namespace
