/*
 * Looks a level up in a fixed table whose entries follow level order, so a new weapon needs its
 * size at the matching position.
 */
#include "forge/WeaponSizes.h"

#include <array>

WeaponSize weaponSize(std::int32_t level) {
    static constexpr std::array<WeaponSize, kTopWeaponLevel> kSizes = {{
        {96, 156},  {102, 154}, {92, 162},  {119, 148}, {119, 148}, {95, 156},  {91, 154},
        {94, 156},  {76, 165},  {65, 170},  {96, 154},  {111, 156}, {93, 154},  {96, 154},
        {121, 162}, {167, 151}, {168, 170}, {190, 191}, {95, 154},  {109, 171}, {105, 157},
        {93, 154},  {90, 158},  {112, 118}, {101, 152}, {151, 176}, {116, 187}, {99, 168},
        {115, 166}, {175, 127}, {178, 102}, {126, 162}, {109, 175},
    }};
    if (level < 1 || level > kTopWeaponLevel) return {};
    // Level 1 reads index 0, 96 x 156, and level 33 reads index 32, 109 x 175.
    return kSizes[static_cast<std::size_t>(level - 1)];
}
