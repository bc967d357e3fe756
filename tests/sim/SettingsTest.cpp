// The settings as a player meets them on the forge, through the runner: the button opens them,
// each switch changes the very next sounds and warnings of the game, and the back key closes one
// popup at a time before it asks whether to leave.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::runInProcess;
using simtest::storeValue;

// A forge whose tutorial is over, music and effects on, the music already playing.
const std::string kPlayedForge =
    "frames 1\nset tutorialcnt 100\nset backgroundsoundonoff 1\nset effectsoundonoff 1\nrestart\nframes 20\n";
const std::string kOpenSettings = "tap 564 994\n";
const std::string kCloseSettings = "tap 572 841\n";  // the small layout's close button

// Runs the script on a played forge; every dump after the forge was set up.
std::vector<json> play(const std::string& script) {
    // The set-up script runs first and is followed by a log dump of its own. The tests can expect
    // exact call lists because a log dump covers only the events since the previous one, so the
    // music started during the set-up never turns up in a test's own log.
    const simtest::Result result =
        runInProcess({"--start", "forge", "--time", "1000000", "-"}, kPlayedForge + "dump log\n" + script);
    // An EXPECT rather than an ASSERT, because GoogleTest's fatal assertions compile only in
    // functions that return void. A failed run still hands back its dumps, and the callers check
    // the count before they index.
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<json> dumps = result.dumps();
    // Dropping the set-up's log makes index 0 the first dump of the test's own script. Erasing
    // from an empty vector would be undefined, hence the guard.
    if (!dumps.empty()) dumps.erase(dumps.begin());
    return dumps;
}

// Flattens the audio events into "call file" strings in log order and skips events of other kinds.
// A call without a file keeps the separator, so stopping the music reads "stopMusic " with a
// trailing space, and expected strings must carry it too.
std::vector<std::string> audio(const json& logDump) {
    std::vector<std::string> calls;
    for (const json& event : logDump["log"]) {
        if (event.contains("audio")) calls.push_back(event["audio"].get<std::string>() + " " + event.value("file", ""));
    }
    return calls;
}

// Compares the whole string, so call and file must both match; the position and the number of the
// calls don't matter.
bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(Settings, TheButtonOpensThemOverTheForge) {
    // The log is dumped before the closing tap, so dumps[1] holds the sounds of the opening alone,
    // while dumps[2] and dumps[3] show the state after the closing.
    const std::vector<json> dumps = play(kOpenSettings + "dump tree\ndump log\n" + kCloseSettings + "dump tree\ndump store\n");
    ASSERT_EQ(dumps.size(), 4u);
    const json* const popup = findNode(dumps[0]["scenes"], "SettingPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->at("z"), 1001);
    EXPECT_EQ(popup->at("pos"), json::parse("[0, 0]"));
    EXPECT_EQ(audio(dumps[1]), std::vector<std::string>{"playEffect sound/click.mp3"});
    EXPECT_EQ(findNode(dumps[2]["scenes"], "SettingPopup"), nullptr);
    // One closing by the button counts once; the back key test expects the same count for a
    // closing by key.
    EXPECT_EQ(storeValue(dumps[3]["store"], "savefulladscnt"), 1);
}

TEST(Settings, TheMusicGoesOffAndOnAtOnce) {
    // The settings stay open throughout, so the switch has to act without waiting for them to
    // close. The first log takes the opening click out of the way; then dumps 1 and 2 are log and
    // store after switching off, 3 and 4 the same after switching on.
    const std::vector<json> dumps =
        play(kOpenSettings + "dump log\ntap 190 762\ndump log\ndump store\ntap 190 762\ndump log\ndump store\n");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(audio(dumps[1]), (std::vector<std::string>{"playEffect sound/click.mp3", "stopMusic "}));
    EXPECT_EQ(storeValue(dumps[2]["store"], "backgroundsoundonoff"), 0);
    EXPECT_EQ(audio(dumps[3]),
              (std::vector<std::string>{"playEffect sound/click.mp3", "playMusic sound/gamebackground.mp3"}));
    EXPECT_EQ(storeValue(dumps[4]["store"], "backgroundsoundonoff"), 1);
}

// What a switch does to the forge once the settings are closed again.
struct EffectCase {
    const char* name;
    std::string setUp;     // before the settings open
    std::string switches;  // taps inside the settings
    std::string play;      // on the forge afterwards
    // Calls that must occur at least once; others may occur beside them.
    std::vector<std::string> heard;
    std::vector<std::string> unheard;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints the parameter;
// without it the struct would show as raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class SwitchOnTheForge : public testing::TestWithParam<EffectCase> {};

TEST_P(SwitchOnTheForge, ChangesTheNextSounds) {
    const EffectCase& c = GetParam();
    // The two log dumps split the run: the first, right after the closing tap, takes away the
    // clicks made in the settings, and the second holds only what happened during c.play. The
    // set-up of the case must come before the settings open.
    const std::vector<json> dumps = play(c.setUp + kOpenSettings + c.switches + kCloseSettings + "dump log\n" + c.play + "dump log\n");
    ASSERT_EQ(dumps.size(), 2u);
    const std::vector<std::string> heard = audio(dumps[1]);
    for (const std::string& call : c.heard) EXPECT_TRUE(has(heard, call)) << call;
    for (const std::string& call : c.unheard) EXPECT_FALSE(has(heard, call)) << call;
}

// Each switch has one case that ends on and one that ends off, with the same play in both, so a
// silent case can't pass merely because its play never makes the sound. The taps toggle: effects
// start on, so one tap silences them and two leave them on, while the stamina-full sound starts
// off and needs one tap. The warning starts on, so its "on" case first stores 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchOnTheForge,
    testing::Values(
        EffectCase{"effects off", "", "tap 440 762\n", "tap 320 60\nframes 300\n", {},
                   {"playEffect sound/makebutton.mp3", "playEffect sound/makestartbutton.mp3",
                    "playEffect sound/hammer.mp3", "playEffect sound/coin.mp3"}},
        EffectCase{"effects off and on again", "", "tap 440 762\ntap 440 762\n", "tap 320 60\nframes 300\n",
                   {"playEffect sound/makebutton.mp3", "playEffect sound/makestartbutton.mp3",
                    "playEffect sound/hammer.mp3", "playEffect sound/coin.mp3"},
                   {}},
        EffectCase{"stamina-full sound on", "set savemyhp 4\n", "tap 320 600\n", "frames 620\n",
                   {"playEffect sound/hpfull.mp3"}, {}},
        EffectCase{"stamina-full sound on, then off", "set savemyhp 4\n", "tap 320 600\ntap 320 600\n", "frames 620\n",
                   {}, {"playEffect sound/hpfull.mp3"}},
        EffectCase{"stamina warning on", "set savemyhp 0\nset warningonoff 0\n", "tap 320 462\n", "tap 320 60\nframes 5\n",
                   {"playEffect sound/warning.mp3"}, {}},
        EffectCase{"stamina warning off", "set savemyhp 0\n", "tap 320 462\n", "tap 320 60\nframes 5\n", {},
                   {"playEffect sound/warning.mp3"}}));

// The stamina warning switched off: an empty make shows no message, only the label blinks.
TEST(Settings, TheWarningSwitchDecidesBetweenTheMessageAndTheLabel) {
    for (const bool warningOn : {true, false}) {
        SCOPED_TRACE(warningOn ? "warning on" : "warning off");
        const std::string toggle = warningOn ? "" : "tap 320 462\n";
        // With savemyhp at 0 the tap at 320 60 is the empty make. The warning is on at the start,
        // so only the second round needs the toggle.
        const std::vector<json> dumps =
            play("set savemyhp 0\n" + kOpenSettings + toggle + kCloseSettings + "tap 320 60\nframes 12\ndump tree\n");
        ASSERT_EQ(dumps.size(), 1u);
        const json* const forge = findNode(dumps[0]["scenes"], "GameScene");
        ASSERT_NE(forge, nullptr);
        bool message = false;
        bool blinking = false;
        for (const json& child : forge->at("children")) {
            // A message node with visible false doesn't count as shown; for the label, being among
            // the children is enough.
            message = message || (child["image"] == "ingame/engwarninghp.png" && child["visible"] == true);
            blinking = blinking || child["image"] == "ingame/enghpwarning.png";
        }
        EXPECT_EQ(message, warningOn);
        EXPECT_TRUE(blinking) << "the stamina label blinks either way";
    }
}

TEST(Settings, TheLayoutFollowsTheBestWeaponOnTheBoard) {
    struct Case {
        const char* board;
        const char* panel;
        const char* close;  // a tap on the layout's close button
        // Whether a tap at 320 400 opens the bonus explanation.
        bool bonusRow;
    };
    // The values 6 and 7 sit on either side of the change of layout. With 7 the close button lies
    // 50 lower, at 891 instead of 841, so each case brings its own closing tap.
    for (const Case& c : {Case{"set weapondata[3] 6\n", "popup/engsettingpopup1.png", "tap 572 841\n", false},
                          Case{"set weapondata[3] 7\n", "popup/engsettingpopup2.png", "tap 572 891\n", true}}) {
        SCOPED_TRACE(c.panel);
        // The restart brings the forge up on the changed board before the settings open. With 7
        // the bonus explanation is open after the second dump, so the tap at 320 518 comes before
        // the one on the settings' close button.
        const std::vector<json> dumps = play(std::string(c.board) + "restart\nframes 20\n" + kOpenSettings +
                                             "dump tree\ntap 320 400\ndump tree\ntap 320 518\n" + c.close + "dump tree\n");
        ASSERT_EQ(dumps.size(), 3u);
        const json* const popup = findNode(dumps[0]["scenes"], "SettingPopup");
        ASSERT_NE(popup, nullptr);
        bool panel = false;
        for (const json& child : popup->at("children")) panel = panel || child["image"] == c.panel;
        EXPECT_TRUE(panel);
        // Checks both directions: the popup must be there with 7 and must be absent with 6.
        EXPECT_EQ(findNode(dumps[1]["scenes"], "BonusReferencePopup") != nullptr, c.bonusRow);
        EXPECT_EQ(findNode(dumps[2]["scenes"], "SettingPopup"), nullptr);
    }
}

// One release of the back key closes only the topmost popup; the exit question opens only when
// no popup took the key.
TEST(Settings, TheBackKeyClosesOnePopupAtATime) {
    // The board value 7 gives the layout whose tap at 320 400 opens the explanation, so two popups
    // are stacked. The second key comes 3 frames after the first and works; the third comes after
    // only 2 and is ignored. One more frame makes 2 + 1 = 3 since the second key, so the fourth
    // works, which also shows that an ignored key doesn't start the wait again.
    const std::vector<json> dumps = play("set weapondata[3] 7\nrestart\nframes 20\n" + kOpenSettings +
                                         "tap 320 400\nkey 6\ndump tree\nframes 3\nkey 6\ndump tree\nframes 2\nkey 6\ndump tree\n"
                                         "frames 1\nkey 6\ndump tree\ndump store\n");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(findNode(dumps[0]["scenes"], "BonusReferencePopup"), nullptr);
    EXPECT_NE(findNode(dumps[0]["scenes"], "SettingPopup"), nullptr) << "the explanation took the key";
    EXPECT_EQ(findNode(dumps[1]["scenes"], "SettingPopup"), nullptr);
    EXPECT_EQ(findNode(dumps[1]["scenes"], "BackButtonPopup"), nullptr) << "the settings took the key";
    EXPECT_EQ(findNode(dumps[2]["scenes"], "BackButtonPopup"), nullptr) << "the key is dead for three frames";
    EXPECT_NE(findNode(dumps[3]["scenes"], "BackButtonPopup"), nullptr) << "no popup left to take the key";
    EXPECT_EQ(storeValue(dumps[4]["store"], "savefulladscnt"), 1) << "only the settings count their closing";
}

TEST(Settings, TheButtonIsLockedDuringTheTutorial) {
    // Calls the runner directly because play() would set tutorialcnt to 100 and so end the
    // tutorial. No set-up log is dropped here, so index 0 is the tree and index 1 the log since
    // the launch.
    const simtest::Result result =
        runInProcess({"--start", "forge", "--time", "1000000", "-"}, "frames 20\n" + kOpenSettings + "dump tree\ndump log\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<json> dumps = result.dumps();
    EXPECT_EQ(findNode(dumps.at(0)["scenes"], "SettingPopup"), nullptr);
    EXPECT_FALSE(has(audio(dumps.at(1)), "playEffect sound/click.mp3"));
}

}  // namespace
