#pragma once

#include <array>
#include <cstdint>

#include "engine/Scene.h"
#include "ui/Popup.h"

// One weapon of the collection in full, as a scene pushed over the forge by the book's weapon
// page: the weapon's large picture over its aura, its title, its description and the gold a
// weapon of its level pays. A tap anywhere closes it. Weapon 29 has one extra button that plays
// a short sequence of two pictures, tap by tap, before a tap closes the scene again.
// The weapon shown is the one the page stored under "bookweapon".
class BookInformationPopup : public Popup {
public:
    static BookInformationPopup* create() { return make<BookInformationPopup>(); }  // nullptr on failure
    static engine::Scene* createScene();     // an empty scene holding a new popup
    const char* typeName() const override { return "BookInformationPopup"; }

    void showGold();  // the gold value of the weapon's level, digit by digit

    static constexpr int kGoldDigits = 6;

protected:
    friend class Popup;
    BookInformationPopup() = default;
    bool build() override;

private:
    // Weapon 29's button has a press rule of its own: its sequence goes on tap by tap.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void backKey() override;
    void addUseButton();  // weapon 29's extra button, its cover and the sequence's picture
    void leave();         // the closing sound and the pop of the popup's scene

    engine::Sprite* goldlabel = nullptr;
    std::array<engine::Sprite*, kGoldDigits> goldnumber{};  // entry 0 the ones
    engine::Sprite* goldcomma = nullptr;
    engine::Sprite* usebutton = nullptr;  // weapon 29 only, as its cover and the picture below
    engine::Sprite* usepicture = nullptr;
    // Weapon 29's button: 0 idle, 1 held, 2 to 4 the sequence's steps, 10 a press slid off.
    std::int32_t usecnt = 0;
    std::int32_t weapon = 0;  // the weapon shown, read once when the popup is built
};
