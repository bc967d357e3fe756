// Any 32-bit value under any key the forge reads: the scene is built, played and ticked for
// 600 frames without a crash or undefined behaviour (run under ASan and UBSan), and the mended
// cases behave as the forge promises.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameSceneInspector.h"
#include "TestWorld.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

// One row of the table: the stored values to spoil, and what the forge must have made of them by
// the end of the run.
struct BadValue {
    // Written in this order over the ordinary values; a row names several keys where the values
    // only matter together.
    std::vector<std::pair<std::string, std::int32_t>> keys;
    // What must hold after the run; the general checks below hold for every case.
    std::function<void(testsupport::TestWorld&, const GameSceneInspector&)> check;
};

// Names the failing row in the test's output, for example "markethammer=-5 ".
std::string describe(const BadValue& c) {
    std::string text;
    for (const auto& [key, value] : c.keys) text += key + "=" + std::to_string(value) + " ";
    return text;
}

// The same short game for every row, so that bad values meet making, dragging, popups, the back
// key and long ticking. The checks after it rely on these steps, so a change here can change what
// they find.
void playBriefly(testsupport::TestWorld& world, const GameSceneInspector& board) {
    world.frames(5);
    for (int i = 0; i < 3; ++i) world.tap(320, 60);
    // Drag whatever lies in slot 0 onto slot 1, and a touch far off the screen.
    const TouchRect a = board.rect(0);
    // Both places are read after the taps and before the drag, so the drag aims at where the
    // weapons stand by then.
    const TouchRect b = board.rect(1);
    world.drag(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
    // 1.0e30 fits in no int, and converting such a float to one is undefined in C++, so the touch
    // code has to cope with the value as it comes.
    world.drag(-1.0e30f, 1.0e30f, 1.0e30f, -1.0e30f);
    world.tap(276, 994);
    world.tap(420, 994);
    // The back key, which closes the popup on top; the savefulladscnt row counts on that closing.
    world.key(6);
    world.frames(300);
    world.tap(320, 60);
    world.frames(300);
}

TEST(ForgeBadInput, EveryBadStoredValueIsSurvivedAndMended) {
    // 184 is the widest the bar may be, so a markethpspeed of zero or less must leave it full.
    // INT_MAX is held only to the general range.
    const auto barFull = [](testsupport::TestWorld&, const GameSceneInspector& board) {
        EXPECT_EQ(board.staminaBar()->getCrop().width, 184.0f);
    };
    // For numbers that name no weapon. Slots 0 and 1 hold the same one, so the drag also brings
    // two equal unknowns together, and slot 0 must still show nothing.
    const auto noSize = [](testsupport::TestWorld&, const GameSceneInspector& board) {
        EXPECT_EQ(board.rect(0).width, 0);
        EXPECT_EQ(board.rect(0).height, 0);
        EXPECT_FALSE(board.weapon(0)->hasImage());
    };
    // A markethammer of INT_MAX falls back to 1 just as zero and negatives do; it is not cut down
    // to some highest level.
    const auto levelOne = [](testsupport::TestWorld& world, const GameSceneInspector&) {
        EXPECT_EQ(world.get("weapondata[0]"), 1);  // made with a hammer level taken as 1
    };
    // The extremes are there for arithmetic: adding to INT_MAX, or negating or subtracting from
    // INT_MIN, overflows a signed int, which is undefined. A nullptr leaves a row to the general
    // checks.
    const BadValue cases[] = {
        {{{"markethammer", 0}}, levelOne},
        {{{"markethammer", -5}}, levelOne},
        {{{"markethammer", INT_MIN}}, levelOne},
        {{{"markethammer", INT_MAX}}, levelOne},
        {{{"markethpspeed", 0}}, barFull},
        {{{"markethpspeed", -1}}, barFull},
        {{{"markethpspeed", INT_MIN}}, barFull},
        {{{"markethpspeed", INT_MAX}}, nullptr},
        {{{"markethpfull", -1}}, nullptr},
        {{{"markethpfull", INT_MIN}}, nullptr},
        {{{"markethpfull", INT_MAX}}, nullptr},
        {{{"marketmoneyup", INT_MAX}},
         [](testsupport::TestWorld& world, const GameSceneInspector&) {
             // The gold stops at a ceiling well under INT_MAX, 2147483647; the INT_MIN row ends at
             // the floor, 0.
             EXPECT_EQ(world.get("savemygold"), 999999999);
         }},
        {{{"marketmoneyup", INT_MIN}},
         [](testsupport::TestWorld& world, const GameSceneInspector&) { EXPECT_EQ(world.get("savemygold"), 0); }},
        {{{"savemygold", -1}}, nullptr},
        {{{"savemygold", INT_MIN}}, nullptr},
        {{{"savemygold", INT_MAX}}, nullptr},
        {{{"savemyhp", -1}}, nullptr},
        {{{"savemyhp", 100}}, nullptr},
        {{{"savemyhp", INT_MIN}}, nullptr},
        {{{"savemyhp", INT_MAX}}, nullptr},
        {{{"bonustimecnt", 3}, {"bonustime", -5}}, nullptr},
        {{{"bonustimecnt", 3}, {"bonustime", INT_MAX}}, nullptr},
        {{{"bonustimecnt", 3}, {"bonustime", INT_MIN}}, nullptr},
        {{{"bonustimecnt", INT_MAX}, {"bonustime", 50}}, nullptr},
        {{{"bonustimecnt", 1}, {"bonuswhat", INT_MIN}}, nullptr},
        {{{"tutorialcnt", 0}}, nullptr},
        {{{"tutorialcnt", 7}}, nullptr},
        {{{"tutorialcnt", -3}}, nullptr},
        {{{"tutorialcnt", INT_MIN}}, nullptr},
        {{{"tutorialcnt", INT_MAX}}, nullptr},
        {{{"weapondata[0]", 50}, {"weapondata[1]", 50}}, noSize},
        {{{"weapondata[0]", -7}, {"weapondata[1]", -7}}, noSize},
        {{{"weapondata[0]", 10001}, {"weapondata[1]", 10001}}, noSize},
        {{{"weapondata[0]", 34}, {"weapondata[1]", 34}}, noSize},
        {{{"weapondata[0]", INT_MAX}, {"weapondata[1]", INT_MAX}}, noSize},
        {{{"weapondata[0]", INT_MIN}, {"weapondata[1]", INT_MIN}}, noSize},
        {{{"newweapondata[0]", INT_MIN}, {"newweapondata[32]", INT_MAX}}, nullptr},
        {{{"newhammerred", INT_MAX}}, nullptr},
        // The forge resets the count; then the popup on top (the market, opened first), closed by
        // the back key, counts one closing.
        {{{"savefulladscnt", INT_MAX}},
         [](testsupport::TestWorld& world, const GameSceneInspector&) { EXPECT_EQ(world.get("savefulladscnt"), 1); }},
        {{{"savefulladscnt", INT_MIN}}, nullptr},
        {{{"backbuttoncnt", INT_MIN}}, nullptr},
        {{{"backbuttoncnt", INT_MAX}}, nullptr},
        {{{"bonusdelay", INT_MIN}, {"avgolddelay", INT_MAX}}, nullptr},
        {{{"warningonoff", 7}, {"savemyhp", 0}}, nullptr},
        {{{"hammernew", INT_MAX}, {"goldnew", INT_MIN}, {"redreset", -1}}, nullptr},
        {{{"bonustutorial", 99}, {"marketbonuscnt", -1}, {"avgoldonoff", 5}}, nullptr},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(describe(c));
        testsupport::TestWorld world;
        world.set("markethpfull", 5);
        world.set("savemyhp", 5);
        world.set("markethpspeed", 10);
        world.set("markethammer", 1);
        world.set("tutorialcnt", 100);
        world.set("effectsoundonoff", 1);
        world.set("warningonoff", 1);
        // Last, so that a row's value replaces the ordinary one: set earlier, a tutorialcnt of -3
        // would be overwritten with 100. It also comes before the scene is built, so building
        // already meets the bad value.
        for (const auto& [key, value] : c.keys) world.set(key, value);
        engine::Scene* const scene = GameScene::createScene();
        ASSERT_NE(scene, nullptr);
        world.run(scene);
        // The cast is unchecked: it holds only while createScene puts the forge first among the
        // scene's children.
        GameScene* const forge = static_cast<GameScene*>(scene->getChildren().front());
        const GameSceneInspector board{*forge};
        playBriefly(world, board);

        // The forge is still there (perhaps under a new weapon popup) and shows sane values.
        const auto& stack = engine::Director::getInstance()->getSceneStack();
        // Stops here if the stack is empty, since front() below would then be undefined.
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.front(), scene);
        const float bar = board.staminaBar()->getCrop().width;
        // Catches a division by zero in the bar's width, which in floats gives infinity or NaN
        // instead of a crash.
        EXPECT_TRUE(std::isfinite(bar));
        EXPECT_GE(bar, 0.0f);
        EXPECT_LE(bar, 184.0f);
        EXPECT_GE(board.warningKind(), 0);
        EXPECT_LE(board.warningKind(), 4);
        // All 30 slots are looked at, not just the two dragged, since a bad number may spread to
        // any of them.
        for (int slot = 0; slot < 30; ++slot) {
            EXPECT_TRUE(std::isfinite(board.weapon(slot)->getPosition().x));
            EXPECT_TRUE(std::isfinite(board.weapon(slot)->getRotation()));
        }
        // Calling an empty std::function throws, so rows with nullptr are skipped.
        if (c.check) c.check(world, board);
    }
}

}  // namespace
