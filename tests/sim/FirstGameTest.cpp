// Whole games played through the runner, as a new player would: the tutorial, merging up to the
// first bonus time, the new weapon popups and the bonus tutorial. Every fact is read from the
// runner's dumps; at the end the transcript is run again by the real program as one script, which
// must print the very same dumps (and is left in the build folder for anyone to run).

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ForgePlay.h"
#include "SimHarness.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::forgeSprite;
using simtest::isOnTop;
using simtest::logHas;
using simtest::mergeTwo;
using simtest::Play;
using simtest::replayThroughTheProgram;
using simtest::slotsHolding;
using simtest::storeValue;
using simtest::Weapon;
using simtest::weaponsOnBoard;

TEST(FirstGame, TutorialMergesNewWeaponsAndTheFirstBonusTime) {
    Play play({"--start", "app", "--time", "1000000"});

    // After the logo, the title and the story the game opens on the forge at tutorial step 1,
    // with the first-start stamina.
    play.run(simtest::openingScript(true) + "frames 10\n");
    json scenes = play.dumpTree();
    ASSERT_NE(findNode(scenes, "GameScene"), nullptr) << "the start-up leads to the forge";
    EXPECT_NE(forgeSprite(scenes, "ingame/engtutorial1.png"), nullptr);
    json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "tutorialcnt"), 1);
    EXPECT_EQ(storeValue(store, "savemyhp"), 5);

    // Step 1: two taps on the make button, two hammers at work, two level-1 weapons.
    play.run("tap 320 60\ntap 320 60\n");
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "savemyhp"), 3);
    EXPECT_EQ(slotsHolding(store, 10000), 2) << "two hammers at work";
    play.run("frames 300\n");
    store = play.dumpStore();
    EXPECT_EQ(slotsHolding(store, 1), 2);
    EXPECT_EQ(storeValue(store, "savemygold"), 2 * 100) << "each new level-1 weapon pays 100 gold";
    EXPECT_EQ(storeValue(store, "tutorialcnt"), 2);
    EXPECT_NE(forgeSprite(play.dumpTree(), "ingame/engtutorial2.png"), nullptr);

    // Step 2: merging the two makes the first level-2 weapon (no popup below level 3).
    mergeTwo(play, 1);
    play.run("frames 20\n");
    store = play.dumpStore();
    EXPECT_EQ(slotsHolding(store, 2), 1);
    EXPECT_EQ(storeValue(store, "savemygold"), 200 + 200) << "the merged weapon pays the gold of level 2";
    EXPECT_EQ(storeValue(store, "newweapondata[1]"), 1);
    EXPECT_EQ(storeValue(store, "tutorialcnt"), 3);
    EXPECT_EQ(play.dumpTree().size(), 1u);

    // Step 3 is read for 7.5 seconds; step 4 waits for the market.
    play.run("frames 450\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "tutorialcnt"), 4);
    EXPECT_NE(forgeSprite(play.dumpTree(), "ingame/engtutorial4.png"), nullptr);

    // Two more weapons, merged, and the two level-2 weapons merged: the first level 3.
    play.run("tap 320 60\ntap 320 60\nframes 300\n");
    mergeTwo(play, 1);
    play.run("frames 20\n");
    mergeTwo(play, 2);
    scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 2u) << "the new weapon popup's scene is pushed over the forge";
    EXPECT_TRUE(isOnTop(scenes, "NewWeaponPopup"));
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "newweaponlv"), 3);
    EXPECT_EQ(storeValue(store, "newweapondata[2]"), 1);

    // The popup takes no tap or key before its titles have landed (frame 209); then the back key closes it.
    play.dumpLog();
    play.run("frames 200\ntap 320 500\nkey 6\n");
    EXPECT_TRUE(isOnTop(play.dumpTree(), "NewWeaponPopup"));
    play.run("frames 9\nkey 6\n");
    EXPECT_EQ(play.dumpTree().size(), 1u);
    EXPECT_EQ(storeValue(play.dumpStore(), "backbuttoncnt"), 3);
    json log = play.dumpLog();
    EXPECT_TRUE(logHas(log, json::parse(R"({"audio": "playEffect", "file": "sound/bookexit.mp3"})"))) << log;
    EXPECT_FALSE(logHas(log, json{{"host", "fullads2"}})) << "no advertisement after a level below 5";

    // Level 8 the quick way: two level-7 weapons in the store, and a restart rebuilds the forge
    // (after the logo and the title: the story is told only once).
    play.run("frames 30\nset weapondata[10] 7\nset weapondata[11] 7\nrestart\n" + simtest::openingScript(false) +
             "frames 10\n");
    std::vector<Weapon> weapons = weaponsOnBoard(play.dumpTree());
    EXPECT_EQ(std::count_if(weapons.begin(), weapons.end(), [](const Weapon& w) { return w.level == 7; }), 2);
    EXPECT_EQ(storeValue(play.dumpStore(), "tutorialcnt"), 4) << "the tutorial step survives the restart";
    play.dumpLog();
    mergeTwo(play, 7);

    // The first level 8: the new weapon popup on top, and under it, on the forge, the bonus
    // announcement waiting for the forge to run again.
    scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_TRUE(isOnTop(scenes, "NewWeaponPopup"));
    const json* announcement = findNode(scenes.front(), "BonusEventPopup");
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->at("z"), 1001);
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "newweaponlv"), 8);
    EXPECT_EQ(storeValue(store, "newweapondata[7]"), 1);
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 1);
    EXPECT_EQ(storeValue(store, "bonuswhat"), 1);
    EXPECT_EQ(slotsHolding(store, 8), 1);
    EXPECT_EQ(slotsHolding(store, 7), 0);

    // A tap after the popup's frame 209 closes it; from level 5 up closing asks for an advertisement.
    play.run("frames 209\ntap 320 500\n");
    scenes = play.dumpTree();
    EXPECT_EQ(scenes.size(), 1u);
    log = play.dumpLog();
    EXPECT_TRUE(logHas(log, json{{"host", "fullads2"}})) << log;
    EXPECT_TRUE(logHas(log, json::parse(R"({"audio": "playEffect", "file": "sound/evolution.mp3"})"))) << log;

    // The announcement plays out on the forge and hands over a bonus of 50 seconds.
    play.run("frames 100\n");
    EXPECT_NE(findNode(play.dumpTree(), "BonusEventPopup"), nullptr) << "still announcing";
    EXPECT_EQ(storeValue(play.dumpStore(), "bonustimecnt"), 1);
    play.run("frames 240\n");
    scenes = play.dumpTree();
    EXPECT_EQ(findNode(scenes, "BonusEventPopup"), nullptr) << "the announcement removed itself";
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 3) << "the bonus runs";
    EXPECT_EQ(storeValue(store, "bonuswhat"), 0);
    const int secondsAtStart = storeValue(store, "bonustime");
    EXPECT_GE(secondsAtStart, 49);
    EXPECT_LE(secondsAtStart, 50);
    const json* label = forgeSprite(scenes, "ingame/engbonustimechar.png");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->at("visible"), true);
    log = play.dumpLog();
    EXPECT_TRUE(logHas(log, json::parse(R"({"audio": "playEffect", "file": "sound/bonustime.mp3"})"))) << log;

    // One game second at a time down to 0; one frame later the bonus is over.
    int previous = secondsAtStart;
    for (int step = 0; step < 5; ++step) {
        play.run("frames 600\n");
        const int seconds = storeValue(play.dumpStore(), "bonustime");
        EXPECT_EQ(seconds, previous - 10) << "ten game seconds later";
        previous = seconds;
    }
    play.run("frames " + std::to_string(previous * 60 + 60) + "\n");
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "bonustime"), 0);
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 0);
    scenes = play.dumpTree();
    label = forgeSprite(scenes, "ingame/engbonustimechar.png");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->at("visible"), false);

    // What the player has found on the way, still marked new for the book.
    for (const int level : {1, 2, 3, 8}) {
        EXPECT_EQ(storeValue(store, "newweapondata[" + std::to_string(level - 1) + "]"), 1) << "level " << level;
    }
    EXPECT_EQ(storeValue(store, "tutorialcnt"), 4);

    replayThroughTheProgram(play, "first_game");
}

// The first level 7 brings the bonus tutorial; closing it starts the first bonus, and a new
// level 8 found while that bonus runs extends it.
TEST(FirstGame, BonusTutorialStartsTheFirstBonusAndANewLevelExtendsIt) {
    Play play({"--start", "forge", "--time", "1234567"});
    play.run("frames 5\nset tutorialcnt 100\nset weapondata[0] 6\nset weapondata[1] 6\nrestart\nframes 10\n");
    EXPECT_EQ(forgeSprite(play.dumpTree(), "ingame/engtutorial1.png"), nullptr) << "no tutorial any more";

    mergeTwo(play, 6);
    EXPECT_TRUE(isOnTop(play.dumpTree(), "NewWeaponPopup"));
    json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "newweaponlv"), 7);
    EXPECT_EQ(storeValue(store, "bonustutorial"), 1);
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 0) << "level 7 starts no bonus by itself";

    play.run("frames 209\ntap 320 500\nframes 1\n");
    json scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 1u);
    const json* tutorial = findNode(scenes, "BonusTutorialPopup");
    ASSERT_NE(tutorial, nullptr) << "the forge opens the bonus tutorial once it runs again";
    EXPECT_EQ(tutorial->at("z"), 1000);
    EXPECT_EQ(storeValue(play.dumpStore(), "bonustutorial"), 2);

    // Only its close button closes it.
    play.run("tap 320 300\nframes 5\n");
    EXPECT_NE(findNode(play.dumpTree(), "BonusTutorialPopup"), nullptr);
    play.run("tap 572 664\n");
    EXPECT_EQ(findNode(play.dumpTree(), "BonusTutorialPopup"), nullptr);
    EXPECT_EQ(storeValue(play.dumpStore(), "bonustutorial"), 3);
    play.run("frames 1\n");
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "bonustutorial"), 4);
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 1);
    EXPECT_NE(findNode(play.dumpTree(), "BonusEventPopup"), nullptr);

    play.run("frames 400\n");
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 3);
    const int seconds = storeValue(store, "bonustime");
    EXPECT_GE(seconds, 47);
    EXPECT_LE(seconds, 50);

    // Two level-7 weapons again (the board keeps the bonus across the restart): the first level 8
    // adds 50 seconds to the running bonus instead of announcing a new one.
    play.run("set weapondata[5] 7\nset weapondata[6] 7\nrestart\nframes 2\n");
    const int beforeMerge = storeValue(play.dumpStore(), "bonustime");
    EXPECT_EQ(storeValue(play.dumpStore(), "bonustimecnt"), 3);
    mergeTwo(play, 7);
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "bonustime"), beforeMerge + 50);
    EXPECT_EQ(storeValue(store, "bonustimecnt"), 3);
    scenes = play.dumpTree();
    EXPECT_TRUE(isOnTop(scenes, "NewWeaponPopup"));
    EXPECT_EQ(findNode(scenes, "BonusEventPopup"), nullptr) << "no second announcement";

    replayThroughTheProgram(play, "bonus_tutorial");
}

}  // namespace
