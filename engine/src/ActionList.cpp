#include "engine/ActionList.h"

#include <utility>

namespace engine {

void ActionList::run(ActionPtr action) {
    if (action) actions_.push_back(std::move(action));
}

void ActionList::step() {
    // By index: a call may start another action, which lands past the ones of this step.
    const std::size_t stepping = actions_.size();
    std::vector<bool> ended(stepping, false);
    stepping_ = true;
    for (std::size_t i = 0; i < stepping && !stopAsked_; ++i) ended[i] = actions_[i]->step();
    stepping_ = false;
    if (stopAsked_) {
        stopAsked_ = false;
        actions_.clear();
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (i < stepping && ended[i]) continue;
        actions_[kept++] = std::move(actions_[i]);
    }
    actions_.resize(kept);
}

void ActionList::stopAll() {
    if (stepping_) {
        stopAsked_ = true;
        return;
    }
    actions_.clear();
}

}  // namespace engine
