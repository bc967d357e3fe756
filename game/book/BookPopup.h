#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

class BookWeaponInventory;
class BookhammerInventory;
namespace engine {
class Touch;
}

// The collection book: a popup over the forge with two pages, the weapons and the hammers,
// switched by two tabs at its top, and a close button. It always opens on the weapon page; each
// switch destroys the page shown and builds the other from the store. A red marker on the
// hammers tab tells of a new hammer not yet looked at; opening the hammer page clears it.
//
// The forge places the book 5 units low, at (0, -5): every hit rectangle moves with it.
class BookPopup : public engine::Layer {
public:
    static BookPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BookPopup"; }

protected:
    BookPopup() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void showWeaponPage();
    void showHammerPage();

    Sound sound;
    SaveData savedata;
    BookWeaponInventory* weaponpage = nullptr;  // the page shown, the other one is nullptr
    BookhammerInventory* hammerpage = nullptr;
    engine::Sprite* buttoncover = nullptr;
    // Over the tab that is not selected: entry 0 over the weapons tab, entry 1 over the hammers tab.
    std::array<engine::Sprite*, 2> choicecover{};
    engine::Sprite* hammerredmark = nullptr;
    std::int32_t locationy = -5;
    std::int32_t buttonwhat = 0;  // 0 none, 1 close, 2 weapons tab, 3 hammers tab
    std::int32_t pagewhat = 0;    // 0 weapons, 1 hammers
};
