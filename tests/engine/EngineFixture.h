#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace enginetest {

// A node that says when it dies.
class Probe : public engine::Layer {
public:
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }

protected:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

// Each test starts from a fresh director with a 720 x 1280 window showing 640 x 1136 design units,
// and leaves nothing behind for the next one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::UserDefault::openInMemory();
        director()->setRenderer(nullptr);
        auto* view = engine::GLView::createWithFrameSize("test", {720.0f, 1280.0f});
        view->setDesignResolutionSize(640.0f, 1136.0f, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
    }
    void TearDown() override {
        director()->setRenderer(nullptr);
        director()->setTraceSink(nullptr);
        engine::Director::reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A finger at design units arrives as the window pixels a real one would report.
    static void down(int id, engine::Vec2 at) {
        double px, py;
        director()->getOpenGLView()->designToPixels(at.x, at.y, &px, &py);
        director()->handleTouchBegan(id, px, py);
    }
    static void move(int id, engine::Vec2 at) {
        double px, py;
        director()->getOpenGLView()->designToPixels(at.x, at.y, &px, &py);
        director()->handleTouchMoved(id, px, py);
    }
    static void up(int id, engine::Vec2 at) {
        double px, py;
        director()->getOpenGLView()->designToPixels(at.x, at.y, &px, &py);
        director()->handleTouchEnded(id, px, py);
    }

    // A scene already running, as the game's first scene would be.
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    // A touch listener on node that appends name to log for each event it hears.
    static engine::TouchListener* listenTouches(engine::Node* node, std::vector<std::string>* log,
                                                const std::string& name, bool claim, bool swallow) {
        auto* listener = engine::TouchListener::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [=](engine::Touch*) {
            log->push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [=](engine::Touch*) { log->push_back(name + ":moved"); };
        listener->onTouchEnded = [=](engine::Touch*) { log->push_back(name + ":ended"); };
        listener->onTouchCancelled = [=](engine::Touch*) { log->push_back(name + ":cancelled"); };
        director()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    static engine::KeyboardListener* listenKeys(engine::Node* node, std::vector<std::string>* log,
                                                const std::string& name) {
        auto* listener = engine::KeyboardListener::create();
        listener->onKeyReleased = [=](int code) { log->push_back(name + ":" + std::to_string(code)); };
        director()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
};

}  // namespace enginetest
