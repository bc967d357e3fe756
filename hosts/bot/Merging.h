#pragma once

#include <optional>
#include <vector>

#include "ForgeView.h"

namespace bot {

// A drag of a weapon: where the finger goes down and where it lets go. A merge drops it on an equal
// weapon; a spread moves it to a free place, to undo a pile of weapons on one spot.
struct WeaponDrag {
    float fromX = 0.0f, fromY = 0.0f;
    float toX = 0.0f, toY = 0.0f;
    std::int32_t level = 0;  // the level of the weapon lifted (of both, for a merge)
    bool merge = true;
};

// The weapons the forge may lift when a finger goes down at (x, y): of the weapons under the
// finger, the lowest on the screen; where several share that height the forge takes the one in the
// later anvil slot, which the screen does not tell, so all of them are returned. Empty when the
// finger touches none.
std::vector<const SeenWeapon*> weaponsUnderFinger(const std::vector<SeenWeapon>& weapons, float x, float y);

// A drag that merges two weapons of one level, the highest level first: the finger goes down on
// the centre of a weapon that it surely lifts there, and lets go on the centre of another of that
// level. `skip` passes over that many possible drags first, so that a drag that did not merge (one
// of the two was still being made) is not tried again at once. When no merge is sure but weapons of
// different levels lie piled on one spot, the drag moves the one on top to a free place. None when
// no two equal weapons below the top level lie on the board.
std::optional<WeaponDrag> chooseMerge(const std::vector<SeenWeapon>& weapons, int skip);

// chooseMerge that remembers its last answer: the bot looks every few frames and mostly finds
// the board as the last look saw it, where the choice (a function of the weapons seen and of
// skip alone) is the one it made then.
class MergeChooser {
public:
    std::optional<WeaponDrag> choose(const std::vector<SeenWeapon>& weapons, int skip);

private:
    bool asLastTime(const std::vector<SeenWeapon>& weapons, int skip) const;

    bool chosen_ = false;
    std::vector<SeenWeapon> weapons_;
    int skip_ = 0;
    std::optional<WeaponDrag> drag_;
};

}  // namespace bot
