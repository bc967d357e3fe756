// The market played through the runner as a new player would: the tutorial's purchase, the
// hammer after the first level-10 weapon, a gold advertisement watched and its gold taken, and
// the closings that bring the full-screen advertisement. Also both runner host modes, the two
// bonus announcements of one frame, and the gold popup reopened by a restart.

#include <algorithm>
#include <string>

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
using simtest::Play;
using simtest::storeValue;

const std::string kMarketButton = "tap 276 994\n";
const std::string kCloseMarket = "tap 602 977\n";
const std::string kTakeGold = "tap 320 436\n";

// The button of market row 1 .. 8.
std::string tapRow(int row) {
    const int bottoms[8] = {845, 737, 629, 516, 415, 307, 187, 79};
    return "tap 543 " + std::to_string(bottoms[row - 1] + 28) + "\n";
}

// The market's sprite that shows this picture at this place, or nullptr.
const json* marketSprite(const json& scenes, const std::string& image, int x, int y) {
    const json* const market = findNode(scenes, "MarketPopup");
    if (market == nullptr) return nullptr;
    for (const json& child : market->at("children")) {
        if (child["image"] == image && child["pos"] == json::array({x, y})) return &child;
    }
    return nullptr;
}

json effect(const std::string& file) { return {{"audio", "playEffect"}, {"file", file}}; }

// The gold the forge shows: its visible digits on the gold row, highest place first.
std::string forgeGold(const json& scenes) {
    const json* const forge = findNode(scenes, "GameScene");
    if (forge == nullptr) return {};
    std::vector<std::pair<float, char>> digits;
    for (const json& child : forge->at("children")) {
        const std::string image = child["image"].is_string() ? child["image"].get<std::string>() : "";
        if (!child["visible"] || child["pos"][1] != 915 || image.size() != 12 || image.rfind("number/", 0) != 0) continue;
        digits.emplace_back(child["pos"][0].get<float>(), image[7]);
    }
    std::sort(digits.begin(), digits.end());
    std::string shown;
    for (const auto& [x, digit] : digits) shown += digit;
    return shown;
}

int countIn(const json& log, const json& event) { return static_cast<int>(std::count(log.begin(), log.end(), event)); }

TEST(MarketGame, TutorialPurchaseHammerGoldAdvertisementAndTheFullScreenPace) {
    Play play({"--start", "forge", "--time", "1000000", "--ads", "ready"});

    // A first game (the title scene would have switched the music on), up to tutorial step 4:
    // two weapons made and merged, step 3 read.
    play.run("set backgroundsoundonoff 1\nframes 10\ntap 320 60\ntap 320 60\nframes 300\n");
    simtest::mergeTwo(play, 1);
    play.run("frames 470\n");
    json store = play.dumpStore();
    ASSERT_EQ(storeValue(store, "tutorialcnt"), 4);
    EXPECT_EQ(storeValue(store, "savemygold"), 400);

    // At step 4 the market opens, under its tutorial cover; only stamina speed can be bought.
    play.dumpLog();
    play.run(kMarketButton);
    json scenes = play.dumpTree();
    const json* market = findNode(scenes, "MarketPopup");
    ASSERT_NE(market, nullptr) << "the market button works at tutorial step 4";
    EXPECT_EQ(market->at("z"), 1000);
    EXPECT_NE(marketSprite(scenes, "ingame/tutorialcover.png", 25, 45), nullptr);
    EXPECT_TRUE(logHas(play.dumpLog(), effect("sound/click.mp3")));
    play.run(tapRow(2) + tapRow(6) + tapRow(7));
    EXPECT_TRUE(play.dumpLog().empty()) << "the other rows are silent in the tutorial";
    play.run(tapRow(1));
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "markethpspeed"), 9);
    EXPECT_EQ(storeValue(store, "savemygold"), 100);
    EXPECT_EQ(storeValue(store, "tutorialcnt"), 5);
    EXPECT_EQ(storeValue(store, "savefulladscnt"), 0);
    EXPECT_EQ(findNode(play.dumpTree(), "MarketPopup"), nullptr) << "the purchase closes the market";
    EXPECT_TRUE(logHas(play.dumpLog(), effect("sound/buy.mp3")));
    play.run("frames 1\n");
    scenes = play.dumpTree();
    const json* hand = forgeSprite(scenes, "intro/engtutorialclick2.png");
    if (hand == nullptr) hand = forgeSprite(scenes, "intro/engtutorialclick1.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->at("visible"), false) << "the pointing hand goes with step 4";
    EXPECT_EQ(forgeGold(scenes), "100") << "the forge shows the gold the purchase left";
    play.run("frames 400\n");
    ASSERT_EQ(storeValue(play.dumpStore(), "tutorialcnt"), 100);

    // The first level-10 weapon: its popup, the bonus it starts, then the hint over the market.
    play.run("set weapondata[10] 9\nset weapondata[11] 9\nrestart\nframes 10\n");
    simtest::mergeTwo(play, 9);
    ASSERT_TRUE(isOnTop(play.dumpTree(), "NewWeaponPopup"));
    play.run("frames 209\ntap 320 500\nframes 340\n");
    scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 1u);
    const json* hint = forgeSprite(scenes, "ingame/englv10warning.png");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->at("visible"), true);
    EXPECT_EQ(hint->at("z"), 1200);

    // The market takes the hint away and sells the hammer now.
    play.run("set savemygold 150000\n" + kMarketButton);
    scenes = play.dumpTree();
    EXPECT_EQ(forgeSprite(scenes, "ingame/englv10warning.png")->at("visible"), false);
    const json* lock = marketSprite(scenes, "popup/eng10level.png", 37, 489);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->at("visible"), false) << "row 4 is unlocked";
    play.dumpLog();
    play.run(tapRow(4));
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "markethammer"), 2);
    EXPECT_EQ(storeValue(store, "savemygold"), 50000);
    EXPECT_EQ(storeValue(store, "hammernew"), 1);
    play.run("frames 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "hammernew"), 0) << "the forge took the new hammer";

    // The gold advertisement: the market calls the host, pushes the blank scene and closes.
    play.run(tapRow(6));
    json log = play.dumpLog();
    EXPECT_TRUE(logHas(log, json{{"host", "adsFunction2"}})) << log;
    EXPECT_TRUE(logHas(log, json{{"audio", "pauseMusic"}})) << log;
    scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_TRUE(isOnTop(scenes, "AdsTempScene"));
    EXPECT_EQ(findNode(scenes, "MarketPopup"), nullptr);
    play.run("frames 300\n");
    EXPECT_TRUE(isOnTop(play.dumpTree(), "AdsTempScene")) << "the scene waits for the host";

    // Watched to its end, then closed: the scene leaves, the forge opens the gold popup.
    play.run("host 1\nhost 2\nframes 1\n");
    scenes = play.dumpTree();
    ASSERT_EQ(scenes.size(), 1u);
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "backbuttoncnt"), 25);
    EXPECT_EQ(storeValue(store, "avgolddelay"), 300);
    EXPECT_TRUE(logHas(play.dumpLog(), json{{"audio", "resumeMusic"}}));
    play.run("frames 1\n");
    scenes = play.dumpTree();
    const json* gold = findNode(scenes, "AvGoldPopup");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->at("z"), 1001);
    EXPECT_EQ(storeValue(play.dumpStore(), "avgoldonoff"), 2);
    play.run("key 6\n");
    EXPECT_NE(findNode(play.dumpTree(), "AvGoldPopup"), nullptr) << "the back key is dead after the advertisement";
    play.run(kTakeGold);
    store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "savemygold"), 50000 + 6500 * 15) << "fifteen times a level-10 weapon's gold";
    EXPECT_EQ(storeValue(store, "avgoldonoff"), 0);
    EXPECT_EQ(storeValue(store, "savefulladscnt"), 1);
    EXPECT_EQ(findNode(play.dumpTree(), "AvGoldPopup"), nullptr);

    // The cool-down counts down under the forge and shows in the market from its first refresh.
    play.run("frames 600\n" + kMarketButton);
    EXPECT_EQ(marketSprite(play.dumpTree(), "popup/engwaitbutton.png", 493, 307)->at("visible"), false);
    play.run("frames 30\n");
    EXPECT_EQ(marketSprite(play.dumpTree(), "popup/engwaitbutton.png", 493, 307)->at("visible"), true);
    const int cooldown = storeValue(play.dumpStore(), "avgolddelay");
    EXPECT_GE(cooldown, 288);
    EXPECT_LE(cooldown, 290);
    const std::string ones = "number/market" + std::to_string(cooldown % 10) + ".png";
    EXPECT_NE(marketSprite(play.dumpTree(), ones, 541, 278), nullptr) << cooldown << " seconds left";

    // Closings: the gold popup was the first; this market is the second; 18 more, the last one
    // by the back key. The twentieth asks the host for a full-screen advertisement, once.
    play.dumpLog();
    play.run(kCloseMarket);
    for (int closing = 3; closing <= 19; ++closing) play.run(kMarketButton + kCloseMarket);
    play.run("frames 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), 19);
    EXPECT_FALSE(logHas(play.dumpLog(), json{{"host", "fullads2"}}));
    play.run(kMarketButton + "key 6\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), 20);
    play.run("frames 1\n");
    EXPECT_EQ(storeValue(play.dumpStore(), "savefulladscnt"), 0);
    EXPECT_EQ(countIn(play.dumpLog(), json{{"host", "fullads2"}}), 1);

    simtest::replayThroughTheProgram(play, "market_game");
}

TEST(MarketGame, WithoutAdvertisementsTheMarketWarnsAndStays) {
    Play play({"--start", "forge", "--time", "1000000", "--ads", "none"});
    play.run("frames 5\nset tutorialcnt 100\nset weapondata[0] 7\nrestart\nframes 5\n" + kMarketButton);
    play.dumpLog();
    play.run(tapRow(5) + "frames 1\n");
    const json log = play.dumpLog();
    EXPECT_TRUE(logHas(log, json{{"host", "adsFunction"}})) << log;
    EXPECT_EQ(countIn(log, effect("sound/buyerror.mp3")), 1) << log;
    const json scenes = play.dumpTree();
    EXPECT_EQ(scenes.size(), 1u);
    const json* warning = findNode(scenes, "MarketPopup");
    ASSERT_NE(warning, nullptr) << "the market stays open";
    const json* image = marketSprite(scenes, "popup/engadswarning.png", 320, 363);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->at("visible"), true);
    const json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "nowadsvalue"), 99);
    EXPECT_EQ(storeValue(store, "whatads"), 0);
    EXPECT_EQ(storeValue(store, "bonusdelay"), 0);
}

// The bonus tutorial's end and a watched bonus advertisement in the same frame: two
// announcements, and each pays its own seconds.
TEST(MarketGame, TwoBonusAnnouncementsInOneFramePayBoth) {
    Play play({"--start", "forge", "--time", "1000000"});
    play.run("frames 5\nset tutorialcnt 100\nrestart\nframes 5\nset marketbonuscnt 1\nset bonustutorial 3\nframes 1\n");
    const json scenes = play.dumpTree();
    const json* forge = findNode(scenes, "GameScene");
    ASSERT_NE(forge, nullptr);
    int announcements = 0;
    for (const json& child : forge->at("children")) announcements += child["type"] == "BonusEventPopup" ? 1 : 0;
    EXPECT_EQ(announcements, 2);
    for (int frame = 0; frame < 400 && storeValue(play.dumpStore(), "bonustimecnt") == 1; ++frame) play.run("frames 1\n");
    const json store = play.dumpStore();
    EXPECT_EQ(storeValue(store, "bonustime"), 350);
    EXPECT_EQ(storeValue(store, "bonuswhat"), 0);
}

TEST(MarketGame, GoldPopupComesBackAfterARestart) {
    Play play({"--start", "forge", "--time", "1000000"});
    play.run("frames 5\nset tutorialcnt 100\nset weapondata[3] 12\nset avgoldonoff 2\nrestart\nframes 1\n");
    const json scenes = play.dumpTree();
    const json* gold = findNode(scenes, "AvGoldPopup");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->at("z"), 1001);
    EXPECT_TRUE(logHas(play.dumpLog(), effect("sound/gift.mp3")));
    play.run("set savemygold 0\n" + kTakeGold);
    EXPECT_EQ(storeValue(play.dumpStore(), "savemygold"), 12000 * 15);
}

}  // namespace
