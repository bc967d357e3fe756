/*
 * Drives the director's scene stack frame by frame and checks which scenes tick, receive input and
 * get destroyed. Scenes made by the fixture write their ticks, touches and keys to one shared log,
 * which a test empties between steps, so each comparison covers just the calls since the last one.
 * Scene changes and schedule changes are also made from inside a tick, where they must not disturb
 * the step in progress. Further tests cover stopped animation, input queued from another thread,
 * and the end and reset of the director.
 */
#include <thread>

#include "EngineFixture.h"

namespace enginetest {
namespace {

using engine::Scene;

// The log belongs to the fixture because the callbacks of several scenes write to it, and their
// order across scenes is what the tests compare.
class SceneStackTest : public EngineTest {
protected:
    // A scene with a ticking layer and a touch and key listener that log under name.
    Scene* makeScene(const std::string& name, bool* destroyed = nullptr) {
        Scene* scene = Scene::create();
        engine::Layer* layer = Probe::create(destroyed);
        scene->addChild(layer);
        // The name is captured by value, since the function runs long after makeScene has
        // returned.
        layer->schedule([this, name](float) { log_.push_back(name + ":tick"); });
        listenTouches(layer, &log_, name, true, true);
        listenKeys(layer, &log_, name);
        return scene;
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // Swapping with an empty vector hands over the entries and clears the log in one step.
        taken.swap(log_);
        return taken;
    }
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(SceneStackTest, APushedSceneSuspendsTheOneBelowUntilItIsPopped) {
    Scene* forge = makeScene("forge");
    director()->runWithScene(forge);
    director()->mainLoop();
    EXPECT_EQ(take(), (Log{"forge:tick"}));

    bool popupGone = false;
    Scene* popup = makeScene("popup", &popupGone);
    director()->pushScene(popup);
    // The covered scene stops running but stays on the stack. That is why the log below holds
    // popup entries alone, and why popping can resume it without a new runWithScene.
    EXPECT_FALSE(forge->isRunning());
    EXPECT_EQ(director()->getRunningScene(), popup);
    director()->mainLoop();
    down(0, {100, 100});
    up(0, {100, 100});
    director()->handleKeyReleased(6);
    EXPECT_EQ(take(), (Log{"popup:tick", "popup:began", "popup:ended", "popup:6"}));

    director()->popScene();
    EXPECT_TRUE(forge->isRunning());
    EXPECT_FALSE(popupGone);  // retired until the end of the frame
    director()->mainLoop();
    EXPECT_TRUE(popupGone);
    director()->handleKeyReleased(6);
    EXPECT_EQ(take(), (Log{"forge:tick", "forge:6"}));
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
}

TEST_F(SceneStackTest, ASceneMayReplaceOrPopItselfFromItsOwnTick) {
    bool titleGone = false;
    Scene* title = makeScene("title", &titleGone);
    director()->runWithScene(title);
    Scene* forge = makeScene("forge");
    // A node holds one scheduled function, so this takes the place of the layer's logging tick.
    title->getChildren().front()->schedule([&](float) { director()->replaceScene(forge); });
    director()->mainLoop();
    EXPECT_TRUE(titleGone);
    EXPECT_EQ(director()->getRunningScene(), forge);
    // Discards what the first frame logged, so that the next comparison starts from nothing.
    take();

    Scene* ads = Scene::create();
    bool adsGone = false;
    engine::Layer* adsLayer = Probe::create(&adsGone);
    ads->addChild(adsLayer);
    adsLayer->schedule([&](float) { director()->popScene(); });
    director()->pushScene(ads);
    director()->mainLoop();  // the forge's tick came first in registration order, then the pop
    EXPECT_TRUE(adsGone);
    EXPECT_EQ(director()->getRunningScene(), forge);
    EXPECT_EQ(take(), (Log{}));  // the forge was still covered when its turn came
    director()->mainLoop();
    EXPECT_EQ(take(), (Log{"forge:tick"}));
}

TEST_F(SceneStackTest, PoppingTheLastSceneEndsTheDirector) {
    std::vector<std::string> trace;
    director()->setTraceSink([&](const char* op) { trace.emplace_back(op); });
    director()->runWithScene(makeScene("only"));
    director()->popScene();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_TRUE(director()->getSceneStack().empty());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Neither a frame nor a key may reach the popped scene once the director has ended, and the
    // trace must not gain a second entry.
    director()->mainLoop();
    director()->handleKeyReleased(6);
    EXPECT_EQ(take(), (Log{}));
    EXPECT_EQ(trace, (Log{"end"}));
}

TEST_F(SceneStackTest, StoppedAnimationFreezesTicksButNotQueuedInput) {
    std::vector<std::string> trace;
    director()->setTraceSink([&](const char* op) { trace.emplace_back(op); });
    director()->runWithScene(makeScene("forge"));
    director()->stopAnimation();
    // Kept as a starting value because the frame counter goes on while the animation is stopped:
    // two frames add 2, though no tick runs.
    const auto framesBefore = director()->getTotalFrames();
    director()->queueInput(engine::Director::InputKind::KeyReleased, 6);
    // The first of the two frames takes the key from the queue; the second shows that it is not
    // delivered again.
    director()->mainLoop();
    director()->mainLoop();
    EXPECT_EQ(take(), (Log{"forge:6"}));
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 2);
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_EQ(take(), (Log{"forge:tick"}));
    EXPECT_EQ(trace, (Log{"stopAnimation", "startAnimation"}));
}

TEST_F(SceneStackTest, FunctionsRegisteredDuringAStepWaitAndRemovedOnesAreSkipped) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    engine::Node* third = engine::Node::create();
    engine::Node* fourth = engine::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    scene->addChild(fourth);
    std::vector<std::string> calls;
    bool firstFrame = true;
    first->schedule([&](float delta) {
        calls.push_back("first");
        EXPECT_FLOAT_EQ(delta, 1.0f / 60.0f);
        // The changes below are for one frame only. Repeated, they would reschedule second in each
        // step and so put it off every time, and would use third after its removal, when it may
        // already be destroyed.
        if (!firstFrame) return;
        firstFrame = false;
        // Second has a place in the tree but no function until now, so it must wait for the next
        // frame even though the step is still under way.
        second->schedule([&](float) { calls.push_back("second"); });
        third->removeFromParent();
        fourth->unschedule();  // still running, but its function is gone
    });
    // Both are registered after first, so they are still due when its function takes them out, and
    // neither may run even once.
    third->schedule([&](float) { calls.push_back("third"); });
    fourth->schedule([&](float) { calls.push_back("fourth"); });
    director()->mainLoop();
    EXPECT_EQ(calls, (Log{"first"}));
    calls.clear();
    director()->mainLoop();
    EXPECT_EQ(calls, (Log{"first", "second"}));
}

// A function that drops or replaces itself keeps running to its end (its captures stay alive);
// a replacement waits for the next frame; functions added meanwhile in numbers do not disturb the
// ones still to run.
TEST_F(SceneStackTest, AFunctionMayReplaceOrDropItselfWhileItRuns) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    engine::Node* quitter = engine::Node::create();
    engine::Node* changer = engine::Node::create();
    engine::Node* last = engine::Node::create();
    scene->addChild(quitter);
    scene->addChild(changer);
    scene->addChild(last);
    std::vector<std::string> calls;
    const std::string quitterName(40, 'q');  // on the heap: freed with the function if it went early
    quitter->schedule([&calls, quitter, quitterName](float) {
        // The function's own captures are read after this call, so the schedule may not destroy it
        // before it returns.
        quitter->unschedule();
        calls.push_back(quitterName.substr(0, 1));
    });
    std::vector<engine::Node*> crowd;
    // The name is again a long string held by the function itself, and it is read after the
    // replacement and the hundred additions below.
    changer->schedule([&, changerName = std::string(40, 'c')](float) {
        changer->schedule([&](float) { calls.push_back("c2"); });
        for (int i = 0; i < 100; ++i) {  // grows the schedule while this function runs
            engine::Node* extra = engine::Node::create();
            scene->addChild(extra);
            extra->schedule([&](float) { calls.push_back("extra"); });
            crowd.push_back(extra);
        }
        calls.push_back(changerName.substr(0, 1));
    });
    last->schedule([&](float) { calls.push_back("last"); });
    director()->mainLoop();
    // Neither c2 nor any of the extras appears, though all were registered during this frame; last
    // still runs after them.
    EXPECT_EQ(calls, (Log{"q", "c", "last"}));
    EXPECT_FALSE(quitter->isScheduled());
    EXPECT_TRUE(changer->isScheduled());
    calls.clear();
    // Takes the crowd out so that the next frame shows just the order of the two that remain. The
    // replacement counts as a new registration, so c2 now comes after last.
    for (engine::Node* extra : crowd) extra->removeFromParent();
    director()->mainLoop();
    EXPECT_EQ(calls, (Log{"last", "c2"}));
}

// A host whose events come from its own thread queues them; they arrive in order, between frames.
TEST_F(SceneStackTest, InputQueuedFromAnotherThreadArrivesWithTheNextFrames) {
    director()->runWithScene(makeScene("forge"));
    constexpr int kKeys = 200;
    std::thread host([] {
        // The loop index serves as the key code, so a lost, doubled or swapped event shows in the
        // comparison at the end.
        for (int i = 0; i < kKeys; ++i) director()->queueInput(engine::Director::InputKind::KeyReleased, i);
    });
    for (int frame = 0; frame < 50; ++frame) director()->mainLoop();
    host.join();
    // Takes in whatever the thread queued after the last frame of the loop. It must follow the
    // join, when nothing more can arrive.
    director()->mainLoop();
    Log keys;
    for (const std::string& entry : take()) {
        // Ticks are mixed in with the keys at places that depend on thread timing, so they are
        // left out before comparing.
        if (entry != "forge:tick") keys.push_back(entry);
    }
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(kKeys));
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(keys[i], "forge:" + std::to_string(i));
}

TEST_F(SceneStackTest, ResetTearsDownEveryScene) {
    bool aGone = false, bGone = false;
    director()->runWithScene(makeScene("a", &aGone));
    director()->pushScene(makeScene("b", &bGone));
    // Brings the frame count above zero, so that the check for 0 below means something. Scene a is
    // covered by then, so reset has to reach the whole stack and not just the running scene.
    director()->mainLoop();
    engine::Director::reset();
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
}

}  // namespace
}  // namespace enginetest
