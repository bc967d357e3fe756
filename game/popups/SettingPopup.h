#pragma once

#include <array>
#include <cstdint>

#include "ui/Popup.h"

// The settings, opened from the forge's settings button: four on/off switches kept in the store
// (music, effect sounds, the stamina-full sound, the stamina warning), which every later sound
// and warning obeys at once. Once a weapon of level 7 or more is on the board the popup is taller
// and also opens the bonus-time explanation. Its game-list button opens the maker's page.
class SettingPopup : public Popup {
public:
    static constexpr int kZOrder = 1001;

    static SettingPopup* create() { return make<SettingPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "SettingPopup"; }

    // Chooses the layout from the best weapon on the board.
    void chooseLayout();
    // Shows the off mark of each switch that reads 0, hides it for 1, leaves it for anything else.
    void showSwitches();

protected:
    friend class Popup;
    SettingPopup() = default;
    bool build() override;

private:
    std::span<const popupframe::PopupButton> buttons() const override { return buttontable; }
    bool pressable(const popupframe::PopupButton& button) const override;
    void pressed(std::int32_t button) override;
    void backKey() override;

    engine::Sprite* settingpanel = nullptr;
    engine::Sprite* gamelistimage = nullptr;
    std::array<engine::Sprite*, 4> offimage{};  // effects, stamina-full, warning, music
    std::int32_t level7onoff = 0;  // 1: the large layout, with the bonus explanation row
    std::int32_t layouty = 0;      // 80, or 130 in the large layout
    std::array<popupframe::PopupButton, 7> buttontable{};  // placed by the layout
};
