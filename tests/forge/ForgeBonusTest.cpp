// Bonus time on the forge: the display, the countdown, its end, and the messages that start it.
#include <vector>

#include "ForgeFixture.h"

namespace {

using testsupport::findByType;

// Walks the forge through a bonus by writing store keys and reading back both the keys and the
// nodes. bonustimecnt holds the state: 1 with an announcement popup open, 2 with a bonus due to
// start, 3 while it runs and 0 once it is over; bonustime holds the seconds left. Keys written
// before start() decide what the new scene shows at once, while later writes take effect on the
// next frame. The popups are looked for among the forge's direct children.
class ForgeBonusTest : public ForgeTest {
protected:
    std::size_t bonusPopups() const {
        std::size_t count = 0;
        for (engine::Node* child : forge->getChildren()) count += child->typeName() == std::string_view("BonusEventPopup");
        return count;
    }
};

TEST_F(ForgeBonusTest, ARunningBonusCountsDownAndEndsOneFrameAfterZero) {
    playedGame();
    world.set("bonustimecnt", 3);
    world.set("bonustime", 2);
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(board().bonusLabel()->isVisible());
    EXPECT_TRUE(board().bonusUnit()->isVisible());
    EXPECT_EQ(board().bonusDigit(0)->getImage(), "number/bonus2.png");
    EXPECT_FALSE(board().bonusDigit(1)->isVisible());
    // The unit stands right of the last digit: x is 190 for one digit and 240 for the three digits
    // of the next test, 25 more for each digit.
    EXPECT_EQ(board().bonusUnit()->getPosition().x, 190.0f);
    EXPECT_EQ(board().bonusUnit()->getImage(), "ingame/engbonuscho.png");

    // A bonus second lasts 60 frames: frame 59 changes nothing, frame 60 takes 2 to 1 and frame
    // 120 takes 1 to 0.
    world.frames(59);
    EXPECT_EQ(world.get("bonustime"), 2);
    world.frames(1);
    EXPECT_EQ(world.get("bonustime"), 1);
    EXPECT_EQ(board().bonusDigit(0)->getImage(), "number/bonus1.png");
    world.frames(60);
    EXPECT_EQ(world.get("bonustime"), 0);
    EXPECT_EQ(board().bonusDigit(0)->getImage(), "number/bonus0.png");
    // Reaching zero does not end the bonus in the same frame; the state stays 3 and the 0 is drawn
    // until frame 121.
    EXPECT_TRUE(board().bonusLabel()->isVisible());
    EXPECT_EQ(world.get("bonustimecnt"), 3);
    world.frames(1);
    EXPECT_EQ(world.get("bonustimecnt"), 0);
    EXPECT_FALSE(board().bonusLabel()->isVisible());
    EXPECT_FALSE(board().bonusUnit()->isVisible());
    EXPECT_FALSE(board().bonusDigit(0)->isVisible());
}

TEST_F(ForgeBonusTest, AnAnnouncedBonusStartsOnTheNextTickWithItsDigits) {
    playedGame();
    world.set("bonustimecnt", 2);
    world.set("bonustime", 350);
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(board().bonusLabel()->isVisible());
    world.frames(1);
    EXPECT_EQ(world.get("bonustimecnt"), 3);
    EXPECT_TRUE(board().bonusLabel()->isVisible());
    // Digit 0 is the most significant one, so 350 fills the nodes with 3, 5, 0. The starting tick
    // takes no second off.
    const char* const expected[] = {"number/bonus3.png", "number/bonus5.png", "number/bonus0.png"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board().bonusDigit(i)->getImage(), expected[i]);
        EXPECT_TRUE(board().bonusDigit(i)->isVisible());
        EXPECT_EQ(board().bonusDigit(i)->getAnchorPoint().x, 0.0f);
    }
    EXPECT_EQ(board().bonusUnit()->getPosition().x, 240.0f);
    EXPECT_EQ(board().bonusUnit()->getPosition().y, 914.0f);
}

TEST_F(ForgeBonusTest, AnAnnouncedBonusWithNoSecondsLeftEndsOnTheTickItStarts) {
    playedGame();
    world.set("bonustimecnt", 2);
    world.set("bonustime", 0);
    ASSERT_NE(start(), nullptr);
    // State 2 turns to 3 and ends within this one tick, so the label does not show for a last
    // frame at 0 as it does in a running bonus.
    world.frames(1);
    EXPECT_EQ(world.get("bonustimecnt"), 0);
    EXPECT_FALSE(board().bonusLabel()->isVisible());
}

TEST_F(ForgeBonusTest, TheEndOfBonusTimeClearsEveryMakingFlag) {
    playedGame();
    world.set("bonustimecnt", 3);
    world.set("bonustime", 100);
    // A level-3 weapon on the board puts the coming level-1 weapon below the best, which is what
    // earns it a bonus puff. Frame 280 falls between its appearance on 279 and the end of the puff
    // on 309.
    slots({{5, 3}});
    ASSERT_NE(start(), nullptr);
    world.tap(320, 60);
    world.frames(280);
    ASSERT_EQ(board().makingFlag(0), 1);  // waiting for its bonus puff
    world.set("bonustime", 0);
    world.frames(1);
    EXPECT_EQ(world.get("bonustimecnt"), 0);
    EXPECT_EQ(board().makingFlag(0), 0);
}

TEST_F(ForgeBonusTest, MessagesInTheStoreOpenTheBonusPopups) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    world.frames(1);

    world.set("bonustutorial", 1);
    world.frames(1);
    EXPECT_EQ(world.get("bonustutorial"), 2);
    engine::Node* const tutorial = findByType(forge, "BonusTutorialPopup");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getLocalZOrder(), 1000);
    tutorial->removeFromParent();

    // The tutorial closed and an advertisement watched in the same frame: two announcements.
    world.set("bonustutorial", 3);
    world.set("marketbonuscnt", 1);
    world.frames(1);
    EXPECT_EQ(world.get("bonustutorial"), 4);
    EXPECT_EQ(world.get("marketbonuscnt"), 0);
    EXPECT_EQ(world.get("bonuswhat"), 2);
    EXPECT_EQ(world.get("bonustimecnt"), 1);
    // Both messages open their own popup, although the store has room for just one bonuswhat. A
    // restart in state 1 therefore brings back one popup, as the next test shows.
    EXPECT_EQ(bonusPopups(), 2u);
}

TEST_F(ForgeBonusTest, PopupsLeftOpenAreShownAgainAtTheNextStart) {
    playedGame();
    world.set("bonustimecnt", 1);
    world.set("bonuswhat", 2);
    world.set("bonustutorial", 1);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(bonusPopups(), 1u);
    EXPECT_EQ(findByType(forge, "BonusEventPopup")->getLocalZOrder(), 1001);
    EXPECT_EQ(world.get("bonustutorial"), 2);
    ASSERT_NE(findByType(forge, "BonusTutorialPopup"), nullptr);
    EXPECT_EQ(findByType(forge, "BonusTutorialPopup")->getLocalZOrder(), 1000);
    EXPECT_EQ(world.get("bonuswhat"), 2);
}

TEST(ForgeMusic, StartsOnFrame7UnlessAnAnnouncementIsDue) {
    // Each state needs a world of its own, since the music depends on what the store holds when
    // the scene is created. Ten recorded frames reach past frame 7.
    for (const std::int32_t state : {0, 1}) {
        testsupport::TestWorld fresh;
        fresh.set("markethpfull", 5);
        fresh.set("tutorialcnt", 100);
        fresh.set("backgroundsoundonoff", 1);
        fresh.set("bonustimecnt", state);
        fresh.run(GameScene::createScene());
        const auto calls = fresh.record(10);
        const auto music = testsupport::framesOf(calls, "playMusic", "sound/gamebackground.mp3");
        if (state == 0) {
            EXPECT_EQ(music, (std::vector<std::uint64_t>{7}));
        } else {
            EXPECT_TRUE(music.empty());
        }
    }
}

}  // namespace
