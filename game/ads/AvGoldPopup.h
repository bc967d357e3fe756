#pragma once

#include <array>
#include <cstdint>

#include "ui/Popup.h"

// Pays the gold advertisement's reward: shows the amount with a take button; taking it, by the
// button or the back key, adds the gold and closes the popup. There is no way to refuse. The
// forge opens it when "avgoldonoff" reads 1 (and again at its creation while it reads 1 or 2).
class AvGoldPopup : public Popup {
public:
    static AvGoldPopup* create() { return make<AvGoldPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "AvGoldPopup"; }

    void chooseAmount();       // the amount, from the best weapon on the board
    void centreGoldLine();  // how far the gold line moves left to look centred
    void showGold();          // draws the amount

protected:
    friend class Popup;
    AvGoldPopup() = default;
    bool build() override;

private:
    friend struct AvGoldPopupInspector;  // tests look at the gold line

    std::span<const popupframe::PopupButton> buttons() const override;
    void onTouchEnded(engine::Touch* touch) override;
    void backKey() override;
    void payAndClose();  // pays the gold and removes the popup

    engine::Sprite* goldicon = nullptr;
    std::array<engine::Sprite*, 9> goldnumber{};  // index = decimal place − 1
    std::array<engine::Sprite*, 2> goldcomma{};
    engine::Sprite* goldchar = nullptr;
    std::int32_t avgoldvalue = 0;   // the amount offered
    std::int32_t goldlocation = 0;  // shift of the whole gold line to the left
};
