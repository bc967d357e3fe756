#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/backends/CallRecorder.h"
#include "engine/Services.h"
#include "engine/backends/RecordingAudio.h"
#include "engine/backends/StandInHost.h"

namespace testsupport {

// The device as a test wants it: a fixed clock and language, a 720 x 1280 window; what the game
// writes to the log or asks to open is kept.
class TestPlatform : public engine::Platform {
public:
    int language = engine::kLanguageEnglish;
    double clock = 1000000.0;
    std::vector<std::string> logLines;
    std::vector<std::string> openedURLs;

    int currentLanguage() override { return language; }
    engine::Size frameSize() override { return {720.0f, 1280.0f}; }
    double nowSeconds() override { return clock; }
    bool openURL(const std::string& url) override;
    void log(const std::string& line) override;
};

// A call the game made during frame `frame` (frames counted from 1 by TestWorld::record).
struct TimedCall {
    std::uint64_t frame;
    engine::PlatformCall call;
};

struct WorldOptions {
    int language = engine::kLanguageEnglish;
    double clock = 1000000.0;
    std::string storeFile;  // empty: a fresh store in memory
};

// One headless game world per test: platform, store, recording audio, stand-in host activity,
// the game's 640 x 1136 design area on a 720 x 1280 view, and an application object so that the
// game sees the device language. Everything is torn down again by the destructor.
class TestWorld {
public:
    TestWorld() : TestWorld(WorldOptions{}) {}
    explicit TestWorld(const WorldOptions& options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // --- the store ---
    void set(std::string_view key, std::int32_t value);
    std::int32_t get(std::string_view key) const;

    // --- scenes and frames ---
    void run(engine::Scene* scene);  // runWithScene, or replaceScene when one runs
    engine::Scene* runningScene() const;
    std::size_t sceneCount() const;
    void frames(int n);  // n × Director::mainLoop()
    // Runs n frames and returns what the game asked of the platform during them, with the frame
    // (1..n) of each; calls recorded before are dropped.
    std::vector<TimedCall> record(int n);

    // --- input in design units, delivered at once like a touch between two frames ---
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float fromX, float fromY, float toX, float toY);  // down, one move, up
    void key(int keyCode);

    // --- what was recorded ---
    std::vector<engine::PlatformCall> takeCalls() { return recorder_.take(); }
    engine::CallRecorder& recorder() { return recorder_; }
    engine::RecordingAudio& audio() { return audio_; }
    engine::StandInHost& host() { return host_; }
    TestPlatform& platform() { return platform_; }

private:
    void pixels(float x, float y, float* px, float* py) const;

    TestPlatform platform_;
    engine::CallRecorder recorder_;
    engine::RecordingAudio audio_{&recorder_};
    engine::StandInHost host_;
    engine::Services services_;
    std::unique_ptr<engine::Application> application_;
};

// Calls of one kind and operation, e.g. every "playEffect" of "sound/hammer.mp3".
bool isEffect(const engine::PlatformCall& call, std::string_view file);
bool isHostCall(const engine::PlatformCall& call, std::string_view method);
std::vector<std::uint64_t> framesOf(const std::vector<TimedCall>& calls, std::string_view op,
                                    std::string_view text);
std::size_t countOf(const std::vector<engine::PlatformCall>& calls, std::string_view op,
                    std::string_view text);

// The first node of the given game type in the subtree (depth first), or nullptr.
engine::Node* findByType(engine::Node* root, std::string_view typeName);

}  // namespace testsupport
