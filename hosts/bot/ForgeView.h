#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bot {

// A weapon as the player sees it on the board: its level (from its picture) and where its
// picture's centre is, in design units.
struct SeenWeapon {
    std::int32_t level = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// What a player looking at the screen knows at a moment: the weapons on the board, the numbers
// the forge shows (read from the store, as the forge draws them), and what covers the board.
struct ForgeView {
    std::vector<SeenWeapon> weapons;  // only pictures that show a finished weapon
    std::string popup;                // type of the topmost popup on the forge; empty when none
    std::string pushedScene;          // type of the screen pushed over the forge; empty when none
    bool forgeMissing = false;        // no forge scene is running (the game ended, or not there yet)
    std::int32_t stamina = 0;
    std::int32_t gold = 0;
    std::int32_t emptySlots = 0;
    std::int32_t bestLevel = 0;       // the highest weapon on the board (0 on an empty board)
    std::int32_t bonusState = 0;      // "bonustimecnt": 1 while a bonus time is being announced
};

// Looks at the running game: the director's scene stack and the store.
ForgeView lookAtForge();

}  // namespace bot
