// The engine's services as a host installs them: its own objects while the services live, the
// stand-ins again afterwards, and the scenes gone before the store closes.

#include <gtest/gtest.h>

#include <string>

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
    engine::StandInHost host(&recorder);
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

}  // namespace
