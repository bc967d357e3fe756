#include "engine/EventDispatcher.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Director.h"
#include "engine/Misuse.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// A listener and the place of its node in the order the scene is drawn.
struct Ranked {
    EventListener* listener;
    std::size_t drawPosition;
};
constexpr std::size_t kNotDrawn = std::numeric_limits<std::size_t>::max();

// Numbers the nodes in the order the scene is drawn (a parent before its children, children in
// drawing order; every node counts, visible or not, so a hidden node keeps its place in the
// order) and gives each listener the number of its node. A touch asks for a handful of
// listeners among hundreds of nodes, so it stops as soon as every listener has its number.
// False once it has stopped.
bool numberInDrawingOrder(const Node* node, std::size_t& next, std::vector<Ranked>& ranked, std::size_t& unplaced) {
    const std::size_t position = next++;
    for (Ranked& r : ranked) {
        if (r.drawPosition == kNotDrawn && r.listener->node() == node) {
            r.drawPosition = position;
            --unplaced;
        }
    }
    if (unplaced == 0) return false;
    for (const Node* child : node->getChildren()) {
        if (!numberInDrawingOrder(child, next, ranked, unplaced)) return false;
    }
    return true;
}

// A listener may hear an event only while it is registered, enabled and its node runs.
bool canHear(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && listener->node()->isRunning();
}

// Listeners retained for the length of one delivery, so a callback may remove any of them.
class RetainedListeners {
public:
    explicit RetainedListeners(std::vector<EventListener*> listeners) : listeners_(std::move(listeners)) {
        for (EventListener* l : listeners_) l->retain();
    }
    ~RetainedListeners() {
        for (EventListener* l : listeners_) l->release();
    }
    RetainedListeners(const RetainedListeners&) = delete;
    RetainedListeners& operator=(const RetainedListeners&) = delete;
    const std::vector<EventListener*>& get() const { return listeners_; }

private:
    std::vector<EventListener*> listeners_;
};

}  // namespace

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->isRegistered()) {
        reportMisuse("a listener registered twice");
        return;
    }
    listener->retain();
    listener->node_ = node;
    node->hasListeners_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    std::vector<EventListener*> removed;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (l->node_ != node) return false;
        removed.push_back(l);
        return true;
    });
    for (EventListener* l : removed) {
        l->node_ = nullptr;
        // A touch it had claimed no longer reaches it; drop the claim's reference too.
        for (auto& [id, touch] : touches_) {
            auto& claimers = touch.claimedBy;
            const auto it = std::find(claimers.begin(), claimers.end(), l);
            if (it != claimers.end()) {
                claimers.erase(it);
                l->release();
            }
        }
        l->release();
    }
}

std::vector<EventListener*> EventDispatcher::listenersByPriority(EventListener::Kind kind) const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return {};
    std::vector<Ranked> ranked;
    for (EventListener* l : listeners_) {
        if (l->kind() == kind && canHear(l)) ranked.push_back({l, kNotDrawn});
    }
    std::size_t next = 0;
    std::size_t unplaced = ranked.size();
    if (unplaced > 0) numberInDrawingOrder(scene, next, ranked, unplaced);
    // A listener whose node is not in the running scene hears nothing.
    std::erase_if(ranked, [](const Ranked& r) { return r.drawPosition == kNotDrawn; });
    // Drawn last hears first; listeners of one node keep the order in which they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& l, const Ranked& r) { return l.drawPosition > r.drawPosition; });
    std::vector<EventListener*> result;
    result.reserve(ranked.size());
    for (const Ranked& r : ranked) result.push_back(r.listener);
    return result;
}

void EventDispatcher::setMultipleTouches(bool allowed) {
    multipleTouches_ = allowed;
    leading_.reset();
}

bool EventDispatcher::leadingFingerHolds() {
    const int leader = *leading_;
    const auto found = touches_.find(leader);
    if (found != touches_.end() && found->second.answered) return true;
    if (found != touches_.end()) finishTouch(leader, found->second.previous, found->second.previousPixels, true);
    leading_.reset();
    return false;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location, Vec2 pixels) {
    if (!multipleTouches_ && leading_ && *leading_ != id && leadingFingerHolds()) return;  // not heard
    if (touches_.count(id)) finishTouch(id, location, pixels, false);  // a lost "up": end it first
    if (!multipleTouches_) leading_ = id;

    std::vector<EventListener*> claimers;
    bool answered = false;
    {
        const RetainedListeners candidates(listenersByPriority(EventListener::Kind::Touch));
        for (EventListener* l : candidates.get()) {
            if (!canHear(l)) continue;  // removed or suspended by an earlier listener
            auto* touchListener = static_cast<TouchListener*>(l);
            // Copies: a handler may replace the listener's functions while it runs.
            const auto began = touchListener->onTouchBegan;
            if (!began) continue;
            Touch touch(id, location, location, location, pixels);
            const RefPtr<Node> keep(l->node());  // a handler may remove its own node
            if (!began(&touch)) continue;
            if (!l->isRegistered()) continue;  // claimed, then removed itself
            answered = answered || !touch.isResting();
            l->retain();
            claimers.push_back(l);
            if (touchListener->isSwallowTouches()) break;
        }
    }
    if (claimers.empty()) return;
    auto& active = touches_[id];
    for (EventListener* l : active.claimedBy) l->release();  // a nested began for the same id
    active = ActiveTouch{location, location, pixels, std::move(claimers), answered};
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location, Vec2 pixels) {
    if (!heard(id)) return;
    const auto found = touches_.find(id);
    if (found == touches_.end()) return;
    const Vec2 start = found->second.start;
    const Vec2 previous = found->second.previous;
    found->second.previous = location;
    found->second.previousPixels = pixels;
    const RetainedListeners claimers(found->second.claimedBy);
    for (EventListener* l : claimers.get()) {
        if (!canHear(l)) continue;
        const auto moved = static_cast<TouchListener*>(l)->onTouchMoved;
        if (!moved) continue;
        Touch touch(id, location, start, previous, pixels);
        const RefPtr<Node> keep(l->node());
        moved(&touch);
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location, Vec2 pixels) {
    finishTouch(id, location, pixels, false);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location, Vec2 pixels) {
    finishTouch(id, location, pixels, true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, Vec2 pixels, bool cancelled) {
    if (!heard(id)) return;
    if (!multipleTouches_) leading_.reset();
    const auto found = touches_.find(id);
    if (found == touches_.end()) return;
    const ActiveTouch active = std::move(found->second);
    touches_.erase(found);
    for (EventListener* l : active.claimedBy) {
        if (canHear(l)) {
            auto* touchListener = static_cast<TouchListener*>(l);
            const auto handler = cancelled ? touchListener->onTouchCancelled : touchListener->onTouchEnded;
            if (handler) {
                Touch touch(id, location, active.start, active.previous, pixels);
                const RefPtr<Node> keep(l->node());
                handler(&touch);
            }
        }
    }
    for (EventListener* l : active.claimedBy) l->release();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    const RetainedListeners listeners(listenersByPriority(EventListener::Kind::Keyboard));
    for (EventListener* l : listeners.get()) {
        if (!canHear(l)) continue;
        const auto pressed = static_cast<KeyboardListener*>(l)->onKeyPressed;
        const RefPtr<Node> keep(l->node());
        if (pressed) pressed(keyCode);
    }
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    const RetainedListeners listeners(listenersByPriority(EventListener::Kind::Keyboard));
    for (EventListener* l : listeners.get()) {
        if (!canHear(l)) continue;
        const auto released = static_cast<KeyboardListener*>(l)->onKeyReleased;
        const RefPtr<Node> keep(l->node());
        if (released) released(keyCode);
    }
}

void EventDispatcher::clear() {
    std::vector<EventListener*> listeners;
    listeners.swap(listeners_);
    std::map<int, ActiveTouch> touches;
    touches.swap(touches_);
    leading_.reset();
    for (auto& [id, touch] : touches) {
        for (EventListener* l : touch.claimedBy) l->release();
    }
    for (EventListener* l : listeners) {
        l->node_ = nullptr;
        l->release();
    }
}

}  // namespace engine
