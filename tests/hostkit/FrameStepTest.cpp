#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "protocol/HostProtocol.h"
#include "runner/FrameStep.h"

namespace {

using runner::FrameStep;
using Outcome = FrameStep::Outcome;

// A scene whose per-frame function writes down each frame it runs and can end the game.
struct CountingScene {
    std::vector<std::string>* trace;
    int endOnFrame = 0;  // 0: never

    engine::Scene* make() {
        engine::Scene* const scene = engine::Scene::create();
        scene->schedule([this, frame = 0](float) mutable {
            trace->push_back("frame " + std::to_string(++frame));
            if (frame == endOnFrame) engine::Director::getInstance()->end();
        });
        return scene;
    }
};

// Every hook of the step, writing down what it saw of the game's store.
runner::FrameHooks tracing(std::vector<std::string>& trace, const testsupport::TestWorld& world, bool hostGoesOn = true) {
    return {.heard = [&trace, &world](int code) {
                trace.push_back("heard " + std::to_string(code) + " whatads " + std::to_string(world.get("whatads")));
            },
            .beforeFrame = [&trace, &world, hostGoesOn] {
                trace.push_back("before whatads " + std::to_string(world.get("whatads")));
                return hostGoesOn;
            },
            .ran = [&trace](std::uint64_t frames) { trace.push_back("ran " + std::to_string(frames)); }};
}

// The host's answers reach the game in order, each just after its hook and all before the frame's
// own work; an answer that comes during a frame waits for the next one.
TEST(FrameStep, HostEventsReachTheGameInOrderBeforeTheFrame) {
    testsupport::TestWorld world;
    std::vector<std::string> trace;
    CountingScene counting{&trace};
    world.run(counting.make());
    world.set("whatads", hostprotocol::kOfferGold);
    FrameStep step(tracing(trace, world));
    step.queueHostEvents({hostprotocol::kEventNoAdvertisement, hostprotocol::kEventAdvertisementClosed});
    EXPECT_EQ(step.run(), Outcome::Ran);
    EXPECT_EQ(trace, (std::vector<std::string>{"heard 3 whatads 2", "heard 2 whatads 2", "before whatads 0", "frame 1",
                                               "ran 1"}));
    EXPECT_EQ(world.get("nowadsvalue"), 99);  // event 3 was heard too

    trace.clear();
    EXPECT_EQ(step.run(), Outcome::Ran);  // nothing queued: nothing heard again
    EXPECT_EQ(trace, (std::vector<std::string>{"before whatads 0", "frame 2", "ran 2"}));
    EXPECT_EQ(step.framesRun(), 2u);
}

// The last frame is told apart from the others, and once the game has ended no frame runs; what
// the host said meanwhile is heard all the same, as it is when the host itself stops.
TEST(FrameStep, NoFrameRunsAfterTheGameEndsOrWhenTheHostStops) {
    struct Case {
        const char* name;
        int endOnFrame;
        bool hostGoesOn;
        std::vector<Outcome> outcomes;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"the game ends during its second frame", 2, true, {Outcome::Ran, Outcome::RanLast, Outcome::NotRun},
         {"before whatads 1", "frame 1", "ran 1", "before whatads 1", "frame 2", "ran 2", "heard 2 whatads 1"}},
        {"the host stops", 0, false, {Outcome::NotRun, Outcome::NotRun},
         {"before whatads 1", "heard 2 whatads 1", "before whatads 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        std::vector<std::string> trace;
        CountingScene counting{&trace, c.endOnFrame};
        world.run(counting.make());
        world.set("whatads", hostprotocol::kOfferBonusTime);
        FrameStep step(tracing(trace, world, c.hostGoesOn));
        std::vector<Outcome> outcomes;
        for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
            if (i + 1 == c.outcomes.size()) step.queueHostEvent(hostprotocol::kEventAdvertisementClosed);
            outcomes.push_back(step.run());
        }
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(world.get("whatads"), 0);  // the close was heard
    }
}

}  // namespace
