#pragma once

#include <vector>

#include "engine/Action.h"

namespace engine {

// The actions of a screen, playing side by side: its per-frame function steps them all once a
// frame, in the order they were started, and drops each one that has ended. An action started
// while they step (from a call) plays its first frame in the next step.
class ActionList {
public:
    void run(ActionPtr action);
    void step();
    bool running() const { return !actions_.empty(); }  // whether any action has not ended
    // Drops every action; from a call while they step, once that call returns.
    void stopAll();

private:
    std::vector<ActionPtr> actions_;
    bool stepping_ = false;
    bool stopAsked_ = false;
};

}  // namespace engine
