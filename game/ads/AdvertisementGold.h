#pragma once

#include <cstdint>

class SaveData;

// The gold advertisement's reward, announced by the market and paid by the advertisement gold
// popup by the same rule: fifteen times the gold of one weapon of the best level on the board
// (bestStoredLevel: at least 1, a working hammer not counted). Never above 3000000.
std::int32_t advertisementGold(const SaveData& savedata);
