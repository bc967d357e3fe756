#pragma once

#include <array>
#include <cstdint>

#include "ui/Popup.h"

class BookWeaponInventory;
class BookhammerInventory;

// The collection book: a popup over the forge with two pages, the weapons and the hammers,
// switched by two tabs at its top, and a close button. It always opens on the weapon page; each
// switch destroys the page shown and builds the other from the store. A red marker on the
// hammers tab tells of a new hammer not yet looked at; opening the hammer page clears it.
//
// The forge places the book 5 units low, at (0, -5): every hit rectangle moves with it.
class BookPopup : public Popup {
public:
    static BookPopup* create() { return make<BookPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "BookPopup"; }

protected:
    friend class Popup;
    BookPopup() = default;
    bool build() override;

private:
    std::span<const popupframe::PopupButton> buttons() const override;
    bool pressable(const popupframe::PopupButton& button) const override;
    void pressed(std::int32_t button) override;
    void backKey() override;
    void showWeaponPage();
    void showHammerPage();

    BookWeaponInventory* weaponpage = nullptr;  // the page shown, the other one is nullptr
    BookhammerInventory* hammerpage = nullptr;
    // Over the tab that is not selected: entry 0 over the weapons tab, entry 1 over the hammers tab.
    std::array<engine::Sprite*, 2> choicecover{};
    engine::Sprite* hammerredmark = nullptr;
    std::int32_t pagewhat = 0;    // 0 weapons, 1 hammers
};
