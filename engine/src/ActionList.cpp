#include "engine/ActionList.h"

#include <utility>

namespace engine {

void ActionList::run(ActionPtr action) {
    if (action) actions_.push_back(std::move(action));
}

void ActionList::step() {
    // By index: a call may start another action, which lands past the ones of this step. An
    // action that ended is let go at once, the gaps closed after the step.
    const std::size_t stepping = actions_.size();
    stepping_ = true;
    for (std::size_t i = 0; i < stepping && !stopAsked_; ++i) {
        if (actions_[i]->step()) actions_[i].reset();
    }
    stepping_ = false;
    if (stopAsked_) {
        stopAsked_ = false;
        actions_.clear();
        return;
    }
    std::erase(actions_, nullptr);
}

void ActionList::stopAll() {
    if (stepping_) {
        stopAsked_ = true;
        return;
    }
    actions_.clear();
}

}  // namespace engine
