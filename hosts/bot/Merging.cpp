#include "Merging.h"

#include <algorithm>

#include "forge/HitTest.h"
#include "forge/WeaponSizes.h"

namespace bot {

namespace {

TouchRect rectOf(const SeenWeapon& weapon) {
    const WeaponSize size = weaponSize(weapon.level);
    return {static_cast<std::int32_t>(weapon.x), static_cast<std::int32_t>(weapon.y), size.width, size.height};
}

}  // namespace

const SeenWeapon* weaponUnderFinger(const std::vector<SeenWeapon>& weapons, float x, float y) {
    const TouchRect finger{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 1, 1};
    const SeenWeapon* lifted = nullptr;
    for (const SeenWeapon& weapon : weapons) {
        const TouchRect rect = rectOf(weapon);
        if (!touchHitsWeapon(rect, finger, rect.width, rect.height)) continue;
        if (lifted == nullptr || static_cast<std::int32_t>(weapon.y) < static_cast<std::int32_t>(lifted->y)) {
            lifted = &weapon;
        }
    }
    return lifted;
}

std::optional<MergeDrag> chooseMerge(const std::vector<SeenWeapon>& weapons, int skip) {
    std::vector<MergeDrag> drags;
    for (const SeenWeapon& start : weapons) {
        const SeenWeapon* const lifted = weaponUnderFinger(weapons, start.x, start.y);
        if (lifted == nullptr || lifted->level >= kTopWeaponLevel) continue;
        for (const SeenWeapon& target : weapons) {
            if (&target == lifted || target.level != lifted->level) continue;
            drags.push_back({start.x, start.y, target.x, target.y, lifted->level});
            break;
        }
    }
    if (drags.empty()) return std::nullopt;
    std::stable_sort(drags.begin(), drags.end(),
                     [](const MergeDrag& a, const MergeDrag& b) { return a.level > b.level; });
    return drags[static_cast<std::size_t>(skip) % drags.size()];
}

}  // namespace bot
