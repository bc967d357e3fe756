// Asking to leave, played through the runner: the back key on the title and the forge opens the
// exit question, one release acts only once, the question's exit button ends the game.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"
#include "ui/MakerPage.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::runInProcess;
using simtest::storeValue;

// The two screens that ask before leaving, each reached from a fresh start.
struct Opener {
    const char* name;
    std::vector<std::string> options;
    std::string toScreen;  // from the launch to a frame of the screen on which the key is free
};

const Opener kTitle{"title", {"--time", "1000000", "-"}, "frames 101\n"};
const Opener kForge{"forge", {"--start", "forge", "--time", "1000000", "-"}, "frames 20\n"};

std::vector<json> run(const Opener& opener, const std::string& script) {
    const simtest::Result result = runInProcess(opener.options, opener.toScreen + "dump log\n" + script);
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<json> dumps = result.dumps();
    if (!dumps.empty()) dumps.erase(dumps.begin());  // what happened before the script
    return dumps;
}

const json* question(const json& treeDump) { return findNode(treeDump["scenes"], "BackButtonPopup"); }

int effectCount(const json& logDump, const std::string& file) {
    int count = 0;
    for (const json& event : logDump["log"]) {
        count += event.value("audio", "") == "playEffect" && event.value("file", "") == file ? 1 : 0;
    }
    return count;
}

void PrintTo(const Opener& opener, std::ostream* os) { *os << opener.name; }

class BackKey : public testing::TestWithParam<Opener> {};

TEST_P(BackKey, OpensTheQuestionOverTheScreen) {
    const std::vector<json> dumps = run(GetParam(), "key 6\ndump tree\ndump log\ndump store\n");
    ASSERT_EQ(dumps.size(), 3u);
    const json* const popup = question(dumps[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->at("z"), 1999);
    EXPECT_EQ(popup->at("pos"), json::parse("[0, 0]"));
    EXPECT_EQ(popup->at("anchor"), json::parse("[0, 0]"));
    EXPECT_EQ(dumps[1]["log"], json::parse(R"([{"audio": "playEffect", "file": "sound/click.mp3"}])"));
    EXPECT_EQ(storeValue(dumps[2]["store"], "backbuttoncnt"), 3);
}

// A second release of the back key closes the question once the lock has run out; within the
// three frames of the lock it does nothing, and no release opens and closes at once.
TEST_P(BackKey, ASecondReleaseClosesTheQuestionOnlyAfterTheLock) {
    struct Case {
        const char* name;
        int framesBetween;
        bool openAfter;
    };
    for (const Case c : {Case{"at once", 0, true}, Case{"two frames later", 2, true}, Case{"three frames later", 3, false},
                         Case{"a second later", 60, false}}) {
        SCOPED_TRACE(c.name);
        const std::vector<json> dumps =
            run(GetParam(), "key 6\nframes " + std::to_string(c.framesBetween) + "\ndump log\nkey 6\ndump tree\ndump log\n");
        ASSERT_EQ(dumps.size(), 3u);
        EXPECT_EQ(question(dumps[1]) != nullptr, c.openAfter);
        EXPECT_EQ(effectCount(dumps[2], "sound/xbutton.mp3"), c.openAfter ? 0 : 1);
        EXPECT_EQ(effectCount(dumps[2], "sound/click.mp3"), 0);
    }
}

TEST_P(BackKey, OtherKeysAndALockedKeyOpenNothing) {
    const std::vector<json> dumps = run(GetParam(), "key 4\nkey 82\ndump tree\nset backbuttoncnt 2\nkey 6\ndump tree\n");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(question(dumps[0]), nullptr);
    EXPECT_EQ(question(dumps[1]), nullptr);
}

// A store may hold a lock the game never sets: below zero it would never count down, and a huge
// one would keep the key dead for a year of frames. The next start reads it back to no lock; a
// lock the game sets itself (25 frames at most) is kept.
TEST_P(BackKey, ADamagedLockFromTheStoreIsLiftedWhenTheGameStarts) {
    struct Case {
        const char* stored;
        bool opens;
    };
    for (const Case c : {Case{"-1", true}, Case{"-2147483648", true}, Case{"26", true}, Case{"2147483647", true},
                         Case{"25", false}}) {
        SCOPED_TRACE(c.stored);
        const std::vector<json> dumps =
            run(GetParam(), std::string("set backbuttoncnt ") + c.stored + "\nrestart\n" + GetParam().toScreen +
                                "key 6\ndump tree\ndump store\n");
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(question(dumps[0]) != nullptr, c.opens);
        EXPECT_GE(storeValue(dumps[1]["store"], "backbuttoncnt"), 0);
        EXPECT_LE(storeValue(dumps[1]["store"], "backbuttoncnt"), 25);
    }
}

TEST_P(BackKey, TheExitButtonEndsTheGame) {
    // A press slid off the exit button does nothing; a release on it ends the game at once.
    std::vector<json> dumps =
        run(GetParam(), "key 6\nframes 5\ndump log\ndown 320 491\nmove 320 700\nup 320 700\ndump tree\ndump log\n"
                        "down 320 491\nup 320 491\ndump log\ndump tree\nframes 30\ntap 320 60\nkey 6\ndump tree\ndump log\n");
    ASSERT_EQ(dumps.size(), 7u);
    dumps.erase(dumps.begin());  // the opening of the question
    EXPECT_NE(question(dumps[0]), nullptr);
    EXPECT_EQ(dumps[1]["log"], json::parse(R"([{"audio": "playEffect", "file": "sound/click.mp3"}])")) << "the press";
    EXPECT_EQ(dumps[2]["log"], json::parse(R"([{"audio": "playEffect", "file": "sound/click.mp3"}, {"director": "end"}])"));
    EXPECT_EQ(dumps[3]["scenes"], json::array());
    EXPECT_EQ(dumps[4]["frame"], dumps[3]["frame"]) << "no frame runs after the end";
    EXPECT_EQ(dumps[5]["log"], json::array());
}

TEST_P(BackKey, TheGameListOpensTheMakersPageAndTheGameGoesOn) {
    std::vector<json> dumps =
        run(GetParam(), "key 6\nframes 5\ndump log\ntap 195 181\ndump tree\ndump log\nframes 5\ndump tree\n");
    ASSERT_EQ(dumps.size(), 4u);
    dumps.erase(dumps.begin());  // the opening of the question
    EXPECT_EQ(question(dumps[0]), nullptr);
    EXPECT_EQ(dumps[1]["log"], (json::array({{{"audio", "playEffect"}, {"file", "sound/startbutton.mp3"}},
                                              {{"openURL", makerpage::kAddress}}})));
    EXPECT_EQ(dumps[2]["frame"].get<int>(), dumps[0]["frame"].get<int>() + 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey, testing::Values(kTitle, kForge), [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// The title under the question

TEST(TitleUnderTheQuestion, KeepsPlayingButGetsNoTouch) {
    const simtest::Result result = runInProcess(
        {"--time", "1000000", "-"}, "frames 101\nkey 6\nframes 9\ndump tree\nframes 200\ndump log\ntap 320 250\nframes 40\ndump tree\ndump log\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<json> dumps = result.dumps();
    const json* const title = findNode(dumps.at(0)["scenes"], "IntroScene");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at("children")[1]["pos"], json::parse("[120, 500]")) << "the weapons slide on";
    EXPECT_NE(findNode(dumps.at(2)["scenes"], "IntroScene"), nullptr) << "the start button was under the question";
    EXPECT_EQ(effectCount(dumps.at(3), "sound/startbutton.mp3"), 0);
}

}  // namespace
