// The first game's tutorial: its steps, the locked buttons and the pointing hand.
#include "ForgeFixture.h"

namespace {

using testsupport::countOf;

// These tests drive the tutorial through the store: they write the slots or the step counter
// tutorialcnt, run an exact number of frames, and check the counter, message and locks. Steps 1 to
// 6 are the running tutorial; 100 means it is over.
class ForgeTutorialTest : public ForgeTest {
protected:
    // True means the lock is shown, so the button is shut. The lock nodes exist only if the scene
    // was built while the tutorial was running; after that they are hidden, not removed, which is
    // why this still works at step 100.
    void expectLocks(bool market, bool book, bool settings) const {
        EXPECT_EQ(board().lock(0)->isVisible(), market);
        EXPECT_EQ(board().lock(1)->isVisible(), book);
        EXPECT_EQ(board().lock(2)->isVisible(), settings);
    }
};

// Each step's end is checked from both sides: the state just short of it must leave the counter
// alone, and the next change must move it.
TEST_F(ForgeTutorialTest, MakingAndMergingLeadThroughTheFirstThreeSteps) {
    ASSERT_NE(start(), nullptr);  // a first start: the tutorial begins at step 1
    ASSERT_EQ(world.get("tutorialcnt"), 1);
    EXPECT_EQ(board().tutorialMessage()->getImage(), "ingame/engtutorial1.png");
    EXPECT_EQ(board().tutorialMessage()->getPosition().y, 866.0f);
    expectLocks(true, true, true);

    // One weapon is not enough to leave step 1; the second one, in slot 1, ends it.
    slots({{0, 1}});
    world.frames(1);
    EXPECT_EQ(world.get("tutorialcnt"), 1);
    slots({{1, 1}});
    world.frames(1);
    EXPECT_EQ(world.get("tutorialcnt"), 2);
    EXPECT_EQ(board().tutorialMessage()->getImage(), "ingame/engtutorial2.png");

    // Writes what a merge leaves behind, a level 2 weapon in slot 0 and an empty slot 1, without
    // dragging anything.
    slots({{0, 2}, {1, 0}});
    world.frames(1);  // step 3 starts counting in this same frame
    EXPECT_EQ(world.get("tutorialcnt"), 3);
    EXPECT_EQ(board().tutorialMessage()->getImage(), "ingame/engtutorial3.png");
    expectLocks(true, true, true);
    world.set("savemygold", 300);  // enough for the first stamina speed
    // With the frame that entered step 3, these make 1 + 448 = 449 frames, one short of the 450
    // that the step lasts.
    world.frames(448);
    EXPECT_EQ(world.get("tutorialcnt"), 3);
    EXPECT_FALSE(board().redMark(0)->isVisible()) << "the market marker waits for step 4";
    world.frames(1);
    EXPECT_EQ(world.get("tutorialcnt"), 4);
    EXPECT_EQ(board().tutorialMessage()->getImage(), "ingame/engtutorial4.png");
    expectLocks(false, true, true);
    EXPECT_TRUE(board().redMark(0)->isVisible()) << "step 4 works the markers out again";

    // The pointing hand: its first picture for 10 frames, the second for 11.
    engine::Sprite* const hand = board().tutorialHand();
    // Counted from the frame that entered step 4, the picture changes on frames 10 and 21, so each
    // change is checked on the frame before it and on the frame itself.
    EXPECT_EQ(hand->getImage(), "intro/engtutorialclick1.png");
    EXPECT_EQ(hand->getAnchorPoint().y, 1.0f);
    world.frames(9);
    EXPECT_EQ(hand->getImage(), "intro/engtutorialclick1.png");
    world.frames(1);
    EXPECT_EQ(hand->getImage(), "intro/engtutorialclick2.png");
    world.frames(10);
    EXPECT_EQ(hand->getImage(), "intro/engtutorialclick2.png");
    world.frames(1);
    EXPECT_EQ(hand->getImage(), "intro/engtutorialclick1.png");
    EXPECT_EQ(world.get("tutorialcnt"), 4);  // only the market's purchase moves on from here
}

// The two level 1 weapons satisfy step 1 and the level 2 weapon satisfies step 2. Slots 3 to 5
// show that the weapons need not be in the first slots.
TEST_F(ForgeTutorialTest, WeaponsAlreadyOnTheBoardPassTwoStepsInOneFrame) {
    ASSERT_NE(start(), nullptr);
    slots({{3, 1}, {4, 1}, {5, 2}});
    world.frames(1);
    EXPECT_EQ(world.get("tutorialcnt"), 3);
}

TEST_F(ForgeTutorialTest, StaminaSpeedBoughtBeforeARestartSkipsStep4) {
    playedGame();
    world.set("tutorialcnt", 4);
    // One below the 10 that the button test stores, which stands for a first purchase of stamina
    // speed.
    world.set("markethpspeed", 9);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(world.get("tutorialcnt"), 5);
    EXPECT_EQ(board().tutorialMessage()->getImage(), "ingame/engtutorial5.png");
    expectLocks(false, true, true);

    world.frames(1);
    EXPECT_FALSE(board().tutorialHand()->isVisible());
    // Step 5 ends on its 200th frame, 1 + 199. Step 6 ends 199 frames later, which is also 200
    // when the frame that entered it is counted.
    world.frames(199);
    EXPECT_EQ(world.get("tutorialcnt"), 6);
    EXPECT_EQ(board().tutorialMessage()->getImage(), "ingame/engtutorial6.png");
    world.frames(198);
    EXPECT_EQ(world.get("tutorialcnt"), 6);
    world.frames(1);
    EXPECT_EQ(world.get("tutorialcnt"), 100);
    EXPECT_FALSE(board().tutorialMessage()->isVisible());
    expectLocks(false, false, false);
}

// The counterpart of the test above: markethpspeed is not raised here, so starting the scene must
// not move past step 4.
TEST_F(ForgeTutorialTest, Step4StaysWithTheFirstStaminaSpeed) {
    playedGame();
    world.set("tutorialcnt", 4);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(world.get("tutorialcnt"), 4);
}

TEST(ForgeButtons, TopButtonsAreLockedUntilTheirStep) {
    struct Case { std::int32_t step; bool market, bookAndSettings; };
    // The market opens for step 4 and is shut again at step 6; the book and settings buttons wait
    // for the tutorial's end.
    for (const Case c : {Case{1, false, false}, Case{3, false, false}, Case{4, true, false},
                         Case{6, false, false}, Case{100, true, true}}) {
        // A new world for each case, because the step has to be in the store before the scene is
        // built.
        testsupport::TestWorld world;
        world.set("markethpfull", 5);
        world.set("markethpspeed", 10);
        world.set("effectsoundonoff", 1);
        world.set("tutorialcnt", c.step);
        engine::Scene* const scene = GameScene::createScene();
        world.run(scene);
        const GameSceneInspector board{*static_cast<GameScene*>(scene->getChildren().front())};
        // Drops the calls recorded while the scene was built, so that the first press is judged by
        // its own sounds alone.
        world.takeCalls();

        struct Press { float x, y; bool usable; std::int32_t id; };
        for (const Press press : {Press{276, 994, c.market, 1}, Press{420, 960, c.bookAndSettings, 2},
                                  Press{632, 1028, c.bookAndSettings, 3}}) {
            world.down(press.x, press.y);
            // A locked button must stay silent, show no cover and not count as held.
            EXPECT_EQ(countOf(world.takeCalls(), "playEffect", "sound/click.mp3"), press.usable ? 1u : 0u)
                << "step " << c.step << " button " << press.id;
            EXPECT_EQ(board.buttonCover()->isVisible(), press.usable);
            EXPECT_EQ(board.heldButton(), press.usable ? press.id : 0);
            world.up(320, 500);  // let go off the button: no popup opens over the next press
            EXPECT_FALSE(board.buttonCover()->isVisible());
            EXPECT_EQ(board.heldButton(), 0);
        }
    }
}

TEST_F(ForgeTutorialTest, ThePressCoverFollowsTheFingerOnAndOffItsButton) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    world.down(300, 1000);
    EXPECT_EQ(board().buttonCover()->getImage(), "ingame/normalbuttoncover.png");
    EXPECT_EQ(board().buttonCover()->getPosition().x, 208.0f);
    EXPECT_EQ(board().buttonCover()->getPosition().y, 960.0f);
    EXPECT_EQ(board().buttonCover()->getAnchorPoint().x, 0.0f);
    EXPECT_TRUE(board().buttonCover()->isVisible());
    // Leaving the button hides the cover but does not give up the press: moving back on shows it
    // again, and releasing there opens the market.
    world.move(300, 900);
    EXPECT_FALSE(board().buttonCover()->isVisible());
    world.move(344, 1028);
    EXPECT_TRUE(board().buttonCover()->isVisible());
    world.up(344, 1028);
    EXPECT_FALSE(board().buttonCover()->isVisible());
    world.tap(602, 977);  // the close button of the market that opened

    world.down(170, 9);
    EXPECT_EQ(board().buttonCover()->getImage(), "ingame/makebuttoncover.png");
    EXPECT_EQ(board().buttonCover()->getPosition().x, 170.0f);
    EXPECT_EQ(board().heldButton(), 4);
    world.move(100, 100);
    world.up(100, 100);  // released outside: nothing is made
    EXPECT_EQ(world.get("weapondata[0]"), 0);
    // The stamina is still 5, so the abandoned press cost nothing either.
    EXPECT_EQ(world.get("savemyhp"), 5);
}

TEST_F(ForgeTutorialTest, ATutorialThatIsOverBuildsNoTutorialNodes) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(board().tutorialMessage(), nullptr);
    EXPECT_EQ(board().tutorialHand(), nullptr);
    EXPECT_EQ(board().lock(0), nullptr);
    // A step written later by hand finds no nodes to touch.
    world.set("tutorialcnt", 5);
    // Step 5 needs 200 frames and step 6 another 199, so 400 run both to the end with one to
    // spare. The counter must advance even without nodes to show it.
    world.frames(400);
    EXPECT_EQ(world.get("tutorialcnt"), 100);
}

TEST_F(ForgeTutorialTest, HammersStayBelowTheTutorialMessage) {
    playedGame();
    world.set("tutorialcnt", 1);
    world.set("markethpfull", 20);
    world.set("savemyhp", 20);
    ASSERT_NE(start(), nullptr);
    // Places are drawn at random, so twenty hammers give the limits twenty chances to fail; full
    // stamina lets every tap make one.
    for (int i = 0; i < 20; ++i) world.tap(320, 60);
    for (int slot = 0; slot < 20; ++slot) {
        // Checked first because an empty slot's rectangle is parked below the screen and would
        // fail the limits below for the wrong reason.
        ASSERT_EQ(world.get(slotKey(slot)), 10000);
        EXPECT_LT(board().rect(slot).y, 752) << slot;
        EXPECT_GE(board().rect(slot).y, 85) << slot;
    }
}

}  // namespace
