#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "state/SaveData.h"
#include "ui/PopupFrame.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// The settings, opened from the forge's settings button: four on/off switches kept in the store
// (music, effect sounds, the stamina-full sound, the stamina warning), which every later sound
// and warning obeys at once. Once a weapon of level 7 or more is on the board the popup is taller
// and also opens the bonus-time explanation. Its game-list button opens the maker's page.
class SettingPopup : public engine::Layer {
public:
    static constexpr int kZOrder = 1001;

    static SettingPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "SettingPopup"; }

    // Chooses the layout from the best weapon on the board.
    void lv7Function();
    // Shows the off mark of each switch that reads 0, hides it for 1, leaves it for anything else.
    void buttononoffFunction();

protected:
    SettingPopup() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void act(std::int32_t button);

    Sound sound;
    SaveData savedata;
    engine::Sprite* buttoncover = nullptr;  // its picture and place are given at each touch down
    engine::Sprite* settingpanel = nullptr;
    engine::Sprite* gamelistimage = nullptr;
    std::array<engine::Sprite*, 4> offimage{};  // effects, stamina-full, warning, music
    std::int32_t buttonwhat = 0;
    std::int32_t level7onoff = 0;  // 1: the large layout, with the bonus explanation row
    std::int32_t layouty = 0;      // 80, or 130 in the large layout
    std::array<popupframe::PopupButton, 7> buttons{};  // placed by the layout
};
