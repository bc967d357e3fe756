// A watched advertisement is in the save file as soon as the host reports it: while the
// advertisement covers the game no frame may come before the process is killed. Each case reads
// the file through SQLite's own C API, as a new process would after a kill.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "ads/AdsCallback.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

using Values = std::map<std::string, std::int64_t>;

Values readFile(const std::string& path) {
    Values rows;
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const auto keep = [](void* into, int, char** values, char**) {
            (*static_cast<Values*>(into))[values[0]] = std::atoll(values[1]);
            return 0;
        };
        sqlite3_exec(reader, "SELECT key, value FROM store", keep, &rows, nullptr);
    }
    sqlite3_close(reader);
    return rows;
}

// Where the host's report comes from while the game has frames to run or not.
enum class Reporter { NoFrameRuns, InsideAFrame, WhileAnotherThreadRunsFrames };

struct Case {
    const char* name;
    Values setup;  // committed before the report
    std::int32_t code;
    Reporter reporter;
    std::uint32_t framesPerCommit;  // a game's 1, or a simulation's many: no frame's own commit counts
    Values inFile;                  // read back from the file after the report
};

void report(const Case& c) {
    engine::Director& director = *engine::Director::getInstance();
    switch (c.reporter) {
        case Reporter::NoFrameRuns:
            adsdatavalue(c.code);
            return;
        case Reporter::InsideAFrame: {
            engine::Scene* scene = engine::Scene::create();
            director.runWithScene(scene);
            bool reported = false;
            scene->schedule([&](float) {
                if (!reported) adsdatavalue(c.code);
                reported = true;
            });
            director.mainLoop();  // the one frame: no other frame follows it
            return;
        }
        case Reporter::WhileAnotherThreadRunsFrames: {
            // Frames run on their thread before, while and after the report, however the two
            // threads are scheduled; they commit only every 100,000th frame, so what is in the
            // file is what the report asked for.
            std::atomic<int> framesRun{0};
            std::atomic<bool> reported{false};
            std::thread frames([&] {
                while (!reported.load()) {
                    director.mainLoop();
                    ++framesRun;
                }
                director.mainLoop();  // one frame at least after the report
            });
            while (framesRun.load() == 0) std::this_thread::yield();
            adsdatavalue(c.code);
            reported = true;
            frames.join();
            return;
        }
    }
}

TEST(AdsSavedAtOnce, ARewardOrACloseIsInTheFileWithNoFrameAfterIt) {
    const Values goldOffer{{"whatads", 2}, {"avgoldonoff", 0}, {"avgolddelay", 20}};
    constexpr std::uint32_t kGame = 1, kSimulation = 100000;
    const Case cases[] = {
        {"gold reward", goldOffer, 1, Reporter::NoFrameRuns, kGame,
         {{"whatads", 0}, {"avgoldonoff", 1}, {"avgolddelay", 320}, {"goldnew", 1}}},
        {"bonus reward", {{"whatads", 1}, {"bonusdelay", 10}}, 1, Reporter::NoFrameRuns, kGame,
         {{"whatads", 0}, {"marketbonuscnt", 1}, {"bonusdelay", 316}}},
        {"closed", {{"whatads", 1}, {"adsSceneonoff", 1}}, 2, Reporter::NoFrameRuns, kGame,
         {{"whatads", 0}, {"adsSceneonoff", 0}}},
        {"gold reward reported inside a frame", goldOffer, 1, Reporter::InsideAFrame, kSimulation,
         {{"whatads", 0}, {"avgoldonoff", 1}}},
        {"gold reward while frames run on another thread", goldOffer, 1, Reporter::WhileAnotherThreadRunsFrames,
         kSimulation, {{"whatads", 0}, {"avgoldonoff", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ScratchDir scratch;
        const std::string path = scratch.file("save.db");
        ASSERT_TRUE(engine::UserDefault::openFile(path));
        engine::UserDefault& store = *engine::UserDefault::getInstance();
        for (const auto& [key, value] : c.setup) store.setIntegerForKey(key, static_cast<std::int32_t>(value));
        store.commit();
        engine::Director::getInstance()->setFramesPerCommit(c.framesPerCommit);

        report(c);

        const Values file = readFile(path);
        for (const auto& [key, value] : c.inFile) {
            const auto row = file.find(key);
            EXPECT_TRUE(row != file.end() && row->second == value)
                << key << " is " << (row == file.end() ? std::string("absent") : std::to_string(row->second))
                << " in the file, not " << value;
        }
        engine::Director::reset();
        engine::Director::getInstance()->setFramesPerCommit(1);
        engine::UserDefault::close();
    }
}

}  // namespace
