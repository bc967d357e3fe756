#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "PopupTestScreen.h"
#include "TestWorld.h"
#include "ads/AdsCallback.h"
#include "ads/HostActivity.h"
#include "engine/HostBridge.h"
#include "engine/UserDefault.h"

namespace {

using Store = std::map<std::string, std::int32_t>;

Store storeNow() { return engine::UserDefault::getInstance()->snapshot(); }

// The keys whose values differ between two snapshots, with their new values (0 when gone).
Store changes(const Store& before, const Store& after) {
    Store changed;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        // An absent key counts as 0, so a key newly written with 0 is no change. That is why the
        // tables list a 0 only for keys that the setup made nonzero.
        if (old == before.end() ? value != 0 : old->second != value) changed[key] = value;
    }
    return changed;
}

std::vector<std::string> audioOps(testsupport::TestWorld& world) {
    std::vector<std::string> ops;
    for (const engine::PlatformCall& call : world.takeCalls()) ops.push_back(call.op);
    return ops;
}

TEST(AdsCallback, EachCodeWritesItsKeysAndReturnsItself) {
    struct Case {
        const char* name;
        Store setup;
        std::vector<std::int32_t> codes;
        Store changed;
        std::vector<std::string> calls;
    };
    const Store cooldowns{{"bonusdelay", 10}, {"avgolddelay", 20}};
    // A reward adds to the delay already there: bonusdelay goes from 10 to 316 (306 more),
    // avgolddelay from 20 to 320 (300 more). With no delay set, one bonus gives 306; a second
    // grant would show as 612 and a marketbonuscnt of 2. The cases without a grant start from an
    // offer already cleared, none at all, or an unknown one.
    const Case cases[] = {
        {"bonus reward", {{"whatads", 1}, {"bonusdelay", 10}}, {1},
         {{"whatads", 0}, {"marketbonuscnt", 1}, {"bonusdelay", 316}}, {}},
        {"gold reward", {{"whatads", 2}, {"avgolddelay", 20}}, {1},
         {{"whatads", 0}, {"avgoldonoff", 1}, {"avgolddelay", 320}, {"goldnew", 1}}, {}},
        {"watched with no offer", cooldowns, {1}, {}, {}},
        {"watched with an unknown offer", {{"whatads", 7}}, {1}, {}, {}},
        {"a second event 1 grants nothing", {{"whatads", 1}}, {1, 1},
         {{"whatads", 0}, {"marketbonuscnt", 1}, {"bonusdelay", 306}}, {}},
        {"event 1 after event 2 grants nothing", {{"whatads", 2}, {"adsSceneonoff", 1}}, {2, 1},
         {{"whatads", 0}, {"adsSceneonoff", 0}}, {}},
        {"closed", {{"whatads", 1}, {"adsSceneonoff", 1}}, {2}, {{"whatads", 0}, {"adsSceneonoff", 0}}, {}},
        {"none available", {}, {3}, {{"nowadsvalue", 99}}, {}},
        {"music may play", {}, {4}, {}, {"resumeMusic", "resumeAllEffects"}},
        {"music must stop", {}, {5}, {}, {"pauseMusic", "pauseAllEffects"}},
        {"music switched off", {{"backgroundsoundonoff", 0}}, {4, 5}, {}, {}},
        {"unknown codes", {{"whatads", 1}, {"adsSceneonoff", 1}}, {-1, 0, 6, 7, INT_MIN, INT_MAX}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        world.set("backgroundsoundonoff", 1);
        // The setup comes after the default above so that a case can override it, as "music
        // switched off" does with 0.
        for (const auto& [key, value] : c.setup) world.set(key, value);
        // Taken after the setup, so only what the codes write counts as a change.
        const Store before = storeNow();
        for (const std::int32_t code : c.codes) EXPECT_EQ(adsdatavalue(code), code);
        // Whole maps are compared, so a key written beyond the expected ones fails the case too.
        EXPECT_EQ(changes(before, storeNow()), c.changed);
        EXPECT_EQ(audioOps(world), c.calls);
    }
}

TEST(HostActivity, EachCallReachesTheHostByItsName) {
    testsupport::TestWorld world;
    HostActivity::fullads1();
    HostActivity::fullads2();
    HostActivity::adsFunction();
    HostActivity::adsFunction2();
    std::vector<std::string> called;
    for (const engine::PlatformCall& call : world.takeCalls()) {
        EXPECT_EQ(call.kind, engine::PlatformCall::Kind::Host);
        called.push_back(call.op);
    }
    EXPECT_EQ(called, (std::vector<std::string>{"fullads1", "fullads2", "adsFunction", "adsFunction2"}));
}

TEST(HostActivity, AFailedLookupDoesNothing) {
    testsupport::TestWorld world;
    engine::CallRecorder recorder;
    engine::StandInHost noMethods(&recorder, {});
    // This host has its own recorder, so a call that got through would show there and not in the
    // world's calls. It is a local, so the bridge must stop pointing to it before the test ends.
    engine::HostBridge::setInstance(&noMethods);
    HostActivity::adsFunction();
    engine::HostBridge::setInstance(nullptr);  // no host at all
    HostActivity::fullads1();
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(world.takeCalls().empty());
}

// The stand-in host answers a request it cannot serve with event 3 during the call, as a real
// host must, so the market can read "nowadsvalue" right after it.
TEST(HostActivity, NoAdvertisementIsReportedDuringTheCall) {
    testsupport::TestWorld world;  // its stand-in host calls adsdatavalue
    world.host().setAdsMode(engine::StandInHost::AdsMode::None);
    for (void (*request)() : {HostActivity::adsFunction, HostActivity::adsFunction2}) {
        // Without this reset the 99 left by the first request would let the second pass even if it
        // reported nothing.
        world.set("nowadsvalue", 0);  // as the market writes before each request
        request();
        EXPECT_EQ(world.get("nowadsvalue"), 99);
    }
    // With an advertisement ready, the request must return without event 3, so the 0 written just
    // before it stays.
    world.host().setAdsMode(engine::StandInHost::AdsMode::Ready);
    world.set("nowadsvalue", 0);
    HostActivity::adsFunction();
    EXPECT_EQ(world.get("nowadsvalue"), 0);
}

}  // namespace
