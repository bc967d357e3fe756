// The runner's contract: what each command does to the game, the dumps' shape, the store across
// restarts and runs, the clock, and the real program's exit statuses and output.

#include <cmath>
#include <ctime>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"
#include "ads/HostActivity.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "runner/RunMain.h"
#include "runner/Session.h"
#include "runner/SimPlatform.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::Result;
using simtest::runInProcess;
using simtest::runProgram;
using simtest::storeValue;

// A fixed start time makes a game repeatable, and "-" reads the script from standard input. Tests
// below rely on a run with these options being a first start, in which the forge writes its
// initial values.
const std::vector<std::string> kForge{"--start", "forge", "--time", "1000000", "-"};

// Every node of a tree dump has exactly the contract's fields, with the contract's types.
void expectNodeShape(const json& node, const std::string& where) {
    const std::set<std::string> fields{"type", "image", "crop", "pos", "anchor", "scale", "rotation",
                                       "flipX", "opacity", "visible", "z", "children"};
    std::set<std::string> seen;
    for (const auto& item : node.items()) seen.insert(item.key());
    // Comparing whole sets catches a missing field as well as an extra one. It has to be an
    // ASSERT: the checks below use operator[] on a const object, which is undefined for a key that
    // is not there.
    ASSERT_EQ(seen, fields) << where;
    EXPECT_TRUE(node["type"].is_string()) << where;
    EXPECT_TRUE(node["image"].is_null() || node["image"].is_string()) << where;
    if (!node["crop"].is_null()) {
        ASSERT_TRUE(node["crop"].is_array() && node["crop"].size() == 4) << where;
        for (const json& v : node["crop"]) EXPECT_TRUE(v.is_number()) << where;
    }
    for (const char* pair : {"pos", "anchor"}) {
        ASSERT_TRUE(node[pair].is_array() && node[pair].size() == 2) << where << " " << pair;
        EXPECT_TRUE(node[pair][0].is_number() && node[pair][1].is_number()) << where;
    }
    EXPECT_TRUE(node["scale"].is_number()) << where;
    EXPECT_TRUE(node["rotation"].is_number()) << where;
    EXPECT_TRUE(node["flipX"].is_boolean()) << where;
    ASSERT_TRUE(node["opacity"].is_number_integer()) << where;
    EXPECT_GE(node["opacity"].get<int>(), 0) << where;
    EXPECT_LE(node["opacity"].get<int>(), 255) << where;
    EXPECT_TRUE(node["visible"].is_boolean()) << where;
    EXPECT_TRUE(node["z"].is_number_integer()) << where;
    ASSERT_TRUE(node["children"].is_array()) << where;
    // The recursion builds a path as it goes down, such as Scene/GameScene[0]/Sprite[3], so a
    // failure tells which node is wrong. An ASSERT that fails in a child ends only that child's
    // call, and its siblings are still checked.
    for (std::size_t i = 0; i < node["children"].size(); ++i) {
        expectNodeShape(node["children"][i], where + "/" + node["children"][i].value("type", "?") +
                                                 "[" + std::to_string(i) + "]");
    }
}

void expectEventShape(const json& event) {
    static const std::set<std::string> audioOps{"preloadMusic", "playMusic", "stopMusic", "pauseMusic",
                                                "resumeMusic", "preloadEffect", "playEffect",
                                                "pauseAllEffects", "resumeAllEffects"};
    static const std::set<std::string> withFile{"preloadMusic", "playMusic", "preloadEffect", "playEffect"};
    ASSERT_TRUE(event.is_object()) << event;
    if (event.contains("audio")) {
        const std::string op = event["audio"].get<std::string>();
        EXPECT_TRUE(audioOps.count(op)) << event;
        // The file field must be there for the four operations in withFile and absent for the
        // others. EXPECT goes on after a failure, so the next line looks for the field again
        // before reading it.
        EXPECT_EQ(event.contains("file"), withFile.count(op) == 1) << event;
        if (event.contains("file")) {
            EXPECT_TRUE(event["file"].is_string()) << event;
        }
        EXPECT_EQ(event.contains("loop"), op == "playMusic") << event;
        if (op == "playMusic") {
            EXPECT_TRUE(event["loop"].is_boolean()) << event;
        }
        return;
    }
    // Events other than audio are a single pair whose key is the kind and whose value is the text,
    // for example {"host": "fullads1"}. The size has to be settled first, because begin() is read
    // next and an empty object has no element there.
    ASSERT_EQ(event.size(), 1u) << event;
    const std::string kind = event.begin().key();
    EXPECT_TRUE(kind == "host" || kind == "openURL" || kind == "director" || kind == "log") << event;
    EXPECT_TRUE(event.begin().value().is_string()) << event;
}

TEST(Dumps, HaveTheContractsShapeAndOnlyDumpsReachStandardOutput) {
    const Result result = runInProcess(kForge,
                                       "set backgroundsoundonoff 1\nframes 30\n"
                                       "dump store\ndump tree\ndump log\ndump log\n");
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const std::vector<json> dumps = result.dumps();
    ASSERT_EQ(dumps.size(), 4u) << "one line per dump and nothing else:\n" << result.out;

    const json& store = dumps[0];
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.at("frame"), 30);
    for (const auto& item : store.at("store").items()) EXPECT_TRUE(item.value().is_number_integer()) << item.key();
    EXPECT_EQ(storeValue(store["store"], "tutorialcnt"), 1) << "the forge wrote its first-start values";
    EXPECT_EQ(storeValue(store["store"], "weapondata[29]"), 0);
    EXPECT_TRUE(store["store"].contains("weapondata[29]")) << "every key ever written, zeros included";

    const json& tree = dumps[1];
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree.at("frame"), 30);
    ASSERT_EQ(tree.at("scenes").size(), 1u);
    expectNodeShape(tree["scenes"][0], "Scene");
    EXPECT_EQ(tree["scenes"][0]["type"], "Scene");
    const json* const forge = findNode(tree["scenes"], "GameScene");
    ASSERT_NE(forge, nullptr);
    // The background as the forge sets it up: the English picture, lower-left anchor at the origin.
    const json& background = forge->at("children").at(0);
    EXPECT_EQ(background["type"], "Sprite");
    EXPECT_EQ(background["image"], "ingame/engbackground.png");
    EXPECT_EQ(background["pos"], json::parse("[0, 0]"));
    EXPECT_EQ(background["anchor"], json::parse("[0, 0]"));
    // Whole numbers print as integers, the centre anchor as 0.5.
    EXPECT_NE(result.out.find("\"scale\": 1,"), std::string::npos);
    EXPECT_NE(result.out.find("\"anchor\": [0.5, 0.5]"), std::string::npos);

    const json& log = dumps[2];
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.at("frame"), 30);
    for (const json& event : log.at("log")) expectEventShape(event);
    const json& events = log["log"];
    const auto has = [&](const json& wanted) {
        return std::find(events.begin(), events.end(), wanted) != events.end();
    };
    EXPECT_TRUE(has(json{{"log", "screen sisisisize 1.777778"}})) << events;
    EXPECT_TRUE(has(json{{"host", "fullads1"}})) << events;
    EXPECT_TRUE(has(json::parse(R"({"audio": "playMusic", "file": "sound/gamebackground.mp3", "loop": true})")))
        << events;
    EXPECT_EQ(dumps[3].at("log"), json::array()) << "a log dump shows only what came since the last one";
}

TEST(Dumps, StoreKeysAreEscaped) {
    // Once the C++ escapes are undone, the key is we"ird\key. The script takes both characters as
    // plain text, and the dump has to escape them or the line could not be parsed back.
    const Result result = runInProcess(kForge, "set we\"ird\\key 5\nset plain -2147483648\ndump store\n");
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const json store = result.dumps().at(0).at("store");
    EXPECT_EQ(storeValue(store, "we\"ird\\key"), 5);
    EXPECT_EQ(storeValue(store, "plain"), -2147483648LL);
}

TEST(Restart, KeepsTheFrameCountAndTheStoreAndBuildsTheGameAnew) {
    // Both values are set after the forge has run 50 frames and before the restart. 3 differs from
    // 5, which the End test reads as the untouched savemyhp, so a second first start would be
    // noticed. The frame count goes on: 50 + 4 = 54.
    const Result result = runInProcess(kForge,
                                       "frames 50\nset marker 7\nset savemyhp 3\nrestart\nframes 4\n"
                                       "dump store\ndump tree\ndump log\n");
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const std::vector<json> dumps = result.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["frame"], 54);
    EXPECT_EQ(storeValue(dumps[0]["store"], "marker"), 7);
    EXPECT_EQ(storeValue(dumps[0]["store"], "savemyhp"), 3) << "first-start values are not written again";
    EXPECT_EQ(dumps[1]["frame"], 54);
    ASSERT_EQ(dumps[1]["scenes"].size(), 1u) << "the old game's scenes are gone";
    // A new forge: its black cover is still fading in, 4 frames after its start.
    const json* const forge = findNode(dumps[1]["scenes"], "GameScene");
    ASSERT_NE(forge, nullptr);
    // The flag is needed because the loop checks nothing when no child has that picture, and the
    // test would then pass without having seen the cover.
    bool coverFound = false;
    for (const json& child : forge->at("children")) {
        if (child["image"] == "ingame/blackbackground.png") {
            coverFound = true;
            // The cover starts at 255 and loses 30 a frame, so 4 frames leave 135. A cover kept
            // from the old game would have faded for 50 frames more and be long past that value.
            EXPECT_EQ(child["opacity"], 255 - 4 * 30);
        }
    }
    EXPECT_TRUE(coverFound);
    int launches = 0;
    // The log was not dumped before the restart, so this one dump must hold the events of both
    // games; a restart does not clear the log.
    for (const json& event : dumps[2]["log"]) launches += event == json{{"host", "fullads1"}} ? 1 : 0;
    EXPECT_EQ(launches, 2) << "each forge asks the host to prepare an advertisement";
}

TEST(StoreFile, IsCreatedThenReopenedByTheNextRun) {
    const simtest::ScratchDir scratch;
    const std::string path = scratch.path("save.db").string();
    std::vector<std::string> args{"--store", path, "--start", "forge", "--time", "1000000", "-"};
    const Result first = runInProcess(args, "frames 10\nset savemyhp 2\nset marker 42\n");
    ASSERT_EQ(first.status, runner::kExitDone) << first.err;
    ASSERT_TRUE(std::filesystem::exists(path));

    // The dump comes before the second run's first frame, so it shows what the first run left in
    // the file. savemyhp must still be 2; a first start would have written 5.
    const Result second = runInProcess(args, "dump store\nframes 1\n");
    ASSERT_EQ(second.status, runner::kExitDone) << second.err;
    const json store = second.dumps().at(0).at("store");
    EXPECT_EQ(storeValue(store, "marker"), 42) << "the last write, after the last frame, was kept";
    EXPECT_EQ(storeValue(store, "savemyhp"), 2) << "the second run is not a first start";
    EXPECT_EQ(storeValue(store, "tutorialcnt"), 1);
}

TEST(StoreFile, ThatCannotBeCreatedFailsTheRun) {
    const simtest::ScratchDir scratch;
    // The folders above the file do not exist, and the runner does not create them. The command
    // line itself is well formed, so the status is the general failure and not the one for bad
    // input.
    const Result result = runInProcess({"--store", scratch.path("no/such/folder/save.db").string(), "-"},
                                       "dump store\n");
    EXPECT_EQ(result.status, runner::kExitFailure);
    EXPECT_NE(result.err.find("cannot open the store file"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

// The stand-in host answers the rewarded-advertisement requests as --ads says: with none, event 3
// arrives during the call, so the market sees "nowadsvalue" 99 as soon as the call returns.
struct AdsCase {
    runner::Options::AdsMode mode;
    void (*request)();
    const char* method;
    int nowadsvalue;
};

void PrintTo(const AdsCase& c, std::ostream* os) {
    *os << (c.mode == runner::Options::AdsMode::None ? "--ads none, " : "--ads ready, ") << c.method;
}

class AdsMode : public testing::TestWithParam<AdsCase> {};

TEST_P(AdsMode, DecidesWhetherEventThreeArrivesDuringTheCall) {
    // The session is built by hand instead of through runInProcess, because the request has to be
    // made from C++ between two scripts, while the game is alive.
    runner::Options options = runner::parseOptions(kForge);
    options.ads = GetParam().mode;
    std::ostringstream dumps;
    runner::Session session(options, dumps);
    // Two frames let the game start, and the log dump empties the log so that the final one holds
    // only what the request caused.
    session.run(runner::parseScript("frames 2\ndump log\n"));
    GetParam().request();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("nowadsvalue"), GetParam().nowadsvalue);
    dumps.str({});
    session.run(runner::parseScript("dump log\n"));
    // The request must leave exactly one event in either mode: with --ads none the arrival of
    // event 3 shows in the store but adds no log entry.
    EXPECT_EQ(json::parse(dumps.str())["log"], json::parse(std::string("[{\"host\": \"") + GetParam().method + "\"}]"));
}

INSTANTIATE_TEST_SUITE_P(Table, AdsMode,
                         testing::Values(AdsCase{runner::Options::AdsMode::None, &HostActivity::adsFunction, "adsFunction", 99},
                                         AdsCase{runner::Options::AdsMode::None, &HostActivity::adsFunction2, "adsFunction2", 99},
                                         AdsCase{runner::Options::AdsMode::Ready, &HostActivity::adsFunction, "adsFunction", 0},
                                         AdsCase{runner::Options::AdsMode::Ready, &HostActivity::adsFunction2, "adsFunction2", 0}));

TEST(Background, StopsTheGamesCountersButNotTheFrameCount) {
    // The game goes to the background before its first frame. The 30 frames that follow are
    // counted but leave the cover at 255; the 3 after foreground take it to 255 - 90 = 165.
    const Result result = runInProcess(kForge,
                                       "background\nframes 30\ndump tree\nforeground\nframes 3\ndump tree\ndump log\n");
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const std::vector<json> dumps = result.dumps();
    const auto coverOpacity = [](const json& tree) {
        for (const json& child : findNode(tree["scenes"], "GameScene")->at("children")) {
            if (child["image"] == "ingame/blackbackground.png") return child["opacity"].get<int>();
        }
        // No check expects -1, so a missing cover fails the test instead of passing unseen.
        return -1;
    };
    EXPECT_EQ(dumps.at(0)["frame"], 30);
    EXPECT_EQ(coverOpacity(dumps.at(0)), 255) << "no forge tick ran in the background";
    EXPECT_EQ(coverOpacity(dumps.at(1)), 255 - 3 * 30);
    json director = json::array();
    for (const json& event : dumps.at(2)["log"]) {
        if (event.contains("director")) director.push_back(event);
    }
    EXPECT_EQ(director, json::parse(R"([{"director": "stopAnimation"}, {"director": "startAnimation"}])"));
}

TEST(End, LaterFramesRunNothingAndDumpsStillWork) {
    std::ostringstream dumps;
    runner::Session session(runner::parseOptions(kForge), dumps);
    session.run(runner::parseScript("frames 10\ndump log\n"));
    engine::Director::getInstance()->end();  // as the exit question's "yes" does
    dumps.str({});
    // The tap lies inside the make button and would lower savemyhp from 5 to 4 in a living game.
    // Together with the key and the 20 frames it must change nothing, yet the commands are
    // accepted and the three dumps print.
    session.run(runner::parseScript("frames 20\ntap 320 60\nkey 6\ndump tree\ndump log\ndump store\n"));
    std::istringstream lines(dumps.str());
    std::string line;
    std::vector<json> parsed;
    while (std::getline(lines, line)) parsed.push_back(json::parse(line));
    ASSERT_EQ(parsed.size(), 3u);
    // Frames asked for after the end are not counted, unlike those run in the background, so the
    // count stays at 10.
    EXPECT_EQ(parsed[0]["frame"], 10);
    EXPECT_EQ(parsed[0]["scenes"], json::array());
    EXPECT_EQ(parsed[1]["log"], json::parse(R"([{"director": "end"}])"));
    EXPECT_EQ(storeValue(parsed[2]["store"], "savemyhp"), 5) << "the tap reached no game";
}

// A tap arrives as window pixels and the engine turns it back into design units: the make button
// (design 170..470 x 9..111) must work whatever the window's size and shape.
class WindowSize : public testing::TestWithParam<const char*> {};

TEST_P(WindowSize, TapsLandWhereTheScriptSays) {
    // The second and third taps are one unit inside opposite corners of the button, (171, 10)
    // against (170, 9) and (469, 110) against (470, 111), so even a small scaling or offset error
    // would miss. y grows upward, which puts 150 above the button. An untouched game has savemyhp
    // 5 and each hit takes one, which leaves 2.
    const Result result = runInProcess({"--window", GetParam(), "--start", "forge", "--time", "1000000", "-"},
                                       "frames 10\ntap 320 60\ntap 171 10\ntap 469 110\ntap 320 150\ndump store\n");
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const json store = result.dumps().at(0)["store"];
    EXPECT_EQ(storeValue(store, "savemyhp"), 2) << "three taps inside the button, one above it";
    EXPECT_EQ(storeValue(store, "weapondata[2]"), 10000);
    EXPECT_EQ(storeValue(store, "weapondata[3]"), 0);
}

// 450x800 has the same 9:16 shape as 720x1280 at a smaller scale, 1080x1620 is 2:3, 1280x720 lies
// on its side, and 641x1137 gives scale factors that are not round numbers.
INSTANTIATE_TEST_SUITE_P(Table, WindowSize, testing::Values("720x1280", "1080x1620", "450x800", "1280x720", "641x1137"));

struct LanguageCase {
    const char* lang;
    const char* background;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "--lang " << c.lang; }

class Language : public testing::TestWithParam<LanguageCase> {};

TEST_P(Language, ChoosesThePictures) {
    // No frames run before the dump, so the picture must already be chosen when the forge is
    // built.
    const Result result = runInProcess({"--lang", GetParam().lang, "--start", "forge", "-"}, "dump tree\n");
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const json tree = result.dumps().at(0);
    const json* const forge = findNode(tree["scenes"], "GameScene");
    ASSERT_NE(forge, nullptr);
    EXPECT_EQ(forge->at("children").at(0)["image"], GetParam().background);
}

// A language may be a number or a short code: 8 and ko, 9 and ja, 1 and en give the same picture.
// -3 is accepted as a number but has no pictures of its own, so it falls back to the English ones.
INSTANTIATE_TEST_SUITE_P(Table, Language,
                         testing::Values(LanguageCase{"8", "ingame/background.png"},
                                         LanguageCase{"9", "ingame/japbackground.png"},
                                         LanguageCase{"1", "ingame/engbackground.png"},
                                         LanguageCase{"-3", "ingame/engbackground.png"},
                                         LanguageCase{"ko", "ingame/background.png"},
                                         LanguageCase{"ja", "ingame/japbackground.png"},
                                         LanguageCase{"en", "ingame/engbackground.png"}));

TEST(Clock, FixedClockAdvancesWithTheFramesRun) {
    engine::CallRecorder recorder;
    runner::SimPlatform fixed(1, {720, 1280}, 1000000, &recorder);
    EXPECT_EQ(fixed.nowSeconds(), 1000000.0);
    fixed.setFramesRun(90);
    // 90 frames at 60 a second are 1.5 seconds. That sum is exact in a double, so EXPECT_EQ needs
    // no tolerance.
    EXPECT_EQ(fixed.nowSeconds(), 1000001.5);
    runner::SimPlatform real(1, {720, 1280}, std::nullopt, &recorder);
    EXPECT_NEAR(real.nowSeconds(), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST(Clock, SameScriptAndOptionsGiveTheSameGameAcrossRestarts) {
    // Hammers land on random places: the placements must repeat exactly.
    const std::string script = "frames 10\ntap 320 60\nframes 300\nrestart\nframes 5\ntap 320 60\ntap 320 60\n"
                               "frames 300\ndump tree\ndump store\n";
    const Result first = runInProcess(kForge, script);
    const Result second = runInProcess(kForge, script);
    // The status check matters for the comparison below it: two runs that both failed could have
    // equal, empty output. Each run also restarts halfway, so the second game's placements are
    // compared as well.
    ASSERT_EQ(first.status, runner::kExitDone) << first.err;
    EXPECT_EQ(first.out, second.out);
    // This backs up the comparison above: if the script never reached the random placements, equal
    // output would prove nothing.
    const Result otherTime = runInProcess({"--start", "forge", "--time", "2000000", "-"}, script);
    EXPECT_NE(first.out, otherTime.out) << "another start time seeds another game";
}

TEST(Clock, StartsPast2038SeedGamesOfTheirOwn) {
    // A 32-bit phone's clock must not stop in 2038: every later start would place the same board.
    const std::string script = "frames 10\ntap 320 60\ntap 320 60\ntap 320 60\nframes 300\ndump tree\n";
    const auto game = [&](const char* time) { return runInProcess({"--start", "forge", "--time", time, "-"}, script); };
    // 2147483647 is the last second a signed 32-bit clock can hold, and the next start is just one
    // second later. A clock that stuck at that limit would give the same game for all three
    // starts.
    const Result before = game("2147483647");
    const Result after = game("2147483648");
    const Result later = game("2300000000");
    ASSERT_EQ(after.status, runner::kExitDone) << after.err;
    EXPECT_NE(before.out, after.out);
    EXPECT_NE(after.out, later.out);
    EXPECT_NE(before.out, later.out);
}

// --- the program itself ---

TEST(Program, RunsAScriptFromStandardInputAndPrintsOnlyDumps) {
    const std::string script = "frames 20\ntap 320 60\nframes 300\ndump store\ndump tree\ndump log\n";
    const Result program = runProgram(kForge, script);
    ASSERT_EQ(program.status, runner::kExitDone) << program.err;
    EXPECT_EQ(program.dumps().size(), 3u) << program.out;
    // The two outputs are compared byte for byte, random hammer places included, which works only
    // because kForge fixes the start time.
    EXPECT_EQ(program.out, runInProcess(kForge, script).out) << "the program and the library run alike";
}

TEST(Program, ReadsAScriptFile) {
    const simtest::ScratchDir scratch;
    scratch.write("game.sim", "# two frames\nframes 2\ndump store\n");
    const Result program = runProgram({"--start", "forge", scratch.path("game.sim").string()});
    ASSERT_EQ(program.status, runner::kExitDone) << program.err;
    EXPECT_EQ(program.dumps().at(0)["frame"], 2);
}

TEST(Program, ExitStatusesAndMessages) {
    const Result badLine = runProgram({"-"}, "frames 1\n\nframes -3\n");
    EXPECT_EQ(badLine.status, 2);
    EXPECT_EQ(badLine.err.rfind("line 3: bad frame count '-3'", 0), 0u) << badLine.err;
    EXPECT_EQ(badLine.out, "");

    const Result badOption = runProgram({"--window", "wide", "-"}, "dump store\n");
    EXPECT_EQ(badOption.status, 2);
    EXPECT_NE(badOption.err.find("bad --window"), std::string::npos) << badOption.err;
    EXPECT_EQ(badOption.out, "");

    // The options are well formed and only the file is absent, which makes this status 1 and not
    // 2.
    const Result missing = runProgram({"/nonexistent/ironvale/game.sim"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open the script"), std::string::npos) << missing.err;

    const Result help = runProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: ironvale-sim"), std::string::npos);
}

}  // namespace
