#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace engine {
class Touch;
}

// One weapon of the collection in full, as a scene pushed over the forge by the book's weapon
// page: the weapon's large picture over its aura, its title, its description and the gold a
// weapon of its level pays. A tap anywhere closes it. Weapon 29 has one extra button that plays
// a short sequence of two pictures, tap by tap, before a tap closes the scene again.
// The weapon shown is the one the page stored under "bookweapon".
class BookInformationPopup : public engine::Layer {
public:
    static BookInformationPopup* create();  // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();     // an empty scene holding a new popup
    const char* typeName() const override { return "BookInformationPopup"; }

    void goldFunction();  // the gold value of the weapon's level, digit by digit

    static constexpr int kGoldDigits = 6;

protected:
    BookInformationPopup() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void addUseButton();  // weapon 29's extra button, its cover and the sequence's picture
    void leave();         // the closing sound and the pop of the popup's scene

    SaveData savedata;
    Sound sound;
    engine::Sprite* goldlabel = nullptr;
    std::array<engine::Sprite*, kGoldDigits> goldnumber{};  // entry 0 the ones
    engine::Sprite* goldcomma = nullptr;
    engine::Sprite* usebutton = nullptr;  // weapon 29 only, as the two below
    engine::Sprite* buttoncover = nullptr;
    engine::Sprite* usepicture = nullptr;
    // Weapon 29's button: 0 idle, 1 held, 2 to 4 the sequence's steps, 10 a press slid off.
    std::int32_t usecnt = 0;
    std::int32_t weapon = 0;  // the weapon shown, read once when the popup is built
};
