#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Geometry.h"

namespace engine {

class Node;

// Delivers touches and keys to the listeners of the running scene, by scene-graph priority:
// the order in which the scene is drawn, last drawn first. Listeners added while an event is
// being delivered hear only later events; listeners removed meanwhile hear nothing more.
class EventDispatcher {
public:
    // Retains the listener until its node is removed or destroyed, or removeListener.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    std::size_t listenerCount() const { return listeners_.size(); }

    // Delivery, in design units; called by the director.
    void dispatchTouchBegan(int id, Vec2 location, Vec2 pixels);
    void dispatchTouchMoved(int id, Vec2 location, Vec2 pixels);
    void dispatchTouchEnded(int id, Vec2 location, Vec2 pixels);
    void dispatchTouchCancelled(int id, Vec2 location, Vec2 pixels);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    void clear();  // drop every listener and touch (director reset)

    // Whether several fingers are heard at once (the platform's way, the default), or only one:
    // then a finger that goes down while another is down is not heard at all, up to its lift,
    // unless the finger down rests on nothing its listeners answer (none claimed it, or each
    // marked it resting): the new finger takes over, and the resting one is cancelled and not
    // heard again up to its lift.
    void setMultipleTouches(bool allowed);

private:
    struct ActiveTouch {
        Vec2 start;
        Vec2 previous;
        Vec2 previousPixels;
        std::vector<EventListener*> claimedBy;  // retained, in priority order
        bool answered = false;                  // a claimer did not mark it resting
    };
    std::vector<EventListener*> listenersByPriority(EventListener::Kind kind) const;
    void finishTouch(int id, Vec2 location, Vec2 pixels, bool cancelled);
    // With one finger heard: whether the finger down keeps a new finger out; if not, it is
    // cancelled and the new finger may lead.
    bool leadingFingerHolds();

    // Whether a finger's event is heard when only one finger is: the one that went down first.
    bool heard(int id) const { return multipleTouches_ || leading_ == id; }

    std::vector<EventListener*> listeners_;  // retained
    std::map<int, ActiveTouch> touches_;
    bool multipleTouches_ = true;
    std::optional<int> leading_;  // with one finger only: the finger down that is heard
};

}  // namespace engine
