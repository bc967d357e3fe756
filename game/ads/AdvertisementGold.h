#pragma once

#include <cstdint>

class SaveData;

// The gold advertisement's reward, announced by the market and paid by the advertisement gold
// popup by the same rule: fifteen times the gold of one weapon of the best level on the board.

// The best level on the board: 1 for an empty board; a slot whose hammer is still at work
// (10000) does not count.
std::int32_t bestLevelOnBoard(const SaveData& savedata);

// getgoldLv(best level) × 15; never above 3000000.
std::int32_t advertisementGold(const SaveData& savedata);
