#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class Node;

// A listener is bound to one node with scene-graph priority: the node drawn last hears first.
// It hears nothing while its node is outside the running scene, and is removed with its node.
class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard };

    Kind kind() const { return kind_; }
    Node* node() const { return node_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return node_ != nullptr; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    Node* node_ = nullptr;
    bool enabled_ = true;
};

// One-by-one touch listener: onTouchBegan returns true to claim the touch; only a claiming
// listener hears that touch's moves and its end. A claiming listener that swallows keeps the
// touch from every listener below it.
class TouchListener : public EventListener {
public:
    static TouchListener* create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

protected:
    TouchListener() : EventListener(Kind::Touch) {}

private:
    bool swallow_ = false;
};

// Every keyboard listener hears every key event, in priority order (the topmost popup first).
class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

protected:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

// The platform's key code of the Android back key.
inline constexpr int kKeyBack = 6;

}  // namespace engine
