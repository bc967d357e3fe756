// The market's four upgrades: their prices and caps, the refusal with its warning, the badges,
// the maxed rows, the hammer picture, the tutorial's purchase, and the market's buttons.

#include <gtest/gtest.h>

#include <vector>

#include "MarketTestScreen.h"
#include "market/MarketUpgrades.h"
#include "state/SaveData.h"

namespace {

using markettest::button;
using markettest::openMarket;
using markettest::shownNumber;
using testsupport::countOf;

// The %i stands for one digit; shownNumber() cuts the name there and reads the digit back from the
// picture's file name.
constexpr const char* kMarketDigits = "number/market%i.png";

void tapRow(testsupport::TestWorld& world, int row) {
    const markettest::Point at = button(row);
    world.tap(at.x, at.y);
}

TEST(MarketPurchase, EachRowChargesItsPriceSequenceUpToItsCap) {
    struct Case {
        int row;
        const char* key;
        std::vector<std::int32_t> prices;
        std::vector<std::int32_t> values;  // the upgrade after each purchase
    };
    // Each list starts with the purchase after the first-start value and ends at the cap. Row 1
    // counts down, from 10 to 2. Row 3 shows a change of step: the tenth purchase, for 130000,
    // brings it to 100, and the eleventh, for 200000, goes straight to 120.
    const Case cases[] = {
        {1, "markethpspeed", {300, 1000, 3000, 10000, 70000, 500000, 5000000, 20000000}, {9, 8, 7, 6, 5, 4, 3, 2}},
        {2, "markethpfull", {1000, 2000, 3000, 10000, 30000, 100000, 200000, 350000, 500000, 1000000},
         {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {3, "marketmoneyup", {1500, 3000, 5000, 7000, 10000, 20000, 35000, 55000, 85000, 130000, 200000, 400000, 600000,
                              800000, 1000000},
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200}},
        {4, "markethammer", {100000, 300000, 700000, 1200000, 2000000, 3500000, 7000000, 15000000, 30000000, 10000000,
                             40000000, 100000000, 120000000, 140000000, 170000000, 200000000, 220000000, 240000000,
                             260000000, 280000000, 300000000},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        testsupport::TestWorld world;
        markettest::firstStartValues(world);
        markettest::boardWithBest(world, 10);  // the hammer row needs a level-10 weapon
        MarketPopupInspector market{*openMarket(openerScreen(world))};
        const int r = c.row - 1;
        std::vector<std::int32_t> charged, values;
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            // Gold is refilled before each purchase, which keeps even the 300000000 of the last
            // hammer affordable and makes the charge a plain difference: 999999999 - 999999699 =
            // 300 for the first purchase of row 1. redreset goes back to 0 so that each purchase
            // has to raise it itself.
            world.set("savemygold", 999999999);
            world.set("redreset", 0);
            tapRow(world, c.row);
            charged.push_back(999999999 - world.get("savemygold"));
            values.push_back(world.get(c.key));
            EXPECT_EQ(world.get("redreset"), 1);
        }
        EXPECT_EQ(charged, c.prices);
        EXPECT_EQ(values, c.values);
        const auto calls = world.takeCalls();
        EXPECT_EQ(countOf(calls, "playEffect", "sound/buy.mp3"), c.prices.size());
        EXPECT_EQ(countOf(calls, "playEffect", "sound/click.mp3"), c.prices.size());

        // At the cap the price is gone at once; the cap and stamp come with the next refresh.
        EXPECT_EQ(shownNumber(market.priceDigits(r), kMarketDigits), "");
        EXPECT_FALSE(market.priceCoin(r)->isVisible());
        EXPECT_FALSE(market.priceComma(r, 0)->isVisible());
        EXPECT_FALSE(market.cap(r)->isVisible());
        world.frames(30);
        EXPECT_TRUE(market.cap(r)->isVisible());
        EXPECT_TRUE(market.stamp(r)->isVisible());
        EXPECT_FALSE(market.badge(r)->isVisible());

        // A maxed row does not press: no sound, no cover, nothing bought.
        world.takeCalls();
        const std::int32_t gold = world.get("savemygold");
        // Press and release are separate here so that the cover and the held row can be read in
        // between; held() is 0 when no button has taken the press.
        world.down(button(c.row).x, button(c.row).y);
        EXPECT_FALSE(market.cover()->isVisible());
        EXPECT_EQ(market.held(), 0);
        world.up(button(c.row).x, button(c.row).y);
        EXPECT_TRUE(world.takeCalls().empty());
        EXPECT_EQ(world.get("savemygold"), gold);
    }
}

TEST(MarketPurchase, HammerPicturesAndTheBooksMarker) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    markettest::boardWithBest(world, 12);
    MarketPopupInspector market{*openMarket(openerScreen(world))};
    EXPECT_EQ(market.hammer()->getImage(), "ingame/hammer1.png");
    std::vector<std::int32_t> marked;
    std::vector<std::string> pictures;
    for (std::int32_t level = 2; level <= 11; ++level) {
        world.set("savemygold", 999999999);
        // Both flags are cleared before each purchase, or a 1 left from level 4 would mark each
        // later level too. hammernew must come back with each purchase, newhammerred just with
        // some.
        world.set("newhammerred", 0);
        world.set("hammernew", 0);
        tapRow(world, 4);
        ASSERT_EQ(world.get("markethammer"), level);
        EXPECT_EQ(world.get("hammernew"), 1);
        if (world.get("newhammerred") == 1) marked.push_back(level);
        // The one character after the common start of the name is the picture's number:
        // "ingame/hammer2.png" gives "2".
        pictures.push_back(market.hammer()->getImage().substr(std::string("ingame/hammer").size(), 1));
        EXPECT_EQ(markettest::anchor(market.hammer()), (markettest::Pos{0, 0}));
    }
    EXPECT_EQ(marked, (std::vector<std::int32_t>{4, 6, 8, 10}));
    // The pictures change in pairs, levels 4 and 5 both showing 2, and each change falls on a
    // level marked above.
    EXPECT_EQ(pictures, (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "4", "4", "5", "5"}));
}

TEST(MarketPurchase, RefusalShowsTheGoldWarningOnceAndChangesNothing) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("savemygold", 299);
    MarketPopupInspector market{*openMarket(openerScreen(world))};
    world.takeCalls();
    tapRow(world, 1);
    EXPECT_EQ(world.get("savemygold"), 299);
    EXPECT_EQ(world.get("markethpspeed"), 10);
    EXPECT_EQ(world.get("redreset"), 0);
    EXPECT_FALSE(market.goldWarning()->isVisible()) << "shown from the next frame on";

    std::vector<testsupport::TimedCall> calls = world.record(60);
    EXPECT_TRUE(market.goldWarning()->isVisible());
    tapRow(world, 1);  // a second refusal a second later neither restarts nor sounds again
    // The second recording is shifted by the 60 frames of the first, so both form one time line.
    // 60 + 88 gives the 148 visible frames, and a second sound would show up as frame 61.
    for (testsupport::TimedCall& timed : world.record(88)) calls.push_back({timed.frame + 60, std::move(timed.call)});
    EXPECT_TRUE(market.goldWarning()->isVisible());
    world.frames(1);
    EXPECT_FALSE(market.goldWarning()->isVisible()) << "visible for 148 frames";
    EXPECT_EQ(testsupport::framesOf(calls, "playEffect", "sound/buyerror.mp3"), std::vector<std::uint64_t>{1});
    EXPECT_EQ(world.get("savemygold"), 299);

    // With exactly the price the purchase goes through and leaves 0 gold, redrawn at once.
    world.set("savemygold", 1000);
    tapRow(world, 2);
    EXPECT_EQ(world.get("savemygold"), 0);
    EXPECT_EQ(world.get("markethpfull"), 6);
    // A gold of 0 still draws its ones digit; an empty string would mean that no digit is shown.
    EXPECT_EQ(shownNumber(market.goldDigits(), kMarketDigits), "0");
    EXPECT_FALSE(market.goldComma(0)->isVisible());
    EXPECT_EQ(world.get("goldnew"), 0) << "the forge learns of the gold when the market closes";
}

TEST(MarketPurchase, TheTutorialSellsOnlyStaminaSpeedAndClosesWithIt) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("tutorialcnt", 4);
    world.set("savemygold", 999999);
    // Level 12 opens the hammer row and the gold covers the first price of each upgrade, so the
    // tutorial alone is what keeps rows 2 to 4 from pressing.
    markettest::boardWithBest(world, 12);
    engine::Layer* const screen = openerScreen(world);
    MarketPopupInspector market{*openMarket(screen)};
    EXPECT_EQ(market.tutorialCover()->getLocalZOrder(), 400);
    EXPECT_TRUE(market.tutorialCover()->isVisible());
    EXPECT_TRUE(market.badge(0)->isVisible());
    EXPECT_FALSE(market.badge(1)->isVisible()) << "in the tutorial only row 1 shows its badge";

    for (int row = 2; row <= 8; ++row) {
        SCOPED_TRACE(row);
        world.down(button(row).x, button(row).y);
        EXPECT_EQ(market.held(), 0);
        world.up(button(row).x, button(row).y);
    }
    EXPECT_TRUE(world.takeCalls().empty());
    EXPECT_EQ(world.get("savemygold"), 999999);

    // Too little gold: the market stays, with its warning.
    world.set("savemygold", 299);
    tapRow(world, 1);
    world.frames(1);
    // This has to stop the test on failure, since the next line reads a node of the market, which
    // would be gone with it.
    ASSERT_EQ(screen->getChildren().size(), 1u);
    EXPECT_TRUE(market.goldWarning()->isVisible());
    EXPECT_EQ(world.get("tutorialcnt"), 4);

    // The first stamina-speed purchase ends the tutorial's step 4 and closes the market, with the
    // forge told to show the gold that is left.
    world.set("savemygold", 300);
    // From here on the inspector must not be used, as the market it refers to has left the screen.
    tapRow(world, 1);
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_EQ(world.get("tutorialcnt"), 5);
    EXPECT_EQ(world.get("markethpspeed"), 9);
    // This closing tells the forge about the gold like the others, but unlike the close button and
    // the back key it is not counted in savefulladscnt.
    EXPECT_EQ(world.get("goldnew"), 1);
    EXPECT_EQ(world.get("savefulladscnt"), 0);
}

TEST(MarketPurchase, TheGoldBonusStepsByTenUpTo99AndByTwentyFromThere) {
    testsupport::TestWorld world;
    struct Case {
        std::int32_t before, after;
    };
    // step() is called directly because purchases from 0 stop at tens and would never meet 95, 99
    // or 101. The value before the step decides: 99 gives 109, 100 gives 120.
    for (const Case c : {Case{90, 100}, Case{95, 105}, Case{99, 109}, Case{100, 120}, Case{101, 121}}) {
        world.set("marketmoneyup", c.before);
        SaveData savedata;
        marketupgrades::step(savedata, marketupgrades::kGoldBonus);
        EXPECT_EQ(world.get("marketmoneyup"), c.after) << c.before;
    }
}

TEST(MarketPurchase, TutorialCoverAndBadgesFollowTheRefresh) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("tutorialcnt", 5);
    world.set("savemygold", 5000);
    MarketPopupInspector market{*openMarket(openerScreen(world))};
    // 5000 gold would pay the 1500 of this row, so it is the tutorial that hides the badge.
    EXPECT_FALSE(market.badge(2)->isVisible());
    world.set("tutorialcnt", 100);
    // The refresh comes on frame 30 after the opening: 29 frames leave the cover up and one more
    // takes it away.
    world.frames(29);
    EXPECT_TRUE(market.tutorialCover()->isVisible()) << "not at once";
    world.frames(1);
    EXPECT_FALSE(market.tutorialCover()->isVisible());
    EXPECT_TRUE(market.badge(0)->isVisible());
    EXPECT_TRUE(market.badge(1)->isVisible());
    EXPECT_TRUE(market.badge(2)->isVisible());
    EXPECT_FALSE(market.badge(3)->isVisible()) << "the hammer costs 100000";

    world.set("savemygold", 100);  // the forge may take gold away meanwhile
    world.frames(30);
    EXPECT_FALSE(market.badge(0)->isVisible());
    EXPECT_EQ(shownNumber(market.goldDigits(), kMarketDigits), "100");

    // Gold of exactly the price shows the badge; one less takes it away.
    world.set("savemygold", 300);
    world.frames(30);
    EXPECT_TRUE(market.badge(0)->isVisible()) << "the first stamina-speed step costs 300";
    world.set("savemygold", 299);
    world.frames(30);
    EXPECT_FALSE(market.badge(0)->isVisible());
}

TEST(MarketPurchase, LockedRowsAreDecidedWhenTheMarketOpens) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("savemygold", 999999999);
    // Level 9 lies between the two locks, so one must show and the other not. If the 10000 in slot
    // 1 counted as a level, both rows would be open.
    markettest::boardWithBest(world, 9);
    world.set("weapondata[1]", 10000);  // a hammer at work is no weapon of level 10000
    MarketPopupInspector market{*openMarket(openerScreen(world))};
    EXPECT_TRUE(market.level10Lock()->isVisible());
    EXPECT_FALSE(market.level7Lock()->isVisible());
    EXPECT_EQ(market.level10Lock()->getLocalZOrder(), 300);

    world.set("weapondata[2]", 10);  // reached while the market is open: unlocks nothing yet
    world.frames(30);
    tapRow(world, 4);
    EXPECT_EQ(world.get("markethammer"), 1);
    // Nothing was taken before this, so the opening itself must not record a call either.
    EXPECT_TRUE(world.takeCalls().empty());
}

TEST(MarketButtons, PressSlideAndRelease) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("savemygold", 999999);
    engine::Layer* const screen = openerScreen(world);
    MarketPopupInspector market{*openMarket(screen)};

    // Down on the close button, up on row 1: nothing.
    world.down(button(0).x, button(0).y);
    EXPECT_EQ(market.cover()->getImage(), "ingame/xbuttoncover.png");
    EXPECT_EQ(markettest::pos(market.cover()), (markettest::Pos{569, 944}));
    // A release acts just when it lands on the button that took the press. Here row 1 gets the
    // release of a press on the close button, and neither the purchase nor the closing happens.
    world.up(button(1).x, button(1).y);
    EXPECT_EQ(world.get("markethpspeed"), 10);
    ASSERT_EQ(screen->getChildren().size(), 1u);

    // Down on row 1, away and back, up on it: bought.
    world.down(button(1).x, button(1).y);
    EXPECT_EQ(market.cover()->getImage(), "popup/buycover.png");
    EXPECT_EQ(markettest::pos(market.cover()), (markettest::Pos{493, 845}));
    // The hold outlives the slide: the cover goes while the finger is off the row and returns with
    // it, and the release then buys.
    world.move(300, 300);
    EXPECT_FALSE(market.cover()->isVisible());
    world.move(button(1).x, button(1).y);
    EXPECT_TRUE(market.cover()->isVisible());
    world.up(button(1).x, button(1).y);
    EXPECT_FALSE(market.cover()->isVisible());
    EXPECT_EQ(world.get("markethpspeed"), 9);

    // Down elsewhere, slide onto row 2, up there: nothing.
    world.down(300, 300);
    // A slide does not start a press, so row 2 stays at its first value, 5.
    world.move(button(2).x, button(2).y);
    world.up(button(2).x, button(2).y);
    EXPECT_EQ(world.get("markethpfull"), 5);

    // The close button counts the closing and has the forge redraw the gold.
    world.takeCalls();
    world.tap(button(0).x, button(0).y);
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_EQ(world.get("savefulladscnt"), 1);
    EXPECT_EQ(world.get("goldnew"), 1);
    // The close button leaves the back key's lock at 0; a closing by the back key sets it to 3.
    EXPECT_EQ(world.get("backbuttoncnt"), 0);
    EXPECT_EQ(countOf(world.takeCalls(), "playEffect", "sound/xbutton.mp3"), 1u);
}

TEST(MarketButtons, BackKeyClosesAlsoDuringTheTutorial) {
    testsupport::TestWorld world;
    markettest::firstStartValues(world);
    world.set("tutorialcnt", 4);
    engine::Layer* const screen = openerScreen(world);
    openMarket(screen);
    world.set("backbuttoncnt", 1);
    world.key(6);
    ASSERT_EQ(screen->getChildren().size(), 1u) << "the back key is dead while the lock runs";
    // No frame runs in this test, so the lock is cleared by hand. Key 5 is then ignored although
    // the lock is off, which shows that the closing is tied to key 6.
    world.set("backbuttoncnt", 0);
    world.key(5);
    ASSERT_EQ(screen->getChildren().size(), 1u);
    world.key(6);
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_EQ(world.get("savefulladscnt"), 1);
    EXPECT_EQ(world.get("backbuttoncnt"), 3);
    EXPECT_EQ(world.get("goldnew"), 1);
    // Calls are not dropped on the way, so one sound for three key presses means that the refused
    // ones are silent.
    EXPECT_EQ(countOf(world.takeCalls(), "playEffect", "sound/xbutton.mp3"), 1u);
}

}  // namespace
