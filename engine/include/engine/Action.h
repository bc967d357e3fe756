#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

// An animation counted in frames. The frame time is never used: a game plays the same frames on
// every machine, and an action steps in the same frame, to the same values, as a frame counter
// written by hand would.
//
// Each step() plays one frame. An action that takes a frame (a delay, a fade, a move, a scale)
// plays in the frame it is stepped in; one that takes none (a call) happens at once, so that in a
// sequence it happens in the frame the action before it ended (or, first in line, in the frame
// the sequence starts). The nodes an action changes must outlive it: a screen keeps its actions
// beside the nodes they animate.
class Action {
public:
    virtual ~Action() = default;

    // Plays one frame; true once the action has ended. Stepping an ended action does nothing.
    bool step() {
        bool frameLeft = true;
        return play(frameLeft);
    }

    // Plays what is due now: the actions that take no frame, and, while `frameLeft` is true, one
    // frame of one that takes a frame, which sets it to false. True once the action has ended.
    // This is how actions inside others share their frame.
    virtual bool play(bool& frameLeft) = 0;
    // Back to where it was before its first step: how a repeat plays it again.
    virtual void restart() = 0;
    // True for an action that happens without using a frame.
    virtual bool takesNoFrame() const { return false; }
};

using ActionPtr = std::unique_ptr<Action>;

// Waits `frames` frames: a call after it happens in its last frame, an action that takes a frame
// plays from the frame after. 0 or fewer takes no frame.
ActionPtr delay(int frames);

// Calls `what` once, without using a frame.
ActionPtr call(std::function<void()> what);

// Plays each action after the other.
ActionPtr sequence(std::vector<ActionPtr> actions);
template <class... Actions>
ActionPtr sequence(ActionPtr first, Actions... rest) {
    std::vector<ActionPtr> actions;
    actions.push_back(std::move(first));
    (actions.push_back(std::move(rest)), ...);
    return sequence(std::move(actions));
}

// Plays `action` again each time it ends, without end: from the same frame when that frame is
// still free, else its calls at once and the rest from the next frame. An action that takes no
// frame is played once a frame.
ActionPtr repeat(ActionPtr action);

// Plays `action` for `frames` frames at most: it ends in that frame, after the action's step, or
// with the action when that ends first.
ActionPtr forFrames(int frames, ActionPtr action);

// The opacity of `nodes` (all shown alike) moves by `perFrame` a frame towards `to`, landing on
// it, from the first node's opacity when the fade starts; shown clamped to 0 .. 255. Here and in
// the two below, a step of 0 lands on the end in one frame.
ActionPtr fade(std::vector<Node*> nodes, int to, int perFrame);

// The node's position moves by `perFrame` a frame on each axis towards `to`, landing on it, from
// where the node is when the move starts.
ActionPtr move(Node* node, Vec2 to, float perFrame);

// The node's scale moves by `perFrame` a frame towards `to`, landing on it, from its scale when
// the change starts.
ActionPtr scale(Node* node, float to, float perFrame);

}  // namespace engine
