#include "Merging.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "forge/HitTest.h"
#include "forge/WeaponSizes.h"

namespace bot {

namespace {

TouchRect rectOf(const SeenWeapon& weapon) {
    const WeaponSize size = weaponSize(weapon.level);
    return {static_cast<std::int32_t>(weapon.x), static_cast<std::int32_t>(weapon.y), size.width, size.height};
}

// The weapons' hit rectangles, in their order: worked out once a look, since a choice tests
// every weapon against every other.
std::vector<TouchRect> rectsOf(const std::vector<SeenWeapon>& weapons) {
    std::vector<TouchRect> rects;
    rects.reserve(weapons.size());
    for (const SeenWeapon& weapon : weapons) rects.push_back(rectOf(weapon));
    return rects;
}

bool covers(const TouchRect& rect, float x, float y) {
    return touchHitsWeapon(rect, {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 1, 1}, rect.width,
                           rect.height);
}

// A point of the board that no weapon covers, away from the make button and the board's edges.
std::optional<std::pair<float, float>> freePlace(const std::vector<TouchRect>& rects) {
    for (float y = 200.0f; y <= 840.0f; y += 40.0f) {
        for (float x = 60.0f; x <= 580.0f; x += 40.0f) {
            const bool taken =
                std::any_of(rects.begin(), rects.end(), [&](const TouchRect& rect) { return covers(rect, x, y); });
            if (!taken) return std::make_pair(x, y);
        }
    }
    return std::nullopt;
}

// Visits the weapons under the finger at the lowest height on the screen, in their order: `first`
// for the one that starts the list (again, when a lower one turns up), `also` for each after it.
// rects holds the weapons' hit rectangles (rectsOf).
template <class First, class Also>
void visitLowestUnderFinger(const std::vector<SeenWeapon>& weapons, const std::vector<TouchRect>& rects, float x,
                            float y, First first, Also also) {
    const SeenWeapon* lowest = nullptr;
    std::int32_t lowestHeight = 0;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (!covers(rects[i], x, y)) continue;
        const std::int32_t height = rects[i].y;
        if (lowest != nullptr && height > lowestHeight) continue;
        if (lowest == nullptr || height < lowestHeight) {
            lowest = &weapons[i];
            lowestHeight = height;
            first(weapons[i]);
        } else {
            also(weapons[i]);
        }
    }
}

}  // namespace

std::vector<const SeenWeapon*> weaponsUnderFinger(const std::vector<SeenWeapon>& weapons, float x, float y) {
    std::vector<const SeenWeapon*> lowest;
    visitLowestUnderFinger(
        weapons, rectsOf(weapons), x, y,
        [&](const SeenWeapon& weapon) {
            lowest.clear();
            lowest.push_back(&weapon);
        },
        [&](const SeenWeapon& weapon) { lowest.push_back(&weapon); });
    return lowest;
}

std::optional<WeaponDrag> chooseMerge(const std::vector<SeenWeapon>& weapons, int skip) {
    std::vector<WeaponDrag> drags;
    drags.reserve(weapons.size());  // at most one a weapon
    std::optional<WeaponDrag> spread;
    const std::vector<TouchRect> rects = rectsOf(weapons);
    for (const SeenWeapon& start : weapons) {
        // The bot plays every few frames: the lifted weapons are summed up without a list.
        const SeenWeapon* lifted = nullptr;  // the first of them
        bool sure = true;                    // all of them are of its level
        visitLowestUnderFinger(
            weapons, rects, start.x, start.y,
            [&](const SeenWeapon& weapon) {
                lifted = &weapon;
                sure = true;
            },
            [&](const SeenWeapon& weapon) { sure = sure && weapon.level == lifted->level; });
        if (lifted == nullptr) continue;
        const std::int32_t level = lifted->level;
        if (!sure) {
            if (!spread) {
                if (const auto place = freePlace(rects)) spread = WeaponDrag{start.x, start.y, place->first, place->second, 0, false};
            }
            continue;
        }
        if (level >= kTopWeaponLevel) continue;
        for (const SeenWeapon& target : weapons) {
            if (&target == lifted || target.level != level) continue;
            drags.push_back({start.x, start.y, target.x, target.y, level, true});
            break;
        }
    }
    if (drags.empty()) return spread;
    std::stable_sort(drags.begin(), drags.end(), [](const WeaponDrag& a, const WeaponDrag& b) { return a.level > b.level; });
    return drags[static_cast<std::size_t>(skip) % drags.size()];
}

// The same weapons down to the bit: a choice copies their coordinates into its drag.
bool MergeChooser::asLastTime(const std::vector<SeenWeapon>& weapons, int skip) const {
    const auto same = [](const SeenWeapon& a, const SeenWeapon& b) {
        return a.level == b.level && std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
    };
    return chosen_ && skip == skip_ && std::equal(weapons.begin(), weapons.end(), weapons_.begin(), weapons_.end(), same);
}

std::optional<WeaponDrag> MergeChooser::choose(const std::vector<SeenWeapon>& weapons, int skip) {
    if (!asLastTime(weapons, skip)) {
        drag_ = chooseMerge(weapons, skip);
        weapons_ = weapons;
        skip_ = skip;
        chosen_ = true;
    }
    return drag_;
}

}  // namespace bot
