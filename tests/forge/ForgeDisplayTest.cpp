// The forge's displays: gold digits, stamina digits and bar, stamina recovery, red markers.
#include <vector>

#include "ForgeFixture.h"

namespace {

using testsupport::framesOf;

// Follows numbers from the store onto the forge's displays. Gold and the red markers are redrawn
// on request: a test writes the value, raises goldnew or redreset, and the next frame redraws and
// clears the flag. Stamina needs no such flag, as its digits follow savemyhp itself. Its bar shows
// how much of the current recovery period has passed, so those tests step frames up to the exact
// one on which a point arrives.
class ForgeDisplayTest : public ForgeTest {
protected:
    // The digits of the gold display that are shown, most significant first.
    std::string shownGold() const {
        std::string digits;
        for (int i = 8; i >= 0; --i) {
            const engine::Sprite* const digit = board().goldDigit(i);
            // Hidden digits may still hold the picture of an earlier, longer number, so they must
            // not be read.
            if (!digit->isVisible()) continue;
            const std::string& image = digit->getImage();  // "number/D.png"
            // Cuts off the 7 characters of "number/" and the 4 of ".png": "number/7.png" has 12,
            // which leaves 12 - 11 = 1 character, the "7".
            digits += image.substr(7, image.size() - 11);
        }
        return digits;
    }
};

TEST_F(ForgeDisplayTest, GoldDigitsSeparatorsAndIconFollowTheNumbersLength) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    // The cases share one scene and their order matters: 56 after 1234 shows that digits are
    // hidden again, and the two refused numbers must leave the 999999999 before them standing.
    struct Case { std::int32_t gold; const char* shown; bool comma1, comma2; float iconX; };
    for (const Case c : {Case{0, "0", false, false, 496}, Case{7, "7", false, false, 496},
                         Case{1000, "1000", true, false, 427}, Case{1234, "1234", true, false, 427},
                         Case{56, "56", false, false, 476}, Case{123456, "123456", true, false, 387},
                         Case{1000000, "1000000", true, true, 358},
                         Case{999999999, "999999999", true, true, 318},
                         // What the display cannot show leaves it as it was.
                         Case{-1, "999999999", true, true, 318}, Case{1000000000, "999999999", true, true, 318}}) {
        world.set("savemygold", c.gold);
        world.set("goldnew", 1);
        world.frames(1);
        // The flag is cleared for the refused numbers too; otherwise the display would try them
        // again on each frame.
        EXPECT_EQ(world.get("goldnew"), 0);
        EXPECT_EQ(shownGold(), c.shown) << c.gold;
        EXPECT_EQ(board().goldComma(0)->isVisible(), c.comma1) << c.gold;
        EXPECT_EQ(board().goldComma(1)->isVisible(), c.comma2) << c.gold;
        // The icon moves left by 20 for each further digit and by 9 for each separator: 1234 gives
        // 496 - 60 - 9 = 427, and nine digits give 496 - 160 - 18 = 318.
        EXPECT_EQ(board().goldIcon()->getPosition().x, c.iconX) << c.gold;
        EXPECT_EQ(board().goldIcon()->getPosition().y, 904.0f);
    }
    EXPECT_EQ(board().goldDigit(3)->getPosition().x, 483.0f);
    // The digits are built empty with a centred anchor, so giving one its picture must also put
    // the anchor on the corner, or it would sit half its size off.
    EXPECT_EQ(board().goldDigit(0)->getAnchorPoint().x, 0.0f);
}

TEST_F(ForgeDisplayTest, StaminaDigitsMoveTheLabelWithTheirLength) {
    playedGame();
    world.set("markethpfull", 20);
    world.set("savemyhp", 10);
    ASSERT_NE(start(), nullptr);
    // Stamina digit 0 is the leading one, the reverse of the gold display, where index 0 is the
    // units digit.
    EXPECT_EQ(board().staminaDigit(0)->getImage(), "number/1.png");
    EXPECT_EQ(board().staminaDigit(0)->getPosition().x, 141.0f);
    EXPECT_EQ(board().staminaDigit(1)->getImage(), "number/0.png");
    EXPECT_EQ(board().staminaDigit(1)->getPosition().x, 161.0f);
    EXPECT_EQ(board().staminaDigit(1)->getPosition().y, 979.0f);
    EXPECT_EQ(board().staminaLabel()->getPosition().x, 81.0f);
    // A tap on the make button spends one point and redraws 10 as 9 without a frame in between.
    // The single digit moves right by 14 and the label by 7.
    world.tap(320, 60);
    EXPECT_EQ(board().staminaDigit(0)->getImage(), "number/9.png");
    EXPECT_EQ(board().staminaDigit(0)->getPosition().x, 155.0f);
    EXPECT_FALSE(board().staminaDigit(1)->isVisible());
    EXPECT_EQ(board().staminaLabel()->getPosition().x, 88.0f);
    EXPECT_EQ(board().staminaLabel()->getPosition().y, 977.0f);
}

// The gauge sets its digits only when the number changes: a change after a long unchanged stretch,
// from the store or from a tap, back to an earlier number, still shows at once.
TEST_F(ForgeDisplayTest, StaminaDigitsFollowEveryChangeAfterAnUnchangedStretch) {
    playedGame();
    world.set("markethpfull", 20);
    world.set("savemyhp", 10);
    ASSERT_NE(start(), nullptr);
    struct Step {
        const char* how;
        std::int32_t written;  // into the store by another screen; -1: a tap on the make button
        const char* first;
        const char* second;    // nullptr: hidden
        float labelX;
    };
    // The steps build on each other: 10, 7, 12, 11 after the tap, 12 again, then 9. Returning to
    // 12 would fail if the gauge compared with anything but the number shown last.
    const Step steps[] = {
        {"written shorter", 7, "number/7.png", nullptr, 88.0f},
        {"written longer", 12, "number/1.png", "number/2.png", 81.0f},
        {"spent at a tap", -1, "number/1.png", "number/1.png", 81.0f},
        {"written back", 12, "number/1.png", "number/2.png", 81.0f},
        {"down to one digit", 9, "number/9.png", nullptr, 88.0f},
    };
    for (const Step& step : steps) {
        world.frames(120);  // no point comes back in 600 frames a point
        // A number written to the store is picked up by the next frame, while a tap updates the
        // digits itself, so that branch runs none.
        if (step.written >= 0) {
            world.set("savemyhp", step.written);
            world.frames(1);
        } else {
            world.tap(320, 60);
        }
        EXPECT_EQ(board().staminaDigit(0)->getImage(), step.first) << step.how;
        EXPECT_TRUE(board().staminaDigit(0)->isVisible()) << step.how;
        EXPECT_EQ(board().staminaDigit(1)->isVisible(), step.second != nullptr) << step.how;
        if (step.second != nullptr) {
            EXPECT_EQ(board().staminaDigit(1)->getImage(), step.second) << step.how;
        }
        EXPECT_EQ(board().staminaLabel()->getPosition().x, step.labelX) << step.how;
    }
}

TEST_F(ForgeDisplayTest, StaminaComesBackOnThe600thFrameAndSoundsFullOnce) {
    playedGame();
    world.set("savemyhp", 4);
    world.set("fullhponoff", 1);
    ASSERT_NE(start(), nullptr);
    world.frames(300);
    // Half of the 600-frame period shows half of the full 184: 184 * 300 / 600 = 92.
    EXPECT_FLOAT_EQ(board().staminaBar()->getCrop().width, 92.0f);
    EXPECT_EQ(board().staminaBar()->getCrop().height, 60.0f);
    EXPECT_EQ(board().staminaBar()->getImage(), "ingame/hpcolor.png");
    EXPECT_EQ(board().staminaBar()->getAnchorPoint().x, 0.0f);
    world.frames(299);
    EXPECT_EQ(world.get("savemyhp"), 4);
    // 599 frames have passed, so the first recorded one is the 600th. The other 119 show that the
    // sound does not repeat while the stamina stays full.
    const auto calls = world.record(120);
    EXPECT_EQ(world.get("savemyhp"), 5);
    EXPECT_EQ(framesOf(calls, "playEffect", "sound/hpfull.mp3"), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(board().staminaBar()->getCrop().width, 184.0f);
    EXPECT_EQ(board().staminaFrames(), 0);
}

TEST_F(ForgeDisplayTest, SpendingAtFullStaminaStartsTheCountAndAShorterPeriodActsAtOnce) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    world.frames(5);
    // At full stamina the count stands still at 0. Were it to run on, the first point spent would
    // come back too early.
    EXPECT_EQ(board().staminaFrames(), 0);
    EXPECT_EQ(board().staminaBar()->getCrop().width, 184.0f);
    world.tap(320, 60);
    world.frames(1);
    EXPECT_FLOAT_EQ(board().staminaBar()->getCrop().width, 184.0f / 600.0f);
    world.frames(299);
    ASSERT_EQ(board().staminaFrames(), 300);
    // The 300 frames already counted are past the new period of 240. The point must come on the
    // next frame, so the count has to be compared as "at least" and not as "equal".
    world.set("markethpspeed", 4);  // 240 frames a point
    world.frames(1);
    EXPECT_EQ(world.get("savemyhp"), 5);
}

TEST_F(ForgeDisplayTest, AStaminaSpeedOfZeroShowsAFullBarWhileStaminaComesBack) {
    playedGame();
    world.set("markethpspeed", 0);
    world.set("markethpfull", 20);
    world.set("savemyhp", 0);
    ASSERT_NE(start(), nullptr);
    // A speed of 0 makes the period 0 frames, so the bar's width cannot come from dividing by it.
    // A point arrives on each frame, and the maximum of 20 keeps the stamina from being full
    // within three.
    for (int frame = 1; frame <= 3; ++frame) {
        world.frames(1);
        EXPECT_EQ(board().staminaBar()->getCrop().width, 184.0f) << frame;
        EXPECT_EQ(world.get("savemyhp"), frame);
    }
}

TEST(ForgeRedMarkers, MarketAndBookMarkersFollowGoldNewWeaponsAndTheTutorial) {
    struct Case {
        const char* what;
        std::int32_t step, gold, speed, maximum, bonus, hammer, bestWeapon, newWeapon, newHammer;
        bool market, book;
    };
    // Neighbouring rows differ around a limit: 300 gold shows the market marker and 299 does not,
    // and a best weapon of 10 lets the hammer count where 9 does not. In the "complete" row the
    // speed is 2, the maximum 15, the bonus 200 and the hammer 22, so no amount of gold helps.
    const Case cases[] = {
        {"first speed affordable at step 4", 4, 300, 10, 5, 0, 1, 0, 0, 0, true, false},
        {"hidden before step 4", 3, 300, 10, 5, 0, 1, 0, 0, 0, false, false},
        {"too little gold", 100, 299, 10, 5, 0, 1, 0, 0, 0, false, false},
        {"complete upgrades have no price", 100, 999999, 2, 15, 200, 22, 12, 0, 0, false, false},
        {"hammer alone needs a level-10 weapon", 100, 100000, 2, 15, 200, 1, 9, 0, 0, false, false},
        {"hammer with a level-10 weapon", 100, 100000, 2, 15, 200, 1, 10, 0, 0, true, false},
        {"a new weapon in the book", 100, 0, 10, 5, 0, 1, 0, 1, 0, false, true},
        {"a weapon looked at", 100, 0, 10, 5, 0, 1, 0, 2, 0, false, false},
        {"a new hammer picture", 100, 0, 10, 5, 0, 1, 0, 0, 1, false, true},
        {"book marker waits for the tutorial's end", 6, 0, 10, 5, 0, 1, 0, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        // A new world for each row, so that keys such as weapondata[7], which is written in some
        // rows only, do not carry over.
        testsupport::TestWorld world;
        world.set("markethpfull", c.maximum);
        world.set("tutorialcnt", c.step);
        world.set("savemygold", c.gold);
        world.set("markethpspeed", c.speed);
        world.set("marketmoneyup", c.bonus);
        world.set("markethammer", c.hammer);
        if (c.bestWeapon > 0) world.set("weapondata[7]", c.bestWeapon);
        world.set("newweapondata[12]", c.newWeapon);
        world.set("newhammerred", c.newHammer);
        engine::Scene* const scene = GameScene::createScene();
        world.run(scene);
        const GameSceneInspector board{*static_cast<GameScene*>(scene->getChildren().front())};
        // No frame has run: the markers are already worked out while the scene is built.
        EXPECT_EQ(board.redMark(0)->isVisible(), c.market) << c.what;
        EXPECT_EQ(board.redMark(1)->isVisible(), c.book) << c.what;
        EXPECT_EQ(board.redMark(0)->getPosition().x, 204.0f);
        EXPECT_EQ(board.redMark(1)->getPosition().x, 348.0f);
    }
}

TEST_F(ForgeDisplayTest, AnotherScreensRedResetRecomputesTheMarkers) {
    playedGame();
    ASSERT_NE(start(), nullptr);
    EXPECT_FALSE(board().redMark(1)->isVisible());
    world.set("newweapondata[3]", 1);
    // A changed book entry alone does not move the marker; the scene looks at the entries again
    // when redreset asks for it.
    world.frames(3);
    EXPECT_FALSE(board().redMark(1)->isVisible());
    world.set("redreset", 1);
    world.frames(1);
    EXPECT_TRUE(board().redMark(1)->isVisible());
    EXPECT_EQ(world.get("redreset"), 0);
}

}  // namespace
