// The advertisement gold popup: the amount and its line, the take button's press rule, the back key.

#include <gtest/gtest.h>

#include "MarketTestScreen.h"

namespace {

using markettest::Pos;
using markettest::pos;

// The popup's lower left corner goes to the screen's origin. The returned pointer is good only
// while the popup is open: taking the gold leaves the screen with no children, so the tests look
// at nothing but the screen and the store after that.
AvGoldPopup* openGold(engine::Layer* screen) {
    AvGoldPopup* const popup = AvGoldPopup::create();
    popup->setAnchorPoint({0.0f, 0.0f});
    popup->setPosition(0.0f, 0.0f);
    screen->addChild(popup, 1001);
    return popup;
}

// A point on the take button. The pressed cover stands at (252, 402), so this is 68 to the right
// of that and 34 above it.
constexpr markettest::Point kTake{320.0f, 436.0f};

TEST(AvGoldPopup, AmountAndItsLineFollowTheBestWeapon) {
    struct Case {
        std::int32_t best;
        std::int32_t amount;
        const char* shown;
        // How far the digits and the unit move left. With 59 the first digit stands at 337 - 59 =
        // 278 and the unit at 364 - 59 = 305. The longer the number, the smaller the shift: 89 for
        // one digit, 11 for seven.
        std::int32_t shift;
        float iconX;  // in the panel's space
        bool comma0, comma1;
    };
    // The first comma shows from four digits on, the second only at seven. Level 33 pays 0, so
    // neither shows.
    const Case cases[] = {
        {1, 1500, "1500", 59, 153, true, false},
        {10000, 1500, "1500", 59, 153, true, false},  // a hammer at work does not count
        {4, 7500, "7500", 59, 153, true, false},
        {7, 30000, "30000", 40, 152, true, false},
        {14, 300000, "300000", 30, 142, true, false},
        {32, 3000000, "3000000", 11, 132, true, true},
        {33, 0, "0", 89, 192, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        testsupport::TestWorld world;
        markettest::boardWithBest(world, c.best);
        engine::Layer* const screen = openerScreen(world);
        AvGoldPopupInspector popup{*openGold(screen)};
        EXPECT_EQ(popup.amount(), c.amount);
        EXPECT_EQ(popup.shift(), c.shift);
        EXPECT_EQ(markettest::shownNumber(popup.digits(), "number/%i.png"), c.shown);
        EXPECT_EQ(pos(popup.icon()), (Pos{c.iconX, 129}));
        EXPECT_EQ(pos(popup.digits()[0]), (Pos{337.0f - static_cast<float>(c.shift), 140}));
        EXPECT_EQ(pos(popup.unit()), (Pos{364.0f - static_cast<float>(c.shift), 138}));
        EXPECT_EQ(popup.unit()->getImage(), "number/enggoldchar.png");
        EXPECT_EQ(popup.comma(0)->isVisible(), c.comma0);
        EXPECT_EQ(popup.comma(1)->isVisible(), c.comma1);
        EXPECT_EQ(popup.comma(0)->getParent(), popup.icon()->getParent()) << "the gold line lies on the panel";
        const auto calls = world.takeCalls();
        EXPECT_EQ(testsupport::countOf(calls, "playEffect", "sound/gift.mp3"), 1u);
    }
}

TEST(AvGoldPopup, BackKeyTakesTheGoldAndCountsOneClosing) {
    testsupport::TestWorld world;
    markettest::boardWithBest(world, 2);
    world.set("savemygold", 50);
    // Starts away from 0, so that the 0 expected at the end proves the closing wrote it.
    world.set("avgoldonoff", 2);
    engine::Layer* const screen = openerScreen(world);
    openGold(screen);
    // Drops what the opening recorded, so the click counted below comes from the key alone.
    world.takeCalls();
    world.key(6);
    EXPECT_TRUE(screen->getChildren().empty());
    // Weapon 2 pays 3000, and it is added to the 50 already saved, not stored over it.
    EXPECT_EQ(world.get("savemygold"), 50 + 3000);
    EXPECT_EQ(world.get("savefulladscnt"), 1);
    EXPECT_EQ(world.get("backbuttoncnt"), 3);
    EXPECT_EQ(world.get("avgoldonoff"), 0);
    EXPECT_EQ(world.get("goldnew"), 1);
    EXPECT_EQ(testsupport::countOf(world.takeCalls(), "playEffect", "sound/click.mp3"), 1u);
}

// The press is remembered beyond its own touch. Sliding off and letting go elsewhere neither takes
// the gold nor forgets the press, so a later touch that began somewhere else still takes when it
// ends on the button.
TEST(AvGoldPopup, OnePressOnTheButtonLetsALaterReleaseThereTake) {
    testsupport::TestWorld world;
    markettest::boardWithBest(world, 1);
    world.set("avgoldonoff", 2);
    engine::Layer* const screen = openerScreen(world);
    AvGoldPopupInspector popup{*openGold(screen)};

    // A touch from elsewhere released on the button takes nothing before the button was pressed.
    world.down(100, 100);
    world.move(kTake.x, kTake.y);
    world.up(kTake.x, kTake.y);
    ASSERT_EQ(screen->getChildren().size(), 1u);

    world.down(kTake.x, kTake.y);
    EXPECT_TRUE(popup.cover()->isVisible());
    EXPECT_EQ(pos(popup.cover()), (Pos{252, 402}));
    // Leaving the button hides the cover, but the press stays remembered, as the last touch shows.
    world.move(100, 100);
    EXPECT_FALSE(popup.cover()->isVisible());
    world.up(100, 100);
    ASSERT_EQ(screen->getChildren().size(), 1u);
    EXPECT_EQ(world.get("savemygold"), 0);

    // This touch starts off the button, just like the first one. Only the press in between makes
    // its release count.
    world.down(600, 1000);
    world.up(kTake.x, kTake.y);
    EXPECT_TRUE(screen->getChildren().empty());
    EXPECT_EQ(world.get("savemygold"), 1500);
    EXPECT_EQ(world.get("savefulladscnt"), 1);
    EXPECT_EQ(world.get("backbuttoncnt"), 0);
    EXPECT_EQ(world.get("avgoldonoff"), 0);
}

}  // namespace
