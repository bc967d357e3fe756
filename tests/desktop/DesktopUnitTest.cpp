// The desktop program's own rules: its command line, the language, opening web addresses, and
// the advertisement stand-in's events.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AdOverlay.h"
#include "DesktopOptions.h"
#include "DesktopTestSupport.h"
#include "StoreNotice.h"
#include "HostTexts.h"
#include "Letterbox.h"
#include "engine/sdl/DesktopPlatform.h"

namespace {

using desktop::DesktopOptions;
using desktop::parseOptions;

// One command line mixes the two spellings, "--lang=ja" with its value attached and the rest with
// theirs in the next argument, so the parser has to take both.
TEST(DesktopOptions, ReadsEveryOption) {
    const DesktopOptions o = parseOptions({"--store", "/tmp/s.db", "--lang=ja", "--ads", "none", "--window", "600x900",
                                           "--time", "1700000000", "--start", "forge", "--screenshot", "a.png", "--script", "-"});
    EXPECT_EQ(o.storePath, "/tmp/s.db");
    // Languages are held as numbers: "ja" becomes 9 and "ko" 8, while a bare number such as "3" is
    // taken as it is.
    EXPECT_EQ(o.language, 9);
    EXPECT_FALSE(o.adsAvailable());
    EXPECT_EQ(o.windowWidth, 600);
    EXPECT_EQ(o.windowHeight, 900);
    EXPECT_EQ(o.startTime, 1700000000);
    EXPECT_EQ(o.start, DesktopOptions::StartScene::Forge);
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.scriptPath, "-");

    // Without --lang the language stays empty and not 0, since 0 is itself an answer: the locale
    // lookup gives it for a French locale or for none.
    const DesktopOptions plain = parseOptions({});
    EXPECT_EQ(plain.windowWidth, 450);
    EXPECT_EQ(plain.windowHeight, 800);
    EXPECT_FALSE(plain.language.has_value());
    EXPECT_TRUE(plain.adsAvailable());
    EXPECT_EQ(parseOptions({"--lang", "ko"}).language, 8);
    EXPECT_EQ(parseOptions({"--lang", "3"}).language, 3);
    EXPECT_EQ(parseOptions({"--bench-frames", "500"}).benchFrames, 500);
}

TEST(DesktopOptions, RefusesBadCommandLines) {
    // Each inner list is one whole command line. Besides unknown names and values out of range, it
    // holds an option with its value missing, --screenshot and --script each without the other,
    // and a benchmark combined with a screenshot. No list may be empty, because the failure
    // message below reads its first argument.
    const std::vector<std::vector<std::string>> bad = {
        {"--lang", "fr"},       {"--lang", "1.5"},         {"--lang"},
        {"--ads", "maybe"},     {"--window", "450"},       {"--window", "0x800"},
        {"--time", "soon"},     {"--start", "title"},      {"--screenshot", "a.png"},
        {"--script", "s.txt"},  {"--bench-frames", "0"},   {"--bench-frames", "10", "--screenshot", "a", "--script", "b"},
        {"--store", ""},        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(parseOptions(args), desktop::UsageError) << args.front();
    }
}

TEST(DesktopOptions, StoreFollowsXdgDataHomeThenHome) {
    const char* const savedData = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // good once the variable changes. After that the pointer serves just to tell an unset variable
    // from an empty one.
    const std::string keepData = savedData != nullptr ? savedData : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(desktop::defaultStorePath(), "/data/here/ironvale/save.db");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/smith", 1);
    EXPECT_EQ(desktop::defaultStorePath(), "/home/smith/.local/share/ironvale/save.db");
    if (savedData != nullptr) setenv("XDG_DATA_HOME", keepData.c_str(), 1);
}

TEST(DesktopPlatform, LanguageFollowsTheLocale) {
    // LC_ALL outranks LANG, so ja_JP over ko_KR gives 9. An empty LC_ALL counts as not set, which
    // is why the first row falls through to LANG and gives 8. A language the lookup doesn't know,
    // or no locale at all, gives 0.
    const struct {
        const char* all;
        const char* lang;
        int expected;
    } cases[] = {{"", "ko_KR.UTF-8", 8}, {"", "ja_JP.UTF-8", 9}, {"", "fr_FR.UTF-8", 0}, {"ja_JP", "ko_KR", 9}, {"", "", 0}};
    for (const auto& c : cases) {
        setenv("LC_ALL", c.all, 1);
        // By the usual locale order LC_MESSAGES stands between the other two, so a value left over
        // from the tester's own session could decide the rows where LC_ALL is empty.
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(engine::DesktopPlatform::languageFromEnvironment(), c.expected) << c.all << " / " << c.lang;
    }
    unsetenv("LC_ALL");
}

// A stand-in xdg-open first on the PATH, which runs `body` (a shell script's lines), for the
// life of the object.
class FakeXdgOpen {
public:
    // Both members below are set before this body runs, so keptPath holds the PATH from before the
    // change. The script needs its execute bit, or the search along the PATH would pass over it.
    // The old PATH stays behind the scratch folder so that other programs are still found.
    explicit FakeXdgOpen(const std::string& body) {
        const std::filesystem::path fake = scratch.write("xdg-open", "#!/bin/sh\n" + body);
        chmod(fake.c_str(), 0755);
        setenv("PATH", (scratch.path("").string() + ":" + keptPath).c_str(), 1);
    }
    ~FakeXdgOpen() { setenv("PATH", keptPath.c_str(), 1); }
    // A copy would put the old PATH back when it died, while the first object still relied on the
    // changed one.
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    const desktoptest::ScratchDir scratch;
    // A std::string can't be built from a null pointer, so an unset PATH gets a plain default,
    // which the destructor then puts in place.
    const std::string keptPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
};

// xdg-open gets the address as its one argument, with no shell between: a stand-in xdg-open on
// the PATH writes down the arguments it got.
TEST(DesktopPlatform, OpensAddressesWithXdgOpenAsOneArgumentAndNoShell) {
    const desktoptest::ScratchDir scratch;
    const std::filesystem::path log = scratch.path("args.txt");
    // printf repeats its format for each argument, so the log gets two lines: how many arguments
    // came, then the first of them.
    const FakeXdgOpen fake("printf '%s\\n' \"$#\" \"$1\" > '" + log.string() + "'\n");

    engine::DesktopPlatform platform(0, {450, 800}, std::nullopt);
    // A shell would split this address at the space, run the touch after the semicolon and replace
    // $(id). The log holding the exact text, with a count of 1 and no touched file, shows that
    // none of this happened.
    const std::string address = "https://example.test/a b;touch " + scratch.path("pwned").string() + "&x=$(id)";
    EXPECT_TRUE(platform.openURL(address));
    for (int i = 0; i < 100 && !std::filesystem::exists(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The shell creates the log when it opens the redirection, before printf has written to it, so
    // the file can exist and still be empty. The extra pause lets the text arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(desktoptest::readFile(log), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.path("pwned")));

    // No xdg-open at all: false, one line on standard error, nothing else.
    setenv("PATH", scratch.path("nothing").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform.openURL("https://example.test/"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("xdg-open"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// A link the desktop has no program for: the phone store's address opens its web page, what
// xdg-open says stays off the game's output, and a failure is kept for the window to show.
TEST(DesktopPlatform, StoreLinksOpenTheirWebPageAndAFailureIsToldOnce) {
    // The market scheme is rewritten to the store's web page with the same id, while an ordinary
    // web address passes through unchanged.
    EXPECT_EQ(engine::DesktopPlatform::webAddressOf("market://details?id=com.ironvale.game"),
              "https://play.google.com/store/apps/details?id=com.ironvale.game");
    EXPECT_EQ(engine::DesktopPlatform::webAddressOf("https://example.test/page"), "https://example.test/page");

    const desktoptest::ScratchDir scratch;
    const std::filesystem::path log = scratch.path("args.txt");
    const FakeXdgOpen fake("printf '%s\\n' \"$1\" > '" + log.string() + "'\necho noise >&2\necho more\nexit 4\n");

    engine::DesktopPlatform platform(0, {450, 800}, std::nullopt);
    EXPECT_EQ(platform.linkTrouble().serial, 0u);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(platform.openURL("market://details?id=com.ironvale.game"));
    // The serial moves from 0 to 1 once the failure is noticed, within two seconds at most. The
    // script writes its log before it exits, so the log is complete by then and needs no further
    // pause.
    for (int i = 0; i < 200 && platform.linkTrouble().serial == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(desktoptest::readFile(log), "https://play.google.com/store/apps/details?id=com.ironvale.game\n");
    EXPECT_EQ(platform.linkTrouble().serial, 1u);
    EXPECT_EQ(platform.linkTrouble().address, "https://play.google.com/store/apps/details?id=com.ironvale.game");
    EXPECT_EQ(err.find("noise"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(Letterbox, KeepsThePicturesShapeCentredInAnyWindow) {
    struct Case {
        int w, h;
        desktop::Letterbox area;
    };
    constexpr double kShape = 450.0 / 800.0;
    // The expected areas list x, top, bottom, width and height. For 640 x 301 the height allows
    // 301 * 0.5625 = 169.3 columns, kept as 169, and of the 471 left over 235 lie to the left. For
    // 300 x 1001 the width limits instead: 300 / 0.5625 gives 533 rows, with 234 above and below.
    // An empty window still gets an area of 1 x 1, never a zero size.
    const Case cases[] = {
        {450, 800, {0, 0, 0, 450, 800}},    // the window as it opened: all of it
        {900, 800, {225, 0, 0, 450, 800}},  // wider: bars left and right
        {450, 1000, {0, 100, 100, 450, 800}},
        {640, 301, {235, 0, 0, 169, 301}},
        {451, 801, {0, 0, 0, 451, 801}},   // a pixel's rounding is no bar
        {300, 1001, {0, 234, 234, 300, 533}},
        {0, 0, {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const desktop::Letterbox area = desktop::letterbox(c.w, c.h, kShape);
        // Laid out as vectors so that a mismatch prints the five numbers together.
        EXPECT_EQ(std::vector<int>({area.x, area.top, area.bottom, area.width, area.height}),
                  std::vector<int>({c.area.x, c.area.top, c.area.bottom, c.area.width, c.area.height}))
            << c.w << " x " << c.h;
    }
}

TEST(HostTexts, EveryTextInEachLanguageWithItsFilling) {
    using desktop::HostText;
    // The loop casts the numbers from 0 to SoundOn, so a text is covered only while its value lies
    // in that range. One added after SoundOn needs a new bound here.
    for (int t = 0; t <= static_cast<int>(HostText::SoundOn); ++t) {
        const auto text = static_cast<HostText>(t);
        const std::string en = desktop::hostText(text, engine::kLanguageEnglish);
        const std::string ko = desktop::hostText(text, engine::kLanguageKorean);
        const std::string ja = desktop::hostText(text, engine::kLanguageJapanese);
        EXPECT_FALSE(en.empty());
        EXPECT_NE(ko, en) << en;
        EXPECT_NE(ja, en) << en;
        EXPECT_NE(ja, ko) << en;
        EXPECT_EQ(desktop::hostText(text, engine::kLanguageFrench), en) << "other languages read English";
    }
    // The filling goes where each language wants it: inside the sentence for the reward countdown,
    // at the end for the Korean browser line.
    EXPECT_EQ(desktop::hostText(HostText::RewardIn, engine::kLanguageEnglish, "3"), "Reward in 3 s");
    EXPECT_EQ(desktop::hostText(HostText::RewardIn, engine::kLanguageJapanese, "3"), "報酬まであと3秒");
    EXPECT_EQ(desktop::hostText(HostText::OpenInBrowser, engine::kLanguageKorean, "https://a.test"),
              "브라우저에서 여세요: https://a.test");
}

TEST(AdOverlay, RewardedAdReportsWatchedThenClosedOnlyWhenSeenToTheEnd) {
    // The overlay gets the time with each call and keeps no clock of its own to wait for, so the
    // test can jump over whole seconds. In the lists it returns, 1 stands for watched to the end
    // and 2 for closed.
    desktop::AdOverlay overlay("", 0);
    EXPECT_TRUE(overlay.openRewarded(1000).empty());
    EXPECT_TRUE(overlay.isOpen());
    EXPECT_TRUE(overlay.click(100, 400, 450, 2000).empty()) << "a click beside the close button does nothing";
    EXPECT_EQ(overlay.click(450 - 56, 56, 450, 3000), (std::vector<int>{2})) << "closed early: no reward";
    EXPECT_FALSE(overlay.isOpen());

    overlay.openRewarded(10000);
    // Ten seconds in, this ad is past its end, as the last step below earns the reward after six.
    // Yet tick reports nothing, because a rewarded ad stays up until the player closes it.
    EXPECT_TRUE(overlay.tick(20000).empty());
    // The click comes exactly at the ad's full length, which already counts as watched. The reward
    // is reported before the closing.
    EXPECT_EQ(overlay.click(450 - 56, 56, 450, 10000 + desktop::AdOverlay::kRewardedMillis), (std::vector<int>{1, 2}));
    overlay.openRewarded(30000);
    EXPECT_EQ(overlay.back(36000), (std::vector<int>{1, 2})) << "the back key closes it like the close button";
}

TEST(AdOverlay, FullScreenAdPausesTheMusicAndClosesByItself) {
    desktop::AdOverlay overlay("", 0);
    // Opening answers 5, which pauses the music, and closing answers 4.
    EXPECT_EQ(overlay.openFullScreen(0), (std::vector<int>{5}));
    EXPECT_TRUE(overlay.openFullScreen(100).empty()) << "a second request while it shows pauses nothing more";
    EXPECT_TRUE(overlay.click(10, 10, 450, 200).empty());
    EXPECT_TRUE(overlay.tick(1000).empty());
    // Counted from the second request at 100, this is late enough to close the ad whether or not
    // that request started its time again.
    EXPECT_EQ(overlay.tick(100 + desktop::AdOverlay::kFullScreenMillis), (std::vector<int>{4}));
    EXPECT_FALSE(overlay.isOpen());
}

}  // namespace

namespace {

// The program's modes as a user meets them: a bad script, a script with no frame, the benchmark
// (off-screen when there is no display), and the play mode refusing to run without a display.
TEST(DesktopProgram, ModesAnswerWithTheRunnersStatuses) {
    const desktoptest::ScratchDir scratch;
    // Empty display variables hide the tester's own screen from the program, and SDL's dummy
    // driver spares it a sound card, so the runs go the same way on a desktop and on a build
    // machine.
    const std::map<std::string, std::string> noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}};
    // Each run writes the same s.png, so the check that a bad script leaves no picture has to come
    // before the run that makes one.
    const auto shot = [&](const std::string& script) {
        return desktoptest::run({IRONVALE_DESKTOP_PATH, "--screenshot", scratch.path("s.png").string(), "--script",
                                 scratch.write("s.txt", script).string(), "--start", "forge"},
                                noDisplay);
    };
    // The first line is good and the second is no command. The script is refused with status 2 and
    // no picture is left, although ten frames were asked for before the mistake.
    const desktoptest::Result bad = shot("frames 10\njump 3\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.path("s.png")));

    // This script is well formed but draws nothing, so there is no picture to save: status 1,
    // apart from the 2 of a bad script or command line.
    const desktoptest::Result none = shot("dump store\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no frame"), std::string::npos) << none.err;

    const desktoptest::Result good = shot("frames 3\n");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_TRUE(std::filesystem::exists(scratch.path("s.png")));

    const desktoptest::Result bench = desktoptest::run({IRONVALE_DESKTOP_PATH, "--bench-frames", "20"}, noDisplay);
    EXPECT_EQ(bench.status, 0) << bench.err;
    EXPECT_NE(bench.out.find("median"), std::string::npos) << bench.out;
    EXPECT_NE(bench.out.find("p99"), std::string::npos);
    EXPECT_NE(bench.out.find("resident memory"), std::string::npos);

    const desktoptest::Result play = desktoptest::run({IRONVALE_DESKTOP_PATH, "--store", scratch.path("save.db").string()}, noDisplay);
    EXPECT_EQ(play.status, 1);
    EXPECT_NE(play.err.find("no display"), std::string::npos) << play.err;

    // The recording never replaces the save it would record.
    scratch.write("kept.db", "the player's game");
    // The file holds plain words and must come back byte for byte, so the refusal has to come
    // before anything opens it for writing.
    const desktoptest::Result onItself = desktoptest::run(
        {IRONVALE_DESKTOP_PATH, "--store", scratch.path("kept.db").string(), "--record", scratch.path("kept.db").string()},
        noDisplay);
    EXPECT_EQ(onItself.status, 2);
    EXPECT_NE(onItself.err.find("is the store the game plays on"), std::string::npos) << onItself.err;
    EXPECT_EQ(desktoptest::readFile(scratch.path("kept.db")), "the player's game");

    // A replay reads its script with the runner's bounds: an endless line is refused at once.
    const desktoptest::Result endless = desktoptest::run({IRONVALE_DESKTOP_PATH, "--replay", "/dev/zero"}, noDisplay);
    // /dev/zero never ends and never gives a line break, so the limit on a line's length is what
    // stops the reading. Without it the run would last until the time allowed to it ran out.
    EXPECT_EQ(endless.status, 2);
    EXPECT_NE(endless.err.find("line 1: longer than 4096 bytes"), std::string::npos) << endless.err;
}

// A lasting trouble stays on screen while it lasts; any other report for a few seconds; a new
// report starts its own time; nothing is shown before the store has said anything.
TEST(StoreNotice, ShowsALastingTroubleWhileItLastsAndAnyOtherReportBriefly) {
    using Report = engine::UserDefault::Report;
    constexpr std::uint64_t kShown = desktop::StoreNotice::kShownMillis;
    desktop::StoreNotice::Timing notice;
    notice.update(Report{}, 0);
    EXPECT_EQ(notice.shown(), "");

    // The same report is handed over again at each update, and its number tells whether it is new.
    // Its time therefore runs from 1000, when number 1 first came: still shown at kShown - 1 after
    // that, gone at kShown.
    notice.update(Report{1, "moved it aside and started a fresh store", false}, 1000);
    EXPECT_EQ(notice.shown(), "moved it aside and started a fresh store");
    notice.update(Report{1, "moved it aside and started a fresh store", false}, 1000 + kShown - 1);
    EXPECT_NE(notice.shown(), "");
    notice.update(Report{1, "moved it aside and started a fresh store", false}, 1000 + kShown);
    EXPECT_EQ(notice.shown(), "") << "a one-off report goes after its few seconds";

    notice.update(Report{2, "cannot save", true}, 50000);
    notice.update(Report{2, "cannot save", true}, 50000 + 10 * kShown);
    EXPECT_EQ(notice.shown(), "cannot save") << "a lasting trouble stays";
    EXPECT_TRUE(notice.lasting());
    // The number is still 2 and just the lasting mark has dropped. The report's brief time,
    // counted from 50000, ran out long ago, so it goes at once.
    notice.update(Report{2, "cannot save", false}, 50000 + 10 * kShown + 1);
    EXPECT_EQ(notice.shown(), "") << "and goes when the store is replaced";

    // A new number is shown again with a time of its own, even after an earlier report has gone.
    notice.update(Report{3, "saving works again", false}, 200000);
    EXPECT_EQ(notice.shown(), "saving works again");
    EXPECT_FALSE(notice.lasting());
}

}  // namespace
