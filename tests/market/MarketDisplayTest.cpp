// The market's numbers: the player's gold, the prices, the upgrade levels with the hammer's
// plus-N, the cool-down countdowns and the gold advertisement's amount.

#include <gtest/gtest.h>

#include <string>

#include "MarketTestScreen.h"

namespace {

using markettest::openMarket;
using markettest::shownNumber;
using markettest::anchor;
using markettest::pos;
using markettest::Pos;

// Picture name pattern handed to shownNumber, with %i standing for the digit. The countdowns,
// prices and the player's gold share this set; the hammer's plus and the advertisement gold pass
// patterns of their own.
constexpr const char* kMarketDigits = "number/market%i.png";

// Digit node 0 is the ones digit, fixed at x 550, and the number grows to the left: 16 per digit
// and 4 more for each separator passed. For 1234567 the leading digit is six places away with two
// separators, so 550 - 6 * 16 - 2 * 4 = 446.
TEST(MarketDisplay, PlayersGoldFollowsItsLength) {
    struct Case {
        std::int32_t gold;
        const char* shown;
        float leadingX;
        // comma0 stands before the hundreds and shows from 1000 up; comma1 stands before the
        // hundred thousands and shows in the seven and nine digit cases.
        bool comma0, comma1;
        // The label moves with the leading digit and stays 142 to its left: 550 - 142 = 408 for
        // one digit, 414 - 142 = 272 for nine.
        float labelX;
    };
    const Case cases[] = {
        {0, "0", 550, false, false, 408},           {999, "999", 518, false, false, 376},
        {1000, "1000", 498, true, false, 356},      {1234567, "1234567", 446, true, true, 304},
        {999999999, "999999999", 414, true, true, 272},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        testsupport::TestWorld world;
        markettest::firstStartValues(world);
        world.set("savemygold", c.gold);
        MarketPopupInspector market{*openMarket(openerScreen(world))};
        EXPECT_EQ(shownNumber(market.goldDigits(), kMarketDigits), c.shown);
        // Nodes count from the ones digit, so the leading digit of an n digit number is node n -
        // 1. For a single digit it is node 0 itself, and both position checks must then agree on
        // 550.
        const int leading = static_cast<int>(std::string(c.shown).size()) - 1;
        EXPECT_EQ(market.goldDigit(0)->getPositionX(), 550.0f);
        EXPECT_EQ(market.goldDigit(leading)->getPositionX(), c.leadingX);
        // An anchor of 0 makes x the left edge of the picture, so the steps between digits are
        // measured from left edge to left edge.
        EXPECT_EQ(market.goldDigit(leading)->getAnchorPoint().x, 0.0f);
        EXPECT_EQ(market.goldDigit(0)->getPositionY(), 944.0f);
        EXPECT_EQ(market.goldComma(0)->isVisible(), c.comma0);
        EXPECT_EQ(market.goldComma(1)->isVisible(), c.comma1);
        // The separator has one place whatever the amount, so it is checked even when hidden. At
        // 515 it falls between the thousands digit at 498 and the hundreds digit at 518.
        EXPECT_EQ(pos(market.goldComma(0)), (Pos{515, 946}));
        EXPECT_EQ(pos(market.goldLabel()), (Pos{c.labelX, 941}));
    }
}

TEST(MarketDisplay, PricesLevelsAndPlusOfTheHammerRow) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    // Each row gets a different level, so a price or level drawn from the wrong key would show:
    // one digit, two digits, zero, and a hammer high enough for a two digit plus.
    world.set("markethpspeed", 3);
    world.set("markethpfull", 14);
    world.set("marketmoneyup", 0);
    world.set("markethammer", 20);
    MarketPopupInspector market{*openMarket(openerScreen(world))};

    // Row 3 at 0 percent costs 1500: four digits, its separator, the coin 29 left of the leading digit.
    EXPECT_EQ(shownNumber(market.priceDigits(2), kMarketDigits), "1500");
    EXPECT_EQ(pos(market.priceDigit(2, 3)), (Pos{412, 618}));
    EXPECT_TRUE(market.priceComma(2, 0)->isVisible());
    EXPECT_FALSE(market.priceComma(2, 1)->isVisible());
    EXPECT_EQ(pos(market.priceCoin(2)), (Pos{383, 615}));
    // Prices are laid out like the player's gold. With row 3's leading digit at 412, the ones
    // digit falls at 412 + 3 * 16 + 4 = 464; eight digits then lead at 464 - 7 * 16 - 2 * 4 = 344,
    // and the coin 29 further left is at 315.
    EXPECT_EQ(shownNumber(market.priceDigits(0), kMarketDigits), "20000000");
    EXPECT_EQ(pos(market.priceCoin(0)), (Pos{315, 831}));
    EXPECT_EQ(shownNumber(market.priceDigits(1), kMarketDigits), "1000000");
    EXPECT_EQ(shownNumber(market.priceDigits(3), kMarketDigits), "280000000");

    // Levels: right-aligned on their ones node (English moves the first two rows).
    EXPECT_FALSE(market.speedDigit(0)->isVisible());
    EXPECT_EQ(market.speedDigit(1)->getImage(), "number/market3.png");
    EXPECT_EQ(pos(market.speedDigit(1)), (Pos{125, 847}));
    EXPECT_EQ(market.maximumDigit(0)->getImage(), "number/market1.png");
    EXPECT_EQ(market.maximumDigit(1)->getImage(), "number/market4.png");
    EXPECT_EQ(pos(market.maximumDigit(1)), (Pos{56, 757}));
    // The bonus row has its ones at node 2. Its unused leading nodes carry no picture at all,
    // where the speed row hides its own, and a level of 0 still draws a zero.
    EXPECT_FALSE(market.bonusDigit(0)->hasImage());
    EXPECT_FALSE(market.bonusDigit(1)->hasImage());
    EXPECT_EQ(market.bonusDigit(2)->getImage(), "number/market0.png");

    // Hammer 20 reads as the fifth picture with +10: the plus sign and two digits, centred.
    EXPECT_EQ(market.hammer()->getImage(), "ingame/hammer5.png");
    EXPECT_EQ(anchor(market.hammer()), (Pos{0, 0}));
    EXPECT_EQ(market.plus(0)->getImage(), "number/hammerplus.png");
    EXPECT_EQ(market.plus(1)->getImage(), "number/hammer1.png");
    EXPECT_EQ(market.plus(2)->getImage(), "number/hammer0.png");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(market.plus(i)->isVisible());
        EXPECT_EQ(anchor(market.plus(i)), (Pos{0.5f, 0.5f}));
    }
}

TEST(MarketDisplay, HammerPlusAndLevelsByValue) {
    struct Case {
        std::int32_t hammer;
        const char* plusDigits;  // the pictures of plus nodes 1 and 2 that are shown
        bool plusShown;
    };
    // The plus is the hammer value less 10: 10 is the last value without one, 11 shows 1, and 22
    // shows 12, the first of these cases to need both digit nodes.
    const Case cases[] = {{10, "", false}, {11, "1", true}, {19, "9", true}, {22, "12", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hammer);
        testsupport::TestWorld world;
        markettest::firstStartValues(world);
        world.set("markethammer", c.hammer);
        MarketPopupInspector market{*openMarket(openerScreen(world))};
        EXPECT_EQ(market.plus(0)->isVisible(), c.plusShown);
        // shownNumber takes the ones digit first, while the plus nodes run from the sign through
        // the tens to the ones, so they are passed in reverse. For 22, node 1 holds 1 and node 2
        // holds 2, which reads as 12.
        EXPECT_EQ(shownNumber(std::array{market.plus(2), market.plus(1)}, "number/hammer%i.png"), c.plusDigits);
        if (c.hammer == 11) {
            EXPECT_EQ(pos(market.plus(1)), (Pos{145, 572}));
        }
    }
}

TEST(MarketDisplay, CountdownsFollowTheStoreAtTheHalfSecondRefresh) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("bonusdelay", 10);
    world.set("avgolddelay", 300);
    MarketPopupInspector market{*openMarket(openerScreen(world))};

    // The digits are drawn at once, the wait caps only from the first refresh.
    EXPECT_EQ(shownNumber(market.bonusDelayDigits(), kMarketDigits), "10");
    EXPECT_EQ(shownNumber(market.goldDelayDigits(), kMarketDigits), "300");
    EXPECT_EQ(pos(market.bonusDelayDigit(0)), (Pos{541, 386}));
    EXPECT_EQ(pos(market.goldDelayDigit(2)), (Pos{501, 278}));
    EXPECT_TRUE(market.waitLabel(0)->isVisible());
    EXPECT_FALSE(market.cap(4)->isVisible());
    EXPECT_FALSE(market.cap(5)->isVisible());
    // A half second is 30 frames. Stopping at 29 and then adding one pins the refresh to the exact
    // frame, and leaves each later block of 30 in step with it.
    world.frames(29);
    EXPECT_FALSE(market.cap(4)->isVisible());
    world.frames(1);
    EXPECT_TRUE(market.cap(4)->isVisible());
    EXPECT_TRUE(market.cap(5)->isVisible());

    // The forge counts down under the market; the market follows every half second.
    world.set("bonusdelay", 9);
    world.set("avgolddelay", 299);
    world.frames(29);
    EXPECT_EQ(shownNumber(market.bonusDelayDigits(), kMarketDigits), "10");
    world.frames(1);
    EXPECT_EQ(shownNumber(market.bonusDelayDigits(), kMarketDigits), "9");
    // Going from two digits to one must hide the tens node, or its old 1 would stay beside the new
    // 9.
    EXPECT_FALSE(market.bonusDelayDigit(1)->isVisible());
    EXPECT_EQ(shownNumber(market.goldDelayDigits(), kMarketDigits), "299");

    // The last seconds draw their digit too: 1 is still a wait.
    for (const std::int32_t seconds : {2, 1}) {
        world.set("bonusdelay", seconds);
        world.set("avgolddelay", seconds);
        world.frames(30);
        EXPECT_EQ(shownNumber(market.bonusDelayDigits(), kMarketDigits), std::to_string(seconds));
        EXPECT_EQ(shownNumber(market.goldDelayDigits(), kMarketDigits), std::to_string(seconds));
        EXPECT_TRUE(market.waitLabel(0)->isVisible());
        EXPECT_TRUE(market.cap(4)->isVisible());
    }

    // Only the bonus wait ends here, while the gold wait still stands at 1. This shows that label
    // 0 and cap 4 follow one key, and label 1 and cap 5 the other.
    world.set("bonusdelay", 0);
    world.frames(30);
    EXPECT_FALSE(market.waitLabel(0)->isVisible());
    EXPECT_EQ(shownNumber(market.bonusDelayDigits(), kMarketDigits), "");
    EXPECT_FALSE(market.cap(4)->isVisible());
    EXPECT_TRUE(market.cap(5)->isVisible());

    // The gold offer's wait ends at exactly 0 too.
    world.set("avgolddelay", 0);
    world.frames(30);
    EXPECT_FALSE(market.waitLabel(1)->isVisible());
    EXPECT_EQ(shownNumber(market.goldDelayDigits(), kMarketDigits), "");
    EXPECT_FALSE(market.cap(5)->isVisible());
}

TEST(MarketDisplay, AdvertisementGoldFollowsTheBestWeapon) {
    struct Case {
        std::int32_t best;
        const char* shown;
        // These flags are checked in the Korean layout alone; the English one hides both
        // separators for every amount.
        bool comma0, comma1;
    };
    // A slot whose hammer is still at work does not count as level 10000.
    const Case cases[] = {{1, "1500", true, false}, {10000, "1500", true, false}, {7, "30000", true, false},
                          {32, "3000000", true, true}, {33, "0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        {
            // The inner block destroys this world before the Korean one is built, so the two do
            // not exist at the same time.
            testsupport::TestWorld world;
            markettest::firstStartValues(world);
            markettest::boardWithBest(world, c.best);
            MarketPopupInspector market{*openMarket(openerScreen(world))};
            EXPECT_EQ(shownNumber(market.adGoldDigits(), "number/%i.png"), c.shown);
            // English: one pitch apart with no gaps, higher up, and so no separators.
            EXPECT_EQ(pos(market.adGoldDigit(3)), (Pos{234, 336}));
            EXPECT_FALSE(market.adGoldComma(0)->isVisible());
            EXPECT_FALSE(market.adGoldComma(1)->isVisible());
        }

        // Korean: grouped by three on the lower row, the separators between the groups.
        testsupport::TestWorld korean(testsupport::WorldOptions{.language = 8, .clock = 1000000.0, .storeFile = {}});
        markettest::firstStartValues(korean);
        markettest::boardWithBest(korean, c.best);
        MarketPopupInspector grouped{*openMarket(openerScreen(korean))};
        EXPECT_EQ(shownNumber(grouped.adGoldDigits(), "number/%i.png"), c.shown);
        EXPECT_EQ(grouped.adGoldComma(0)->isVisible(), c.comma0);
        EXPECT_EQ(grouped.adGoldComma(1)->isVisible(), c.comma1);
        EXPECT_EQ(pos(grouped.adGoldComma(1)), (Pos{226, 284}));
    }
}

TEST(MarketDisplay, KoreanPositionsAndPictures) {
    testsupport::TestWorld world(testsupport::WorldOptions{.language = 8, .clock = 1000000.0, .storeFile = {}});
    markettest::firstStartValues(world);
    MarketPopupInspector market{*openMarket(openerScreen(world))};
    EXPECT_EQ(pos(market.adGoldDigit(3)), (Pos{274, 284}));
    // Three digits on from node 3 the step is 274 - 205 = 69, the gap for the separator between
    // the groups included.
    EXPECT_EQ(pos(market.adGoldDigit(6)), (Pos{205, 284}));
    EXPECT_EQ(pos(market.speedDigit(0)), (Pos{54, 862}));
    EXPECT_EQ(pos(market.maximumDigit(0)), (Pos{40, 721}));
    EXPECT_EQ(market.level7Lock()->getImage(), "popup/7level.png");
    // The picture is read straight after opening, before the first half-second refresh, so it must
    // already be set while the cap is still hidden.
    EXPECT_EQ(market.cap(4)->getImage(), "popup/waitbutton.png");
}

}  // namespace
