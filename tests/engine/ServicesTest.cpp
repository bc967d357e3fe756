// The engine's services as a host installs them: its own objects while the services live, the
// stand-ins again afterwards, and the scenes gone before the store closes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Layer.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/UserDefault.h"
#include "engine/backends/CallRecorder.h"
#include "engine/backends/NullRenderer.h"
#include "engine/backends/RecordingAudio.h"
#include "engine/backends/StandInHost.h"

namespace {

// Writes to the store as it leaves the stage, as a screen saving its state would.
class SavesOnExit : public engine::Layer {
public:
    static SavesOnExit* create() {
        auto* const layer = new SavesOnExit();
        layer->autorelease();
        return layer;
    }
    void onExit() override {
        engine::UserDefault::getInstance()->setIntegerForKey("savedonexit", 7);
        engine::Layer::onExit();
    }
};

TEST(Services, InstallTheHostsObjectsAndPutTheStandInsBack) {
    const engine::Platform* const defaultPlatform = engine::Platform::getInstance();
    const engine::AudioEngine* const silentAudio = engine::AudioEngine::getInstance();
    const engine::HostBridge* const emptyBridge = engine::HostBridge::getInstance();
    const testsupport::ScratchDir scratch;
    const std::string store = scratch.file("save.db");

    engine::Platform platform;
    engine::CallRecorder recorder;
    engine::RecordingAudio audio(&recorder);
    engine::StandInHost host(&recorder, {});
    engine::NullRenderer renderer("");
    {
        engine::Services::Config config;
        config.platform = &platform;
        config.audio = &audio;
        config.hostBridge = &host;
        config.renderer = &renderer;
        config.storePath = store;
        const engine::Services services(config);
        EXPECT_EQ(engine::Platform::getInstance(), &platform);
        EXPECT_EQ(engine::AudioEngine::getInstance(), &audio);
        EXPECT_EQ(engine::HostBridge::getInstance(), &host);
        EXPECT_EQ(engine::Director::getInstance()->getRenderer(), &renderer);
        EXPECT_TRUE(services.storeIsFileBacked());
        EXPECT_EQ(engine::UserDefault::getInstance()->path(), store);

        engine::Scene* const scene = engine::Scene::create();
        scene->addChild(SavesOnExit::create());
        engine::Director::getInstance()->runWithScene(scene);
    }
    EXPECT_EQ(engine::Platform::getInstance(), defaultPlatform);
    EXPECT_EQ(engine::AudioEngine::getInstance(), silentAudio);
    EXPECT_EQ(engine::HostBridge::getInstance(), emptyBridge);
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);

    // What the leaving scene wrote reached the file: the scenes went before the store closed.
    engine::UserDefault::openFile(store);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("savedonexit"), 7);
    engine::UserDefault::close();
}

// A device whose log keeps its lines.
class KeptLog : public engine::Platform {
public:
    void log(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// The store's reports are lines of the host's log (on a phone, the system log): the services
// connect the store to the platform's log, or to the log the host names for them.
TEST(Services, TheStoreReportsThroughThePlatformsLog) {
    const testsupport::ScratchDir scratch;
    const auto damagedSave = [&](const std::string& name) {
        const std::string path = scratch.file(name);
        std::ofstream(path) << "not a database at all\n";
        return path;
    };
    KeptLog platform;
    {
        engine::Services::Config config;
        config.platform = &platform;
        config.storePath = damagedSave("save.db");
        const engine::Services services(config);
    }
    ASSERT_EQ(platform.lines.size(), 1u);
    EXPECT_EQ(platform.lines.front().rfind("ironvale store: cannot use \"" + scratch.file("save.db") + "\"", 0), 0u)
        << platform.lines.front();

    static std::vector<std::string> ownLog;
    {
        engine::Services::Config config;
        config.platform = &platform;
        config.storePath = damagedSave("other.db");
        config.storeLog = [](const std::string& line) { ownLog.push_back(line); };
        const engine::Services services(config);
    }
    EXPECT_EQ(platform.lines.size(), 1u) << "the host's own store log takes the line instead";
    ASSERT_EQ(ownLog.size(), 1u);
    EXPECT_NE(ownLog.front().find("other.db"), std::string::npos);
}

}  // namespace
