// Breaking the engine's rules: a debug build stops at the faulty call; a release build ignores
// the call and says so in the engine's log, once for each kind of fault.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Misuse.h"
#include "engine/Platform.h"
#include "engine/Services.h"

namespace enginetest {
namespace {

using engine::Node;

// Keeps the log's lines, and shows them on standard error too, where a debug build's death test
// looks for the line its misuse logged before stopping.
class LogLines : public engine::Platform {
public:
    void log(const std::string& line) override {
        lines.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::vector<std::string> lines;
};

engine::Services::Config servicesWith(engine::Platform* platform) {
    engine::Services::Config services;
    services.platform = platform;
    return services;
}

class Game : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class MisuseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Platform::setInstance(&log_);
        engine::forgetReportedMisuses();
    }
    void TearDown() override {
        engine::Platform::setInstance(nullptr);
        EngineTest::TearDown();
    }

    // Runs the faulty call twice. Debug: the first one stops the process with the message.
    // Release: the message is in the log exactly once.
    template <class Call>
    void expectMisuse(Call call, const std::string& what) {
        const std::string line = "engine misuse: " + what;
#ifndef NDEBUG
        EXPECT_DEATH(call(), line);
#else
        call();
        call();
        EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(), line), 1) << what;
#endif
    }

    // Whether the build carries on after a misuse, so that what the ignored call left can be checked.
    static constexpr bool kCarriesOn =
#ifdef NDEBUG
        true;
#else
        false;
#endif

    LogLines log_;
};

TEST_F(MisuseTest, ANodeKeepsItsOneParentAndNeverGoesUnderItself) {
    Node* const a = Node::create();
    Node* const b = Node::create();
    Node* const c = Node::create();
    a->addChild(b);
    b->addChild(c);
    Node* const other = Node::create();
    expectMisuse([&] { other->addChild(b); }, "a node given a second parent");
    expectMisuse([&] { c->addChild(a); }, "a node added under itself");
    expectMisuse([&] { a->addChild(a); }, "a node added under itself");
    if (kCarriesOn) {
        EXPECT_EQ(a->getParent(), nullptr);
        EXPECT_EQ(b->getParent(), a);
        EXPECT_TRUE(other->getChildren().empty());
        EXPECT_EQ(b->getReferenceCount(), 2u) << "the refused adds retained nothing";
    }
    engine::AutoreleasePool::drain();
}

TEST_F(MisuseTest, AStackedSceneIsNotPushedOrPutOnTopAgain) {
    engine::Scene* const forge = runScene();
    engine::Scene* const popup = engine::Scene::create();
    director()->pushScene(popup);
    expectMisuse([&] { director()->pushScene(popup); }, "a scene put on the stack twice");
    expectMisuse([&] { director()->replaceScene(forge); }, "a scene put on the stack twice");
    if (kCarriesOn) {
        ASSERT_EQ(director()->getSceneStack().size(), 2u);
        EXPECT_EQ(director()->getRunningScene(), popup);
        EXPECT_FALSE(forge->isRunning()) << "the scene under the popup stays suspended";
    }
}

TEST_F(MisuseTest, FrameStatisticsCanOnlyBeTurnedOff) {
    director()->setDisplayStats(false);  // what the game asks: nothing to say
    EXPECT_TRUE(log_.lines.empty());
    expectMisuse([&] { director()->setDisplayStats(true); }, "frame-rate statistics asked for; the engine draws none");
}

TEST_F(MisuseTest, AListenerIsRegisteredOnce) {
    engine::Scene* const scene = runScene();
    Node* const button = Node::create();
    scene->addChild(button);
    std::vector<std::string> heard;
    engine::KeyboardListener* const listener = listenKeys(button, &heard, "button");
    expectMisuse([&] { director()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, scene); },
                 "a listener registered twice");
    if (kCarriesOn) {
        EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 1u);
        director()->handleKeyReleased(6);
        EXPECT_EQ(heard, (std::vector<std::string>{"button:6"})) << "heard once, by its first node";
    }
}

TEST_F(MisuseTest, OneSetOfServicesAtATime) {
    LogLines first;
    const engine::Services services(servicesWith(&first));
    // The misuse is logged through the platform the first set installed.
    LogLines second;
    const std::string line = "engine misuse: a second set of services while one is installed";
#ifndef NDEBUG
    EXPECT_DEATH(engine::Services(servicesWith(&second)), line);
#else
    { const engine::Services again(servicesWith(&second)); }
    EXPECT_EQ(engine::Platform::getInstance(), &first) << "the second set installed nothing";
    { const engine::Services again(servicesWith(&second)); }
    EXPECT_EQ(std::count(first.lines.begin(), first.lines.end(), line), 1);
    EXPECT_EQ(engine::Platform::getInstance(), &first) << "nor did it remove the first set's";
#endif
}

TEST_F(MisuseTest, OneApplicationObjectAtATime) {
    const Game game;
    expectMisuse([] { const Game another; }, "a second application object while one exists");
    if (kCarriesOn) {
        EXPECT_EQ(engine::Application::getInstance(), &game) << "the first stays the one";
    }
}

}  // namespace
}  // namespace enginetest
