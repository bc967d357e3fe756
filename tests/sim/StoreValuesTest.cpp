// Whatever a store holds, the game neither crashes nor reaches undefined behaviour: every key of
// the game set to one odd value, the game restarted on it and played for a while. Each run is its
// own process, so a crash is reported as a failed case instead of ending the test program (under
// the sanitizers, undefined behaviour aborts the program the same way).

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimHarness.h"

namespace {

std::vector<std::string> gameKeys() {
    std::vector<std::string> keys{
        "savemyhp", "savemygold", "markethpfull", "markethpspeed", "marketmoneyup", "markethammer",
        "bookweapon", "redreset", "hammernew", "goldnew", "bonustime", "bonustimecnt", "bonuswhat",
        "bonustutorial", "marketbonuscnt", "storyonoff", "avgolddelay", "bonusdelay", "avgoldonoff",
        "effectsoundonoff", "backgroundsoundonoff", "warningonoff", "fullhponoff", "tutorialcnt",
        "whatads", "adsSceneonoff", "nowadsvalue", "newhammerred", "easter1", "easter2", "easter3",
        "backbuttoncnt", "savefulladscnt", "newweaponlv"};
    for (int slot = 0; slot < 30; ++slot) keys.push_back("weapondata[" + std::to_string(slot) + "]");
    for (int level = 0; level < 33; ++level) keys.push_back("newweapondata[" + std::to_string(level) + "]");
    return keys;
}

// Restart on the odd store, then touch every button and the board, wait, take callbacks, go
// to the background and back.
std::string playOn(std::int64_t value) {
    std::string script;
    for (const std::string& key : gameKeys()) script += "set " + key + " " + std::to_string(value) + "\n";
    script +=
        "restart\nframes 30\ntap 320 60\ntap 320 60\nframes 300\n"
        "down 100 500\nmove 300 400\nmove 900 -50\nup 320 300\ndown 320 300\nup 320 500\n"
        "tap 276 994\ntap 420 994\ntap 564 994\nkey 6\nframes 700\n"
        "tap 572 664\ntap 320 500\nkey 6\nframes 400\ntap 320 500\n"
        "host 1\nhost 2\nhost 3\nhost 4\nhost 5\nhost -1\nframes 60\n"
        "background\nframes 5\nforeground\nframes 5\nrestart\nframes 60\n"
        "dump tree\ndump store\ndump log\n";
    return script;
}

class StoreValue : public testing::TestWithParam<std::int64_t> {};

TEST_P(StoreValue, EveryKeyHoldingItNeverCrashesTheGame) {
    const simtest::Result result =
        simtest::runProgram({"--start", "forge", "--time", "1000000", "-"}, playOn(GetParam()));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.dumps().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Table, StoreValue,
                         testing::Values(INT32_MIN, INT32_MIN + 1, -10000, -7, -1, 0, 1, 2, 3, 4, 7, 8, 33,
                                         34, 50, 100, 999, 1000, 10000, 999999999, INT32_MAX - 1, INT32_MAX));

}  // namespace
