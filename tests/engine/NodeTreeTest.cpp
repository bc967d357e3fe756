/*
 * Exercises the node tree through its public calls: drawing order, reference-counted ownership,
 * scheduled functions, listeners, running state and coordinate transforms. A test builds a small
 * tree, usually lets a frame or an explicit drain of the autorelease pool pass, then checks flags,
 * counters or logs written by callbacks. A node from create is first held by the pool; a parent
 * takes a reference of its own, and a test that needs a node past its removal calls retain and
 * later release. The director, its dispatcher and the pool are shared engine state, so the order
 * of adding, draining and removing decides when a node dies.
 */
#include <cmath>
#include <thread>

#include "EngineFixture.h"
#include "engine/Node.h"

namespace enginetest {
namespace {

using engine::Layer;
using engine::Node;
using engine::Sprite;

class NodeTreeTest : public EngineTest {};

// Returns the list by value, so a result is a snapshot that later changes to the tree do not
// alter.
std::vector<Node*> childrenOf(const Node* parent) { return parent->getChildren(); }

TEST_F(NodeTreeTest, ChildrenAreDrawnByZThenArrivalAndOnlyARealZChangeReorders) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{b, d, a, c}));

    a->setLocalZOrder(5);  // same z: keeps its place before c
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{b, d, a, c}));

    // The value ends where it began, but each call is a change of its own: a leaves the fives at 4
    // and re-enters them behind c.
    a->setLocalZOrder(4);
    a->setLocalZOrder(5);  // a real change: now the latest arrival among the fives
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{b, d, c, a}));

    b->setLocalZOrder(9);
    EXPECT_EQ(childrenOf(parent), (std::vector<Node*>{d, c, a, b}));
    engine::AutoreleasePool::drain();
}

TEST_F(NodeTreeTest, TheTreeOwnsItsChildrenAndThePoolOwnsTheRest) {
    bool parentGone = false, childGone = false, grandchildGone = false, orphanGone = false;
    Node* parent = Probe::create(&parentGone);
    Node* child = Probe::create(&childGone);
    Node* grandchild = Probe::create(&grandchildGone);
    Probe::create(&orphanGone);
    // The parent has no parent of its own, so without this reference the drain below would destroy
    // it and everything under it.
    parent->retain();
    parent->addChild(child);
    child->addChild(grandchild);
    EXPECT_EQ(child->getReferenceCount(), 2u);  // its creation's and its parent's

    engine::AutoreleasePool::drain();
    EXPECT_TRUE(orphanGone);
    EXPECT_FALSE(childGone);
    EXPECT_FALSE(grandchildGone);

    // Removal drops the parent's reference, so the child needs this one to survive it. The count
    // goes from 1 to 2 here, back to 1 on removal, to 2 on the second addChild and to 1 after
    // release, which leaves the parent as the sole owner again.
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    parent->addChild(child);
    child->release();

    parent->release();  // the parent's death releases the whole tree under it
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(grandchildGone);
}

TEST_F(NodeTreeTest, RemovingANodeTakesTheScheduleAndListenersOfItsWholeSubtree) {
    engine::Scene* scene = runScene();
    Node* popup = Layer::create();
    Node* inner = Sprite::create();
    popup->addChild(inner);
    scene->addChild(popup);
    int ticks = 0;
    popup->schedule([&](float) { ++ticks; });
    inner->schedule([&](float) { ++ticks; });
    std::vector<std::string> log;
    listenTouches(inner, &log, "inner", true, true);
    listenKeys(popup, &log, "popup");
    auto* dispatcher = director()->getEventDispatcher();
    EXPECT_EQ(dispatcher->listenerCount(), 2u);

    // One tick from popup and one from inner make 2; the same total after the second frame shows
    // that neither function ran again.
    director()->mainLoop();
    EXPECT_EQ(ticks, 2);

    // Keeps popup, and through it inner, alive between leaving the scene and being added again.
    popup->retain();
    popup->removeFromParent();
    EXPECT_FALSE(popup->isRunning());
    EXPECT_FALSE(inner->isRunning());
    EXPECT_FALSE(popup->isScheduled());
    EXPECT_FALSE(inner->isScheduled());
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
    scene->addChild(popup);  // back in: running again, but what was removed stays removed
    popup->release();
    EXPECT_TRUE(inner->isRunning());
    director()->mainLoop();
    // Both kinds of input are sent, since inner listened for touches and popup for keys; an empty
    // log shows that adding the subtree back restored neither listener.
    down(0, {10, 10});
    director()->handleKeyReleased(6);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(NodeTreeTest, DestroyingANodeUnregistersItsListenersAndSchedule) {
    runScene();
    Node* loose = Node::create();  // never added: held by the pool only
    int ticks = 0;
    loose->schedule([&](float) { ++ticks; });
    std::vector<std::string> log;
    listenKeys(loose, &log, "loose");
    // Drops the last reference to loose. Its function and listener refer to ticks and log, which
    // outlive it, so a stray call below would show in the checks.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
    director()->mainLoop();
    director()->handleKeyReleased(6);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(NodeTreeTest, ANodeMayRemoveItselfFromItsOwnCallbacks) {
    engine::Scene* scene = runScene();
    bool tickerGone = false, buttonGone = false;
    Node* ticker = Probe::create(&tickerGone);
    Node* button = Probe::create(&buttonGone);
    scene->addChild(ticker);
    scene->addChild(button);
    int ticks = 0;
    ticker->schedule([&, ticker](float) {
        ++ticks;
        ticker->removeFromParent();
        ticker->setVisible(false);  // still alive until the callback returns
    });
    auto* listener = engine::TouchListener::create();
    // Accepts the touch, so that its end is delivered to onTouchEnded.
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    // As with the ticker, the second call needs button to outlive its own removal until the
    // callback returns.
    listener->onTouchEnded = [button](engine::Touch*) {
        button->removeFromParent();
        button->setOpacity(0);
    };
    director()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, button);
    // Gives up the pool's references first, leaving the scene as the owner of both nodes, so that
    // their removal inside the callbacks is what ends them.
    engine::AutoreleasePool::drain();

    director()->mainLoop();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(tickerGone);
    down(0, {5, 5});
    up(0, {5, 5});
    EXPECT_TRUE(buttonGone);
    director()->mainLoop();
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTreeTest, RunningFollowsTheRunningScene) {
    Node* early = Node::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(early);
    EXPECT_FALSE(early->isRunning());
    director()->runWithScene(scene);
    EXPECT_TRUE(early->isRunning());
    // Late gets its child before it joins the running tree, so entering has to reach down the
    // whole subtree and not just the node being added.
    Node* late = Node::create();
    Node* lateChild = Node::create();
    late->addChild(lateChild);
    early->addChild(late);
    EXPECT_TRUE(lateChild->isRunning());
}

// A screen's member objects (its store and sound helpers derive from Layer) are also made as
// temporaries on the host's callback thread, while the main thread runs frames.
TEST_F(NodeTreeTest, MemberNodesLiveOnAnyThreadWithoutTouchingTheEngine) {
    // Built directly rather than through create: it lives on the stack, starts with a count of 1
    // and is destroyed at the end of its scope, without the pool. The constructor sets a position
    // so that ordinary node calls are covered too.
    struct Member : Layer {
        Member() { setPosition(1, 2); }
    };
    engine::Scene* scene = runScene();
    int ticks = 0;
    for (int i = 0; i < 20; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule([&](float) { ++ticks; });
    }
    // The thread captures nothing and leaves ticks alone, so the counter is written by the main
    // thread only and needs no lock.
    std::thread host([] {
        for (int i = 0; i < 2000; ++i) {
            Member temporary;
            EXPECT_EQ(temporary.getReferenceCount(), 1u);
        }
    });
    for (int frame = 0; frame < 100; ++frame) {
        Node* churn = Node::create();  // the main thread keeps changing the schedule meanwhile
        scene->addChild(churn);
        churn->schedule([](float) {});
        director()->mainLoop();
        churn->removeFromParent();
    }
    host.join();
    // The 20 lasting nodes tick once in each of the 100 frames. The churn nodes have an empty
    // function, so they do not add to the sum.
    EXPECT_EQ(ticks, 20 * 100);
    Member onMainThread;
    EXPECT_FALSE(onMainThread.isRunning());
}

TEST_F(NodeTreeTest, TransformsPlaceTheAnchorOnThePosition) {
    engine::Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setPosition(200, 300);  // anchor at the centre by default
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0, 0});
    child->setPosition(5, 5);
    parent->addChild(child);
    scene->addChild(parent);

    // The parent's lower left corner is at (200 - 50, 300 - 25) = (150, 275), half its size away
    // from its position. The child's anchor is its own corner, so its position (5, 5) adds
    // directly and gives (155, 280).
    const engine::Vec2 corner = child->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 155.0f);
    EXPECT_FLOAT_EQ(corner.y, 280.0f);

    parent->setRotation(90);  // clockwise: local +x points down the screen
    parent->setScale(2);
    // The point is (10, 0) from the anchor at (50, 25). Scaling makes that (20, 0), the clockwise
    // quarter turn makes it (0, -20), and adding the position gives (200, 280). The sines and
    // cosines round, hence the tolerance in the checks.
    const engine::Vec2 turned = parent->convertToWorldSpace({60, 25});  // 10 right of the centre
    EXPECT_NEAR(turned.x, 200.0f, 1e-3);
    EXPECT_NEAR(turned.y, 280.0f, 1e-3);
    const engine::Vec2 back = parent->convertToNodeSpace(turned);
    EXPECT_NEAR(back.x, 60.0f, 1e-3);
    EXPECT_NEAR(back.y, 25.0f, 1e-3);

    Layer* layer = Layer::create();  // a layer ignores its anchor: its origin is its position
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(0, -5);
    scene->addChild(layer);
    // Had the anchor counted, half the height of 1136 would have been taken off as well and y
    // would be -573.
    EXPECT_FLOAT_EQ(layer->convertToWorldSpace({0, 0}).y, -5.0f);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 640.0f);
    EXPECT_FLOAT_EQ(layer->getContentSize().height, 1136.0f);
}

}  // namespace
}  // namespace enginetest
