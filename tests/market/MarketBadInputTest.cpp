// A store that holds values the game never writes (another version, a broken file, a hand):
// the market and the gold popup open, draw, take every press and close without a fault (the
// sanitizer builds watch the arithmetic) and keep the gold within its bounds.

#include <gtest/gtest.h>

#include <climits>

#include "MarketTestScreen.h"

namespace {

using markettest::button;
using markettest::openMarket;

TEST(MarketBadInput, ExtremeStoredValuesAreSurvived) {
    const char* const keys[] = {"savemygold", "markethpspeed", "markethpfull", "marketmoneyup", "markethammer",
                                "bonusdelay", "avgolddelay", "tutorialcnt", "weapondata[0]", "backbuttoncnt"};
    for (const char* key : keys) {
        for (const std::int32_t value : {INT_MIN, -1, 1000, 999999999, INT_MAX}) {
            SCOPED_TRACE(std::string(key) + "=" + std::to_string(value));
            testsupport::TestWorld world;
            world.host().setAdsMode(engine::StandInHost::AdsMode::None);
            markettest::firstStartValues(world);
            world.set("savemygold", 999999999);
            world.set(key, value);
            engine::Layer* const screen = openerScreen(world);
            openMarket(screen);
            AvGoldPopup* const gold = AvGoldPopup::create();
            ASSERT_NE(gold, nullptr);
            screen->addChild(gold, 1001);
            world.tap(320, 436);  // the gold popup goes first: it lies on top
            world.frames(30);
            for (int row = 1; row <= 8; ++row) world.tap(button(row).x, button(row).y);
            world.frames(31);
            world.set("backbuttoncnt", 0);
            world.key(6);
            EXPECT_TRUE(screen->getChildren().empty());
            EXPECT_GE(world.get("savemygold"), 0);
            EXPECT_LE(world.get("savemygold"), 999999999);
        }
    }
}

}  // namespace
