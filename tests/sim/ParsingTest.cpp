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

// The arguments mix both spellings, --name=value and --name value, so one call checks that either
// form finds its value, and the bare word left over becomes the script path. Each value differs
// from the default checked in the next test, so a field the parser failed to fill would show up
// here.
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

// "--" ends the options, an option given twice takes its last value, and help stops the reading.
TEST(Options, DoubleDashLastValueAndHelp) {
    // One command line covers several rules. --lang comes first as 9 and later as 8, in the other
    // spelling, and 8 must win. --store takes the next argument even though "-odd.db" looks like
    // an option, and after "--" the word "-x.sim" is a script path instead of an unknown option.
    const runner::Options options =
        runner::parseOptions({"--lang", "9", "--window=10x20", "--lang=8", "--store", "-odd.db", "--", "-x.sim"});
    EXPECT_EQ(options.language, 8);
    EXPECT_EQ(options.windowWidth, 10);
    EXPECT_EQ(options.storePath, "-odd.db") << "a value may start with '-'";
    EXPECT_EQ(options.scriptPath, "-x.sim");
    EXPECT_EQ(runner::parseOptions({"--", "--lang"}).scriptPath, "--lang");

    // Both lists put help before a fault: an unknown option in the first, a bad language in the
    // second. Failure messages print args[1], so a list added here needs at least two entries.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-", "-h", "--bogus", "--lang"},
                                                 std::vector<std::string>{"--lang", "9", "--help", "--lang", "x"}}) {
        const simtest::Result result = runInProcess(args, "dump store\n");
        EXPECT_EQ(result.status, runner::kExitDone) << args[1];
        EXPECT_EQ(result.out.rfind("usage: ironvale-sim", 0), 0u) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

struct BadOptions {
    std::vector<std::string> args;
    const char* message;  // part of what stderr must say
};

// GoogleTest finds this function through the argument's namespace, so it has to stay beside the
// type; otherwise a failing row is shown as raw bytes. The quotes make an empty argument visible:
// {"--store", "", "-"} prints as '--store' '' '-'.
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

// Numbers must be whole and in range: 99999999999 does not fit 32 bits, and a window side may be
// neither 0 nor 99999. An empty value gets the option's own message, while "needs a value" is for
// an option that ends the line. Unknown options are named without their value, so --bogus=3
// reports --bogus, and --help=x is unknown too.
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
                    BadOptions{{"--store=", "-"}, "--store needs a file path"},
                    BadOptions{{"--lang=", "-"}, "bad --lang ''"},
                    BadOptions{{"---lang", "9", "-"}, "unknown option ---lang"},
                    BadOptions{{"-5", "-"}, "unknown option -5"},
                    BadOptions{{"--bogus=3", "-"}, "unknown option --bogus"},
                    BadOptions{{"--help=x"}, "unknown option --help"},
                    // The first fault on the line is the one named; help after a fault is no way out.
                    BadOptions{{"--bogus", "--help"}, "unknown option --bogus"},
                    BadOptions{{"--bogus", "--lang", "English", "-"}, "unknown option --bogus"},
                    BadOptions{{"-5", "--lang", "English", "-"}, "unknown option -5"},
                    BadOptions{{"--lang", "English", "--bogus", "-"}, "bad --lang"},
                    BadOptions{{}, "no SCRIPT"},
                    BadOptions{{"one.sim", "two.sim"}, "more than one SCRIPT"}));

struct BadLine {
    std::string line;
    const char* message;
};

// Rows are cut to 60 characters because the longest is 5004 bytes and would drown the failure
// report. PrintToString quotes and escapes the text, so the control character in the store key row
// can be seen.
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

// Several rows sit right next to a limit: finger 32 where 31 is the last, 2147483648 and
// -2147483649 one step outside a 32-bit integer. nan, inf and 0x10 are spellings the C library's
// strtod accepts, so a coordinate parser built on it needs its own refusal. 1e9 is refused for its
// size, since 1e2 is read as 100 in the next test. The last row is 2 + 4095 = 4097 bytes, one past
// the bound, and shows that comments are measured too.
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
    // Fifteen commands fill the first fifteen lines. Between them they cover a CRLF line end, a
    // leading plus sign, an exponent, touches with and without a finger, a leading tab, repeated
    // spaces, and a last line without a newline, so the end of the text must also end a line.
    const runner::Script script = runner::parseScript(
        "frames 0\r\ndown 320.5 -60\nmove +1.25 1e2 3\nup 0 0 31\ntap 320 60\nkey 6\nhost -1\n"
        "host-thread 2147483647\nbackground\nforeground\nset weapondata[0] -2147483648\nrestart\n"
        "dump store\ndump tree\n\tdump   log  \n# the end");
    using Kind = runner::Command::Kind;
    const std::vector<Kind> kinds{Kind::Frames, Kind::Down, Kind::Move, Kind::Up, Kind::Tap,
                                  Kind::Key, Kind::Host, Kind::HostThread, Kind::Background,
                                  Kind::Foreground, Kind::Set, Kind::Restart, Kind::DumpStore,
                                  Kind::DumpTree, Kind::DumpLog};
    // The checks below index the commands directly, so a wrong size has to stop the test before
    // they read past the end.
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
    // The largest and, further down, the smallest 32-bit integers are accepted; one step beyond
    // either is refused in the BadScriptLine table.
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

    // /dev/zero delivers zero bytes without end and without a newline, so a reader that waited for
    // the end of the line or of the file would hang here. Getting a result at all is part of the
    // test.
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

    // The other side of the bound: exactly kMaxCommands commands are taken, a comment after them
    // does no harm, and finish hands over the whole script.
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

    // On Linux a directory can be opened for reading and only the read itself fails, so this case
    // gets past the open check and needs its own message.
    const simtest::Result directory = runInProcess({scratch.path("").string()});
    EXPECT_EQ(directory.status, runner::kExitFailure);
    EXPECT_NE(directory.err.find("cannot read the script"), std::string::npos) << directory.err;
}

// What the dumps have always printed for these floats (positions, anchors, scales, rotations):
// whole values as integers, others in their shortest exact form, f or e notation whichever is
// shorter. The library's own float printing differs in many of these.
struct FloatText {
    float value;
    const char* text;
};

TEST(Json, FloatsPrintAsTheDumpsAlwaysHave) {
    // Apart from whole values, the shorter notation wins and a tie goes to plain digits: 0.0005
    // has six characters against five in 5e-04, while 0.001 and 1e-03 both have five, so 0.001
    // stays. Whole values keep their digits up to 999999986991104, and the larger ones in the
    // table switch to an exponent. Minus zero loses its sign, and NaN and the infinities become
    // null because JSON has no number for them.
    const FloatText table[] = {
        {0.0f, "0"}, {-0.0f, "0"}, {12.5f, "12.5"}, {0.7f, "0.7"}, {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"},
        {320.0f, "320"}, {-913.75f, "-913.75"}, {-90.0f, "-90"}, {359.99f, "359.99"}, {100.05f, "100.05"},
        {-3.7487066f, "-3.7487066"}, {153405.12f, "153405.12"}, {1e6f, "1000000"}, {1234567.5f, "1234567.5"},
        {-1006189.75f, "-1006189.75"}, {16777216.0f, "16777216"}, {2147483648.0f, "2147483648"},
        {999999986991104.0f, "999999986991104"}, {1.0000001e15f, "1.0000001e+15"}, {1e16f, "1e+16"},
        {1.5e16f, "1.5e+16"}, {std::numeric_limits<float>::max(), "3.4028235e+38"}, {0.001f, "0.001"},
        {0.00012f, "0.00012"}, {0.0005f, "5e-04"}, {1e-5f, "1e-05"}, {0.000012f, "1.2e-05"}, {1e-30f, "1e-30"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"}, {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::nanf(""), "null"}, {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"}};
    for (const FloatText& row : table) {
        EXPECT_EQ(runner::jsonLine(runner::Json(row.value)), row.text) << row.text;
        EXPECT_EQ(runner::jsonLine(runner::Json::array({row.value, row.value})),
                  std::string("[") + row.text + ", " + row.text + "]");
    }
}

TEST(Json, IntegersAndLayoutPrintAsTheDumpsAlwaysHave) {
    // The keys b and a stay in the order given, so the runner's Json type keeps insertion order;
    // nlohmann's default object type would sort them. The smallest 64-bit integer is written as a
    // subtraction because 9223372036854775808 alone does not fit a signed 64-bit type. Empty
    // containers are named explicitly, as empty braces would make a null.
    const runner::Json document{
        {"frame", std::uint64_t{18446744073709551615u}},
        {"z", {std::int64_t{-9223372036854775807 - 1}, 2147483647, -1, 0}},
        {"empty", {{"list", runner::Json::array()}, {"object", runner::Json::object()}}},
        {"kinds", {true, false, nullptr, "text"}},
        {"b", 1},
        {"a", 2}};
    EXPECT_EQ(runner::jsonLine(document),
              R"({"frame": 18446744073709551615, "z": [-9223372036854775808, 2147483647, -1, 0], )"
              R"("empty": {"list": [], "object": {}}, "kinds": [true, false, null, "text"], "b": 1, "a": 2})");
}

struct StringText {
    // A std::string because one value holds a zero byte: that row passes the length 7, and a plain
    // C string would end after "nul".
    std::string value;
    const char* text;
};

// Control characters are escaped, other text (Korean and Japanese among it) is written as it is.
TEST(Json, StringsPrintAsTheDumpsAlwaysHave) {
    const StringText table[] = {
        {"plain", R"("plain")"},
        {"quote\" back\\ slash/", R"("quote\" back\\ slash/")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"nl\n cr\r tab\t bs\b ff\f", R"("nl\n cr\r tab\t bs\b ff\f")"},
        {std::string("nul\0x\x01\x1f", 7), R"("nul\u0000x\u0001\u001f")"},
        {"\xed\x95\x9c\xea\xb8\x80 \xe3\x81\x82 \xf0\x9f\x94\xa8 \xef\xbf\xbd",
         "\"\xed\x95\x9c\xea\xb8\x80 \xe3\x81\x82 \xf0\x9f\x94\xa8 \xef\xbf\xbd\""}};
    for (const StringText& row : table) {
        EXPECT_EQ(runner::jsonLine(runner::Json(row.value)), row.text);
        EXPECT_EQ(runner::jsonLine(runner::Json{{row.value, 1}}), std::string("{") + row.text + ": 1}");
    }
}

// A key of a store written by something else may hold any bytes; the line must still parse.
TEST(Json, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // Three faults in one string: 0xff can never occur in UTF-8, 0xe2 0x82 is a three-byte
    // sequence missing its last byte, and 0xc0 0xaf is an overlong form.
    const std::string broken = "bad \xff byte, cut \xe2\x82 and overlong \xc0\xaf, del \x7f";
    const std::string line = runner::jsonLine(runner::Json{{broken, runner::Json::array({-7, true, nullptr})}});
    const nlohmann::json parsed = nlohmann::json::parse(line);
    // The cut sequence becomes one replacement character, while the overlong pair becomes two, one
    // for each byte. The 0x7f byte is valid ASCII and stays as it is, unescaped.
    const std::string replaced = "bad \xef\xbf\xbd byte, cut \xef\xbf\xbd and overlong \xef\xbf\xbd\xef\xbf\xbd, del \x7f";
    ASSERT_TRUE(parsed.contains(replaced)) << line;
    EXPECT_EQ(parsed.at(replaced), nlohmann::json::parse("[-7, true, null]"));
}

}  // namespace
