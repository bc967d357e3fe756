/*
 * Runs the game without a real device: the constructor hands a platform, audio, host and store
 * path to the engine's services and gives the Director a view. A test then fills the store, runs a
 * scene, steps frames itself and sends touches in design units, which are turned into view pixels
 * on the way. Audio and host share one recorder, which takeCalls() and record() both empty, so
 * each call is handed out once. The free functions sort through such calls and search the node
 * tree.
 */
#include "TestWorld.h"

#include "ads/AdsCallback.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/UserDefault.h"
#include "runner/GameHost.h"

namespace testsupport {

namespace {

// Exists only so that the game can ask the application object for the device language.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1136.0f;

}  // namespace

bool TestPlatform::openURL(const std::string& url) {
    openedURLs.push_back(url);
    return true;
}

void TestPlatform::log(const std::string& line) { logLines.push_back(line); }

// Members are built in the order they are declared, so the platform, recorder, audio and host
// exist before the services receive their addresses.
TestWorld::TestWorld(const WorldOptions& options)
    : host_(&recorder_, runner::gameHostMethods()),
      services_({.platform = &platform_, .audio = &audio_, .hostBridge = &host_, .storePath = options.storeFile}) {
    // Set once the services are built, so their constructor still sees the platform's default
    // language and clock.
    platform_.language = options.language;
    platform_.clock = options.clock;
    host_.setNativeCallback([](int code) { return adsdatavalue(code); });
    application_ = std::make_unique<TestApplication>();

    engine::GLView* const view = engine::GLView::createWithFrameSize("ironvale", platform_.frameSize());
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    engine::Director::getInstance()->setOpenGLView(view);
}

// The members go in reverse: the application object, then the engine's services.
TestWorld::~TestWorld() = default;

void TestWorld::set(std::string_view key, std::int32_t value) {
    engine::UserDefault::getInstance()->setIntegerForKey(key, value);
}

std::int32_t TestWorld::get(std::string_view key) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(key);
}

void TestWorld::run(engine::Scene* scene) {
    engine::Director* const director = engine::Director::getInstance();
    if (director->getRunningScene() != nullptr) director->replaceScene(scene);
    else director->runWithScene(scene);
}

engine::Scene* TestWorld::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

std::size_t TestWorld::sceneCount() const { return engine::Director::getInstance()->getSceneStack().size(); }

void TestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
}

std::vector<TimedCall> TestWorld::record(int n) {
    std::vector<TimedCall> timed;
    // Thrown away, or calls made before the first frame would be counted as frame 1's.
    recorder_.take();
    for (int i = 1; i <= n; ++i) {
        engine::Director::getInstance()->mainLoop();
        // Emptying the recorder after each frame is what ties a call to its frame: one made in the
        // second pass is stored with frame 2.
        for (engine::PlatformCall& call : recorder_.take()) {
            timed.push_back({static_cast<std::uint64_t>(i), std::move(call)});
        }
    }
    return timed;
}

void TestWorld::pixels(float x, float y, float* px, float* py) const {
    // The view writes doubles, while the touch handlers are given floats.
    double dx = 0.0;
    double dy = 0.0;
    engine::Director::getInstance()->getOpenGLView()->designToPixels(x, y, &dx, &dy);
    *px = static_cast<float>(dx);
    *py = static_cast<float>(dy);
}

void TestWorld::down(float x, float y) {
    float px = 0.0f, py = 0.0f;
    pixels(x, y, &px, &py);
    // Press, move and release all use touch id 0, so a test plays one finger at a time.
    engine::Director::getInstance()->handleTouchBegan(0, px, py);
}

void TestWorld::move(float x, float y) {
    float px = 0.0f, py = 0.0f;
    pixels(x, y, &px, &py);
    engine::Director::getInstance()->handleTouchMoved(0, px, py);
}

void TestWorld::up(float x, float y) {
    float px = 0.0f, py = 0.0f;
    pixels(x, y, &px, &py);
    engine::Director::getInstance()->handleTouchEnded(0, px, py);
}

void TestWorld::tap(float x, float y) {
    // No frame runs between press and release, so a test that needs a held touch calls down(),
    // frames() and up() itself.
    down(x, y);
    up(x, y);
}

void TestWorld::drag(float fromX, float fromY, float toX, float toY) {
    down(fromX, fromY);
    move(toX, toY);
    up(toX, toY);
}

void TestWorld::key(int keyCode) { engine::Director::getInstance()->handleKeyReleased(keyCode); }

bool isEffect(const engine::PlatformCall& call, std::string_view file) {
    return call.kind == engine::PlatformCall::Kind::Audio && call.op == "playEffect" && call.text == file;
}

bool isHostCall(const engine::PlatformCall& call, std::string_view method) {
    return call.kind == engine::PlatformCall::Kind::Host && call.op == method;
}

// Gives one entry per matching call: two matches in frame 3 put 3 in the result twice.
std::vector<std::uint64_t> framesOf(const std::vector<TimedCall>& calls, std::string_view op,
                                    std::string_view text) {
    std::vector<std::uint64_t> frames;
    for (const TimedCall& timed : calls) {
        if (timed.call.op == op && timed.call.text == text) frames.push_back(timed.frame);
    }
    return frames;
}

std::size_t countOf(const std::vector<engine::PlatformCall>& calls, std::string_view op,
                    std::string_view text) {
    std::size_t count = 0;
    // The kind is not compared, unlike in isEffect and isHostCall, so calls of different kinds
    // with the same op and text are counted together.
    for (const engine::PlatformCall& call : calls) count += call.op == op && call.text == text ? 1 : 0;
    return count;
}

engine::Node* findByType(engine::Node* root, std::string_view typeName) {
    if (root == nullptr) return nullptr;
    // The root itself can be the result, and the name must match in full.
    if (typeName == root->typeName()) return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findByType(child, typeName)) return found;
    }
    return nullptr;
}

}  // namespace testsupport
