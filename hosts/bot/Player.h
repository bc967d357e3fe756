#pragma once

#include <cstdint>

#include "ForgeView.h"
#include "Merging.h"
#include "Touches.h"

namespace bot {

class Shopper;

// Plays the forge as a player would: closes what covers the board, merges equal weapons, makes a
// weapon while stamina lasts, and lets the shopper (if any) go to the market.
class Player {
public:
    explicit Player(Shopper* shopper) : shopper_(shopper) {}

    // The next moves for what the screen shows; empty when there is nothing to do but wait.
    Moves next(const ForgeView& view, std::int64_t frame);

    // The last drag did or did not merge (the weapons on the board went down by one).
    void mergeResult(bool merged) { failedMerges_ = merged ? 0 : failedMerges_ + 1; }

private:
    Moves answerScreen(const ForgeView& view, std::int64_t frame);

    Shopper* const shopper_;
    int failedMerges_ = 0;
    MergeChooser merges_;
};

}  // namespace bot
