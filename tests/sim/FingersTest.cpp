// A second finger while the first is down, as a phone reports it: the game follows the first
// finger that landed on something it answers. On the board a second finger neither makes a hammer
// nor picks another weapon while the first drags one; on the book it neither closes the book nor
// chooses another card. A finger resting on the empty board (a thumb holding the phone) keeps no
// other finger out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForgePlay.h"
#include "SimHarness.h"

namespace {

using nlohmann::json;
using simtest::Play;
using simtest::slotsHolding;
using simtest::storeValue;
using simtest::Weapon;

std::string at(const Weapon& w) { return w.x + " " + w.y; }

TEST(Fingers, ASecondFingerOnTheBoardDoesNothingWhileTheFirstDragsAWeapon) {
    Play play({"--start", "forge", "--time", "1000000"});
    play.run("set tutorialcnt 100\nset markethpfull 5\nset savemyhp 5\nset weapondata[0] 5\nset weapondata[7] 5\n"
             "set weapondata[20] 9\nset newweapondata[5] 2\nrestart\nframes 2\n");
    std::vector<Weapon> weapons = simtest::weaponsOnBoard(play.dumpTree());
    ASSERT_EQ(weapons.size(), 3u);
    std::sort(weapons.begin(), weapons.end(), [](const Weapon& a, const Weapon& b) { return a.level < b.level; });
    const Weapon& held = weapons[0];
    const Weapon& target = weapons[1];
    const Weapon& other = weapons[2];

    // The first finger lifts a level-5 weapon; the second taps make, then lifts the level-9 one
    // and lets it go on the other level-5 weapon.
    play.run("down " + at(held) + " 0\nmove " + held.x + " " + target.y + " 0\n");
    play.run("tap 320 60 1\ndown " + at(other) + " 1\nmove " + at(target) + " 1\nup " + at(target) + " 1\n");
    json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "savemyhp"), 5) << "the make button did not hear the second finger";
    EXPECT_EQ(slotsHolding(store, 10000), 0);
    EXPECT_EQ(slotsHolding(store, 9), 1) << "the level-9 weapon stays where it was";

    // The first finger's drag goes on and merges.
    play.run("move " + at(target) + " 0\nup " + at(target) + " 0\nframes 5\n");
    store = play.dumpStore();
    EXPECT_EQ(slotsHolding(store, 5), 0);
    EXPECT_EQ(slotsHolding(store, 6), 1);

    // Once both are up, any finger is heard again.
    play.run("tap 320 60 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savemyhp"), 4);
}

TEST(Fingers, ASecondFingerOnTheBookNeitherClosesItNorChoosesACard) {
    Play play({"--start", "forge", "--time", "1000000"});
    play.run("frames 5\nset tutorialcnt 100\nset weapondata[0] 33\nrestart\nframes 2\ntap 420 994\n");
    ASSERT_NE(simtest::findNode(play.dumpTree(), "BookPopup"), nullptr);
    // The first finger on a card, the second on the close button and on another card.
    play.run("down 130 800 0\ntap 600 990 1\ntap 320 800 1\n");
    const json scenes = play.dumpTree();
    EXPECT_NE(simtest::findNode(scenes, "BookPopup"), nullptr) << "the book stays open";
    EXPECT_EQ(scenes.size(), 1u) << "no card was chosen";
    play.run("up 130 800 0\n");
    EXPECT_TRUE(simtest::isOnTop(play.dumpTree(), "BookInformationPopup")) << "the first finger's card opens";
    EXPECT_EQ(storeValue(play.dumpStore(), "bookweapon"), 1);
}

TEST(Fingers, AFingerRestingOnTheEmptyBoardKeepsNoOtherFingerOut) {
    Play play({"--start", "forge", "--time", "1000000"});
    play.run("set tutorialcnt 100\nset markethpfull 5\nset savemyhp 5\nset weapondata[0] 5\nset weapondata[7] 5\n"
             "set newweapondata[5] 2\nrestart\nframes 2\n");  // level 6 seen: no popup after the merge
    const std::vector<Weapon> weapons = simtest::weaponsOnBoard(play.dumpTree());
    ASSERT_EQ(weapons.size(), 2u);
    const std::string resting = "120 700";  // the board's upper left, far from both weapons and every button

    // The thumb rests, another finger taps make: a hammer goes to work.
    play.run("down " + resting + " 0\nframes 3\ntap 320 60 1\nframes 2\n");
    json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "savemyhp"), 4) << "the make button did not hear the second finger";
    EXPECT_EQ(slotsHolding(store, 10000), 1);

    // The thumb still down (and moving), a third finger drags one weapon onto the other: they merge.
    play.run("move 125 705 0\ndown " + at(weapons[0]) + " 2\nmove " + at(weapons[1]) + " 2\nmove 130 710 0\n"
             "up " + at(weapons[1]) + " 2\nframes 5\n");
    store = play.dumpStore();
    EXPECT_EQ(slotsHolding(store, 5), 0);
    EXPECT_EQ(slotsHolding(store, 6), 1) << "the drag beside a resting finger did not merge";

    // Once it lifts, the thumb is heard again like any finger.
    play.run("up 130 710 0\nframes 2\ntap 320 60 0\nframes 2\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savemyhp"), 3);
}

}  // namespace
