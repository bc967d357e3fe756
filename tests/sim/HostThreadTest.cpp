// The host's native callback from a thread of its own: the same game as from the main thread.
// This executable also runs under ThreadSanitizer.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SimHarness.h"
#include "runner/RunMain.h"

namespace {

using nlohmann::json;
using simtest::findNode;
using simtest::storeValue;

// Music on, the forge's music started on its 7th frame; then the host pauses and resumes it,
// reports no advertisement, and rewards a watched bonus-time advertisement.
std::string callbackScript(const std::string& host) {
    return "set backgroundsoundonoff 1\nframes 10\ndump log\n" +
           host + " 5\n" + host + " 4\n" + host + " 3\n" +
           "set whatads 1\n" + host + " 1\n" + host + " 1\n" + host + " 99\n" +
           "dump store\ndump log\nframes 1\ndump store\ndump tree\n";
}

TEST(HostThread, CallbackFromItsOwnThreadActsAsFromTheMainThread) {
    const std::vector<std::string> options{"--start", "forge", "--time", "1000000", "-"};
    const simtest::Result threaded = simtest::runInProcess(options, callbackScript("host-thread"));
    ASSERT_EQ(threaded.status, runner::kExitDone) << threaded.err;
    const simtest::Result mainThread = simtest::runInProcess(options, callbackScript("host"));
    EXPECT_EQ(threaded.out, mainThread.out);

    const std::vector<json> dumps = threaded.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[2]["log"], json::parse(R"([{"audio": "pauseMusic"}, {"audio": "pauseAllEffects"},
                                               {"audio": "resumeMusic"}, {"audio": "resumeAllEffects"}])"));
    const json& store = dumps[1]["store"];
    EXPECT_EQ(storeValue(store, "nowadsvalue"), 99);
    EXPECT_EQ(storeValue(store, "marketbonuscnt"), 1);
    EXPECT_EQ(storeValue(store, "bonusdelay"), 306) << "the second event 1 granted nothing";
    EXPECT_EQ(storeValue(store, "whatads"), 0);
    // The next forge tick turns the reward into the 300-second bonus announcement.
    const json& after = dumps[3]["store"];
    EXPECT_EQ(storeValue(after, "marketbonuscnt"), 0);
    EXPECT_EQ(storeValue(after, "bonuswhat"), 2);
    EXPECT_EQ(storeValue(after, "bonustimecnt"), 1);
    EXPECT_NE(findNode(dumps[4]["scenes"], "BonusEventPopup"), nullptr);
}

TEST(HostThread, ManyCallsBetweenFrames) {
    std::string script = "set backgroundsoundonoff 1\nframes 8\n";
    for (int i = 0; i < 200; ++i) script += "host-thread 5\nframes 1\nhost-thread 4\nhost-thread 3\n";
    script += "dump log\ndump store\n";
    const simtest::Result result = simtest::runInProcess({"--start", "forge", "--time", "1000000", "-"}, script);
    ASSERT_EQ(result.status, runner::kExitDone) << result.err;
    const std::vector<json> dumps = result.dumps();
    int pauses = 0;
    int resumes = 0;
    for (const json& event : dumps.at(0)["log"]) {
        pauses += event == json{{"audio", "pauseMusic"}} ? 1 : 0;
        resumes += event == json{{"audio", "resumeMusic"}} ? 1 : 0;
    }
    EXPECT_EQ(pauses, 200);
    EXPECT_EQ(resumes, 200);
    EXPECT_EQ(storeValue(dumps.at(1)["store"], "nowadsvalue"), 99);
}

}  // namespace
