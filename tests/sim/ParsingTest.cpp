// The runner's command line, script lines and JSON output, checked without running a game.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"
#include "runner/JsonWriter.h"
#include "runner/Options.h"
#include "runner/RunMain.h"
#include "runner/Script.h"

namespace {

using simtest::runInProcess;

TEST(Options, EveryOptionIsRead) {
    const runner::Options options = runner::parseOptions({"--store=/tmp/save.db", "--lang", "9", "--window",
                                                    "1080x1620", "--time", "1000000", "--start", "forge",
                                                    "--ads=none", "game.sim"});
    EXPECT_EQ(options.storePath, "/tmp/save.db");
    EXPECT_EQ(options.language, 9);
    EXPECT_EQ(options.windowWidth, 1080);
    EXPECT_EQ(options.windowHeight, 1620);
    ASSERT_TRUE(options.startTime.has_value());
    EXPECT_EQ(*options.startTime, 1000000);
    EXPECT_EQ(options.start, runner::Options::StartScene::Forge);
    EXPECT_EQ(options.ads, runner::Options::AdsMode::None);
    EXPECT_EQ(options.scriptPath, "game.sim");
}

TEST(Options, DefaultsAreTheContractsDefaults) {
    const runner::Options options = runner::parseOptions({"-"});
    EXPECT_TRUE(options.storePath.empty());
    EXPECT_FALSE(options.language.has_value()) << "the session then reports the runner's language, 1";
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_FALSE(options.startTime.has_value());
    EXPECT_EQ(options.start, runner::Options::StartScene::App);
    EXPECT_EQ(options.ads, runner::Options::AdsMode::Ready);
    EXPECT_EQ(options.scriptPath, "-");
}

struct BadOptions {
    std::vector<std::string> args;
    const char* message;  // part of what stderr must say
};

void PrintTo(const BadOptions& c, std::ostream* os) {
    for (const std::string& arg : c.args) *os << "'" << arg << "' ";
}

class BadOption : public testing::TestWithParam<BadOptions> {};

TEST_P(BadOption, ExitsWithStatusTwoAndSaysWhy) {
    const simtest::Result result = runInProcess(GetParam().args, "dump store\n");
    EXPECT_EQ(result.status, runner::kExitBadInput);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << "nothing runs after a bad option";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOption,
    testing::Values(BadOptions{{"--bogus", "-"}, "unknown option --bogus"},
                    BadOptions{{"-x", "-"}, "unknown option -x"},
                    BadOptions{{"-", "--lang"}, "--lang needs a value"},
                    BadOptions{{"--store", "", "-"}, "--store needs a file path"},
                    BadOptions{{"--lang", "English", "-"}, "bad --lang"},
                    BadOptions{{"--lang", "1.5", "-"}, "bad --lang"},
                    BadOptions{{"--lang", "99999999999", "-"}, "bad --lang"},
                    BadOptions{{"--time", "soon", "-"}, "bad --time"},
                    BadOptions{{"--time", "-5", "-"}, "bad --time"},
                    BadOptions{{"--time", "1e6", "-"}, "bad --time"},
                    BadOptions{{"--window", "720", "-"}, "bad --window"},
                    BadOptions{{"--window", "0x1280", "-"}, "bad --window"},
                    BadOptions{{"--window", "720x-1", "-"}, "bad --window"},
                    BadOptions{{"--window", "720x1280x3", "-"}, "bad --window"},
                    BadOptions{{"--window", "99999x1280", "-"}, "bad --window"},
                    BadOptions{{"--window", "720.5x1280", "-"}, "bad --window"},
                    BadOptions{{"--start", "title", "-"}, "bad --start"},
                    BadOptions{{"--ads", "maybe", "-"}, "bad --ads"},
                    BadOptions{{}, "no SCRIPT"},
                    BadOptions{{"one.sim", "two.sim"}, "more than one SCRIPT"}));

struct BadLine {
    std::string line;
    const char* message;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << testing::PrintToString(c.line.size() > 60 ? c.line.substr(0, 60).append("...") : c.line);
}

class BadScriptLine : public testing::TestWithParam<BadLine> {};

// The bad line comes after comments, a blank line and good commands, so the number is checked
// and "nothing ran" means more than "the bad line did not run".
TEST_P(BadScriptLine, ExitsWithStatusTwoNamingTheLineBeforeAnythingRuns) {
    const simtest::ScratchDir scratch;
    const std::string store = scratch.path("save.db").string();
    const std::string script = "# a first game\n\nset marker 1\n  # indented comment\ndump store\n" +
                               GetParam().line + "\nframes 5\n";
    const simtest::Result result = runInProcess({"--store", store, "-"}, script);
    EXPECT_EQ(result.status, runner::kExitBadInput);
    EXPECT_EQ(result.err.rfind("line 6: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << "the dump before the bad line must not have run";
    EXPECT_FALSE(std::filesystem::exists(store)) << "the store must not even be opened";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScriptLine,
    testing::Values(BadLine{"jump 1 2", "unknown command 'jump'"},
                    BadLine{"Frames 1", "unknown command 'Frames'"},
                    BadLine{"frames", "frames takes 1 argument"},
                    BadLine{"frames 1 2", "frames takes 1 argument"},
                    BadLine{"frames -1", "bad frame count '-1'"},
                    BadLine{"frames 1.5", "bad frame count"},
                    BadLine{"frames many", "bad frame count"},
                    BadLine{"frames 10000001", "bad frame count"},
                    BadLine{"tap 320", "tap takes 2 arguments"},
                    BadLine{"down 1 2 3 4", "down takes 2 arguments (down X Y [FINGER]), got 4"},
                    BadLine{"down 1 2 32", "bad finger '32': want an integer from 0 to 31"},
                    BadLine{"tap 1 2 -1", "bad finger '-1'"},
                    BadLine{"up 1 2 one", "bad finger 'one'"},
                    BadLine{"move x 5", "bad coordinate 'x'"},
                    BadLine{"up 5 nan", "bad coordinate 'nan'"},
                    BadLine{"tap inf 5", "bad coordinate 'inf'"},
                    BadLine{"tap 1e9 5", "bad coordinate '1e9'"},
                    BadLine{"tap 0x10 5", "bad coordinate '0x10'"},
                    BadLine{"key", "key takes 1 argument"},
                    BadLine{"key 6.0", "bad code '6.0'"},
                    BadLine{"host 2147483648", "bad code"},
                    BadLine{"host-thread one", "bad code"},
                    BadLine{"set tutorialcnt", "set takes 2 arguments"},
                    BadLine{"set tutorialcnt 1.5", "bad value"},
                    BadLine{"set tutorialcnt -2147483649", "bad value"},
                    BadLine{"set bad\x01key 1", "bad store key 'bad\\x01key'"},
                    BadLine{"restart now", "restart takes 0 arguments"},
                    BadLine{"background 1", "background takes 0 arguments"},
                    BadLine{"dump", "dump takes 1 argument"},
                    BadLine{"dump everything", "dump what?"},
                    BadLine{std::string("tap ").append(5000, '1'), "longer than 4096 bytes"},
                    BadLine{std::string("# ").append(4095, '-'), "longer than 4096 bytes"}));

TEST(Script, ReadsEveryCommandWithItsArguments) {
    const runner::Script script = runner::parseScript(
        "frames 0\r\ndown 320.5 -60\nmove +1.25 1e2 3\nup 0 0 31\ntap 320 60\nkey 6\nhost -1\n"
        "host-thread 2147483647\nbackground\nforeground\nset weapondata[0] -2147483648\nrestart\n"
        "dump store\ndump tree\n\tdump   log  \n# the end");
    using Kind = runner::Command::Kind;
    const std::vector<Kind> kinds{Kind::Frames, Kind::Down, Kind::Move, Kind::Up, Kind::Tap,
                                  Kind::Key, Kind::Host, Kind::HostThread, Kind::Background,
                                  Kind::Foreground, Kind::Set, Kind::Restart, Kind::DumpStore,
                                  Kind::DumpTree, Kind::DumpLog};
    ASSERT_EQ(script.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(script[i].kind, kinds[i]) << "command " << i;
        EXPECT_EQ(script[i].line, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(script[0].count, 0);
    EXPECT_DOUBLE_EQ(script[1].x, 320.5);
    EXPECT_DOUBLE_EQ(script[1].y, -60.0);
    EXPECT_DOUBLE_EQ(script[2].x, 1.25);
    EXPECT_DOUBLE_EQ(script[2].y, 100.0);
    EXPECT_EQ((std::vector<int>{script[1].finger, script[2].finger, script[3].finger, script[4].finger}),
              (std::vector<int>{0, 3, 31, 0}))
        << "a touch without a finger is finger 0";
    EXPECT_EQ(script[5].value, 6);
    EXPECT_EQ(script[6].value, -1);
    EXPECT_EQ(script[7].value, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(script[10].key, "weapondata[0]");
    EXPECT_EQ(script[10].value, std::numeric_limits<std::int32_t>::min());
}

// A script is read line by line, never whole: a line may be as long as the bound and no longer,
// so an endless stream without newlines is refused at once instead of filling the memory.
TEST(Script, LinesAreBoundedSoAnEndlessStreamIsRefusedAtOnce) {
    // Built by appending: GCC 12 misreads a concatenation with a long string as overlapping.
    const std::string text =
        std::string("frames 1\n#").append(runner::kMaxLineBytes - 1, '-').append("\nframes 2");
    const runner::Script script = runner::parseScript(text);
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[1].line, 3);

    const simtest::Result zeros = runInProcess({"/dev/zero"});
    EXPECT_EQ(zeros.status, runner::kExitBadInput);
    EXPECT_EQ(zeros.err.rfind("line 1: longer than 4096 bytes", 0), 0u) << zeros.err;
}

// Every command is held before the first runs, so an endless stream of good lines is refused at
// the first command past the bound; comments and blank lines hold nothing and still count as lines.
TEST(Script, CommandsAreBoundedSoAnEndlessStreamOfGoodLinesIsRefused) {
    runner::ScriptReader reader;
    reader.feed("# a long recording\n\n");
    for (std::size_t i = 0; i < runner::kMaxCommands; ++i) reader.feed("frames 1\n");
    try {
        reader.feed("tap 1 2\n");
        FAIL() << "the command past the bound was taken";
    } catch (const runner::ScriptError& error) {
        EXPECT_EQ(error.line(), static_cast<std::int64_t>(runner::kMaxCommands) + 3);
        EXPECT_NE(std::string(error.what()).find("more than 1000000 commands"), std::string::npos) << error.what();
    }

    runner::ScriptReader full;
    for (std::size_t i = 0; i < runner::kMaxCommands; ++i) full.feed("frames 1\n");
    full.feed("# comments past the bound hold nothing\n");
    EXPECT_EQ(full.finish().size(), runner::kMaxCommands);
}

TEST(Script, MissingOrUnreadableScriptIsAFailureNotABadLine) {
    const simtest::ScratchDir scratch;
    const simtest::Result missing = runInProcess({scratch.path("nowhere.sim").string()});
    EXPECT_EQ(missing.status, runner::kExitFailure);
    EXPECT_NE(missing.err.find("cannot open the script"), std::string::npos) << missing.err;

    const simtest::Result directory = runInProcess({scratch.path("").string()});
    EXPECT_EQ(directory.status, runner::kExitFailure);
    EXPECT_NE(directory.err.find("cannot read the script"), std::string::npos) << directory.err;
}

std::string jsonNumber(float value) {
    runner::JsonWriter json;
    json.number(value);
    return json.text();
}

TEST(Json, NumbersAreWholeOrShortestExact) {
    EXPECT_EQ(jsonNumber(0.5f), "0.5");
    EXPECT_EQ(jsonNumber(320.0f), "320");
    EXPECT_EQ(jsonNumber(1.25f), "1.25");
    EXPECT_EQ(jsonNumber(0.1f), "0.1");
    EXPECT_EQ(jsonNumber(-913.75f), "-913.75");
    EXPECT_EQ(jsonNumber(-0.0f), "0");
    EXPECT_EQ(jsonNumber(1e6f), "1000000");
    EXPECT_EQ(jsonNumber(std::nanf("")), "null");
    EXPECT_EQ(jsonNumber(std::numeric_limits<float>::infinity()), "null");
    // Every float prints in a form that reads back as the same float.
    for (const float value : {1.0f / 3.0f, 1.7777778f, 3.4e38f, 1e-30f, -0.97f}) {
        const nlohmann::json parsed = nlohmann::json::parse(jsonNumber(value));
        EXPECT_EQ(static_cast<float>(parsed.get<double>()), value) << jsonNumber(value);
    }
}

TEST(Json, StringsAreEscapedAndAlwaysValidUtf8) {
    const std::string tricky = std::string("quote\" backslash\\ newline\n tab\t bell\x07 nul") +
                               std::string(1, '\0') + " del\x7f korean \xed\x95\x9c";
    const std::string broken = "bad \xff byte, cut \xe2\x82 and overlong \xc0\xaf";
    runner::JsonWriter json;
    json.beginObject().key(tricky).string(broken).key("list").beginArray().integer(-7).boolean(true).null().endArray();
    json.endObject();
    const nlohmann::json parsed = nlohmann::json::parse(json.text());
    ASSERT_TRUE(parsed.contains(tricky)) << json.text();
    EXPECT_EQ(parsed.at(tricky), "bad \xef\xbf\xbd byte, cut \xef\xbf\xbd\xef\xbf\xbd and overlong \xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(parsed.at("list"), nlohmann::json::parse("[-7, true, null]"));
}

}  // namespace
