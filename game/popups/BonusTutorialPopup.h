#pragma once

#include "ui/Popup.h"

// Explains bonus time once, after the first level-7 weapon; closing it starts the first bonus.
// Its whole effect is the step of "bonustutorial" from 2 (showing) to 3 (closed): the forge tick
// then starts the 50-second bonus.
class BonusTutorialPopup : public Popup {
public:
    static BonusTutorialPopup* create() { return make<BonusTutorialPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "BonusTutorialPopup"; }

protected:
    friend class Popup;
    BonusTutorialPopup() = default;
    bool build() override;

private:
    std::span<const popupframe::PopupButton> buttons() const override;
    void pressed(std::int32_t button) override;
    void backKey() override;
    void close();  // marks the tutorial closed when it was showing and removes the popup
};
