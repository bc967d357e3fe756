#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "forge/ForgeWarnings.h"

namespace engine {
class Sprite;
}
class SaveData;
class Sound;

// The forge's stamina: the bar that fills towards the next point, the digits with their label,
// and the centre warnings, one of which blinks the label. The scene builds the nodes in its own
// order and hands them over.
class StaminaGauge {
public:
    engine::Sprite* bar = nullptr;
    engine::Sprite* label = nullptr;
    std::array<engine::Sprite*, 2> digits{};
    engine::Sprite* message = nullptr;  // the centre warning
    std::int32_t frames = 0;            // frames counted towards the next stamina point
    WarningCounters warnings;
    // What the bar and the digits show, so that a frame with nothing new sets nothing again. Only
    // the gauge draws on its bar and digits.
    std::optional<float> shownWidth;
    std::optional<std::int32_t> shownStamina;

    // The digits and the label in front of them.
    void showStamina(std::int32_t stamina);
    // A frame of recovery: a point back once a period is counted, the bar, the digits.
    void recover(SaveData& savedata, Sound& sound);
    // A frame of the centre warning and of the label's blink.
    void showWarnings(Sound& sound);
};
