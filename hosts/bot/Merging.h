#pragma once

#include <optional>
#include <vector>

#include "ForgeView.h"

namespace bot {

// A drag that should merge two equal weapons: where the finger goes down and where it lets go.
struct MergeDrag {
    float fromX = 0.0f, fromY = 0.0f;
    float toX = 0.0f, toY = 0.0f;
    std::int32_t level = 0;  // the level of the two weapons
};

// The weapon the forge lifts when a finger goes down at (x, y): of the weapons under the finger,
// the lowest on the screen. nullptr when the finger touches none.
const SeenWeapon* weaponUnderFinger(const std::vector<SeenWeapon>& weapons, float x, float y);

// A drag that merges two weapons of one level, the highest level first: the finger goes down on
// the centre of a weapon it lifts there, and lets go on the centre of another of that level.
// `skip` passes over that many possible drags first, so that a drag that did not merge (one of
// the two was still being made) is not tried again at once. None when no two equal weapons below
// the top level lie on the board.
std::optional<MergeDrag> chooseMerge(const std::vector<SeenWeapon>& weapons, int skip);

}  // namespace bot
