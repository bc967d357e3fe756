// The market's two advertisement offers and two links, and the advertisement scene that waits
// for the host: the whole exchange with a host that has no advertisement, one that shows it, one
// that answers during its own call, and one that never reports the close.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MarketTestScreen.h"
#include "ads/AdsCallback.h"
#include "ads/AdsTempScene.h"
#include "engine/Director.h"

namespace {

using markettest::button;
using markettest::openMarket;
using testsupport::countOf;

constexpr int kBonusRow = 5;
constexpr int kGoldRow = 6;

// One open market on its own screen in a fresh world. A closing or an accepted offer takes the
// market off the screen, so after that a test asks marketOpen(), which looks at the screen's
// children, and leaves the market pointer alone.
struct OfferWorld {
    testsupport::TestWorld world;
    engine::Layer* screen = nullptr;
    MarketPopup* market = nullptr;

    // The order matters: locks are decided when the market opens, so the saved values and the
    // board come first. Level 7 is just enough for the bonus row; level 6 keeps it locked. The
    // last line drops the calls recorded so far, and the tests count from their first tap.
    explicit OfferWorld(engine::StandInHost::AdsMode mode) {
        world.host().setAdsMode(mode);
        markettest::firstStartValues(world);
        markettest::boardWithBest(world, 7);
        screen = openerScreen(world);
        market = openMarket(screen);
        world.takeCalls();
    }
    void tapRow(int row) { world.tap(button(row).x, button(row).y); }
    bool marketOpen() const { return !screen->getChildren().empty(); }
    bool adsSceneUp() const {
        return world.sceneCount() == 2 && testsupport::findByType(world.runningScene(), "AdsTempScene") != nullptr;
    }
};

TEST(MarketOffers, NoAdvertisementShowsTheWarningAndKeepsTheMarket) {
    OfferWorld w(engine::StandInHost::AdsMode::None);
    MarketPopupInspector market{*w.market};
    w.tapRow(kGoldRow);
    const auto calls = w.world.takeCalls();
    EXPECT_EQ(countOf(calls, "adsFunction2", ""), 1u);
    EXPECT_EQ(countOf(calls, "pauseMusic", ""), 0u);
    EXPECT_TRUE(w.marketOpen());
    EXPECT_EQ(w.world.sceneCount(), 1u);
    // With no advertisement the 99 stays behind in nowadsvalue, while whatads and adsSceneonoff
    // read 0: no reward is pending and no scene is waiting.
    EXPECT_EQ(w.world.get("nowadsvalue"), 99);
    EXPECT_EQ(w.world.get("whatads"), 0);
    EXPECT_EQ(w.world.get("adsSceneonoff"), 0);

    // The warning shows for 598 frames with one sound, also when the player tries again.
    std::vector<testsupport::TimedCall> timed = w.world.record(300);
    // The other offer is refused while the warning is up: the host is asked again, but the running
    // count goes on. 300 + 298 frames make the 598, and the next frame hides the warning.
    w.tapRow(kBonusRow);
    EXPECT_EQ(countOf(w.world.takeCalls(), "adsFunction", ""), 1u);
    // Each recording numbers its frames from 1, so the second one is shifted by 300. A sound
    // caused by the second tap would then appear as frame 301 and break the expected list of just
    // frame 1.
    for (auto& t : w.world.record(298)) timed.push_back({t.frame + 300, std::move(t.call)});
    EXPECT_TRUE(market.adsWarning()->isVisible());
    w.world.frames(1);
    EXPECT_FALSE(market.adsWarning()->isVisible());
    EXPECT_EQ(testsupport::framesOf(timed, "playEffect", "sound/buyerror.mp3"), std::vector<std::uint64_t>{1});
}

TEST(MarketOffers, AnEarlierNoAdvertisementAnswerDoesNotRefuseTheNextOffer) {
    // The host had none the first time, then one: the second press shows the advertisement.
    OfferWorld w(engine::StandInHost::AdsMode::None);
    w.tapRow(kGoldRow);
    ASSERT_EQ(w.world.get("nowadsvalue"), 99);
    ASSERT_TRUE(w.marketOpen());
    w.world.host().setAdsMode(engine::StandInHost::AdsMode::Ready);
    w.tapRow(kGoldRow);
    EXPECT_TRUE(w.adsSceneUp());
    EXPECT_FALSE(w.marketOpen());
    EXPECT_EQ(w.world.get("whatads"), 2);
}

TEST(MarketOffers, OneWarningReplacesTheOther) {
    OfferWorld w(engine::StandInHost::AdsMode::None);
    MarketPopupInspector market{*w.market};
    w.world.set("savemygold", 0);
    w.tapRow(1);
    w.world.frames(10);
    EXPECT_TRUE(market.goldWarning()->isVisible());
    w.tapRow(kGoldRow);
    // The old warning goes with the tap itself and the new one comes a frame later, so in between
    // neither is visible.
    EXPECT_FALSE(market.goldWarning()->isVisible());
    w.world.frames(1);
    EXPECT_TRUE(market.adsWarning()->isVisible());
    w.tapRow(1);
    EXPECT_FALSE(market.adsWarning()->isVisible());
    const auto timed = w.world.record(1);
    EXPECT_TRUE(market.goldWarning()->isVisible());
    EXPECT_EQ(testsupport::framesOf(timed, "playEffect", "sound/buyerror.mp3"), std::vector<std::uint64_t>{1})
        << "the new warning starts afresh";
}

TEST(MarketOffers, ShownAdvertisementRewardsAndTheSceneLeavesOnTheClose) {
    struct Case {
        int row;
        const char* method;
        std::int32_t whatads;
        std::vector<std::pair<const char*, std::int32_t>> reward;
    };
    const Case cases[] = {
        {kBonusRow, "adsFunction", 1, {{"marketbonuscnt", 1}, {"bonusdelay", 306}}},
        {kGoldRow, "adsFunction2", 2, {{"avgoldonoff", 1}, {"avgolddelay", 300}, {"goldnew", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        OfferWorld w(engine::StandInHost::AdsMode::Ready);
        w.tapRow(c.row);
        auto calls = w.world.takeCalls();
        EXPECT_EQ(countOf(calls, c.method, ""), 1u);
        EXPECT_EQ(countOf(calls, "pauseMusic", ""), 1u);
        EXPECT_FALSE(w.marketOpen()) << "the market closes as the advertisement starts";
        EXPECT_TRUE(w.adsSceneUp());
        EXPECT_EQ(w.world.get("whatads"), c.whatads);
        EXPECT_EQ(w.world.get("adsSceneonoff"), 1);
        EXPECT_EQ(w.world.get("savefulladscnt"), 0);

        // The blank scene waits for the host, whatever the player touches.
        w.world.frames(600);
        w.world.tap(320, 568);
        w.world.key(6);
        EXPECT_TRUE(w.adsSceneUp());

        // Report 1 means watched and 2 means closed. The reward is paid at 1 without waiting for
        // the close, and whatads is then 0, which leaves no offer to be paid.
        adsdatavalue(1);
        for (const auto& [key, value] : c.reward) EXPECT_EQ(w.world.get(key), value) << key;
        EXPECT_EQ(w.world.get("whatads"), 0);
        adsdatavalue(2);
        // The calls up to the close are dropped, so the resumeMusic counted below must come from
        // the frame in which the scene leaves.
        w.world.takeCalls();
        w.world.frames(1);
        EXPECT_EQ(w.world.sceneCount(), 1u);
        EXPECT_EQ(w.world.get("backbuttoncnt"), 25) << "the back key is dead for the forge's next 25 frames";
        EXPECT_EQ(countOf(w.world.takeCalls(), "resumeMusic", ""), 1u);
    }
}

TEST(MarketOffers, CooldownsAndTheLevel7LockKeepTheRowsFromPressing) {
    struct Case {
        const char* name;
        int row;
        std::int32_t best, bonusdelay, avgolddelay;
        bool presses;
    };
    // A row cools down while its delay is above 0: 300 blocks the gold offer, 0 and -2 do not. The
    // gold cases use a best level of 1 to show that the level-7 lock does not touch that row.
    const Case cases[] = {
        {"bonus offer cooling down", kBonusRow, 7, 1, 0, false},
        {"bonus offer ready", kBonusRow, 7, 0, 0, true},
        {"bonus offer without a level-7 weapon", kBonusRow, 6, 0, 0, false},
        {"gold offer cooling down", kGoldRow, 1, 0, 300, false},
        {"gold offer ready", kGoldRow, 1, 0, -2, true},
        {"gold offer ready at exactly 0", kGoldRow, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand and not as an OfferWorld, because each case stores its own delays and best
        // level before the market opens.
        testsupport::TestWorld world;
        markettest::firstStartValues(world);
        markettest::boardWithBest(world, c.best);
        world.set("bonusdelay", c.bonusdelay);
        world.set("avgolddelay", c.avgolddelay);
        MarketPopupInspector market{*openMarket(openerScreen(world))};
        world.takeCalls();
        // Only the press is made, without a release, so the cover can still be seen and no offer
        // is started.
        world.down(button(c.row).x, button(c.row).y);
        EXPECT_EQ(market.cover()->isVisible(), c.presses);
        EXPECT_EQ(countOf(world.takeCalls(), "playEffect", "sound/click.mp3"), c.presses ? 1u : 0u);
    }
}

TEST(MarketOffers, LinksOpenTheirPagesAndKeepTheMarket) {
    OfferWorld w(engine::StandInHost::AdsMode::Ready);
    // A closing would set goldnew to 1 and count up savefulladscnt; both still being 0 below shows
    // that the links went nowhere near it.
    w.world.set("goldnew", 0);
    w.tapRow(7);
    w.tapRow(8);
    auto opened = w.world.platform().openedURLs;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "market://details?id=com.ironvale.game");
    EXPECT_EQ(opened[1], "https://www.facebook.com/ironvale.game");
    EXPECT_TRUE(w.marketOpen());
    EXPECT_EQ(w.world.get("goldnew"), 0);
    EXPECT_EQ(w.world.get("savefulladscnt"), 0);

    // During the tutorial neither link nor offer presses.
    w.world.set("tutorialcnt", 6);
    w.world.takeCalls();
    for (int row = 5; row <= 8; ++row) w.tapRow(row);
    EXPECT_TRUE(w.world.takeCalls().empty());
    EXPECT_EQ(w.world.platform().openedURLs.size(), 2u);
}

// What the host may do that it should not: answer during its own call, or never report the close.
TEST(AdsTempScene, AnswersDuringTheHostCallAreKept) {
    struct Case {
        const char* name;
        std::vector<int> duringCall;
        std::int32_t avgoldonoff;
    };
    const Case cases[] = {
        {"closed during the call", {2}, 0},
        {"watched and closed during the call", {1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferWorld w(engine::StandInHost::AdsMode::Ready);
        // The handler runs while the market is still inside its host call, so the reports arrive
        // before that call returns. An adsSceneonoff of 1 written after the call would undo the
        // close, and the scene would wait for a report that has already come.
        w.world.host().setOnCall([&](const std::string& method) {
            if (method == "adsFunction2") {
                for (const int code : c.duringCall) adsdatavalue(code);
            }
        });
        w.tapRow(kGoldRow);
        EXPECT_TRUE(w.adsSceneUp()) << "the scene is pushed: the market saw an advertisement";
        EXPECT_EQ(w.world.get("avgoldonoff"), c.avgoldonoff);
        // A close without report 1 before it pays nothing, yet whatads is cleared in both cases.
        EXPECT_EQ(w.world.get("whatads"), 0);
        EXPECT_EQ(w.world.get("adsSceneonoff"), 0) << "the close is not overwritten after the call";
        w.world.frames(1);
        EXPECT_EQ(w.world.sceneCount(), 1u) << "the scene leaves on its first frame";
        EXPECT_EQ(w.world.get("backbuttoncnt"), 25);
    }
}

TEST(AdsTempScene, LeavesAfterAMinuteWhenTheCloseNeverComes) {
    OfferWorld w(engine::StandInHost::AdsMode::Ready);
    w.tapRow(kGoldRow);
    ASSERT_TRUE(w.adsSceneUp());

    // Frames in the background do not count: that is where the phone's advertisement puts the game.
    engine::Director::getInstance()->stopAnimation();
    // A full wait's worth of frames passes with the animation stopped; if those counted, the scene
    // would already be gone here.
    w.world.frames(AdsTempScene::kLongestWaitFrames);
    engine::Director::getInstance()->startAnimation();
    EXPECT_TRUE(w.adsSceneUp());

    w.world.frames(AdsTempScene::kLongestWaitFrames - 1);
    EXPECT_TRUE(w.adsSceneUp());
    w.world.takeCalls();
    w.world.frames(1);
    EXPECT_EQ(w.world.sceneCount(), 1u);
    EXPECT_EQ(w.world.get("adsSceneonoff"), 0);
    EXPECT_EQ(w.world.get("backbuttoncnt"), 25);
    EXPECT_EQ(countOf(w.world.takeCalls(), "resumeMusic", ""), 1u);

    // A late report of the advertisement watched to its end is still paid; the late close is harmless.
    EXPECT_EQ(w.world.get("whatads"), 2);
    // whatads has kept its 2 through the forced exit, which is how the late report 1 still finds
    // the gold offer to pay.
    adsdatavalue(1);
    EXPECT_EQ(w.world.get("avgoldonoff"), 1);
    // The scene has already left, so this close must not take a second one off the stack: the
    // count stays at 1.
    adsdatavalue(2);
    w.world.frames(2);
    EXPECT_EQ(w.world.sceneCount(), 1u);
}

}  // namespace
