#pragma once

#include "ui/Popup.h"

// The bonus explanation that the settings popup opens as its own child; a tap anywhere (or the
// back key) closes it and the settings popup stays open. It changes nothing in the store but the
// back-key lock.
class BonusReferencePopup : public Popup {
public:
    static BonusReferencePopup* create() { return make<BonusReferencePopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "BonusReferencePopup"; }

protected:
    friend class Popup;
    BonusReferencePopup() = default;
    bool build() override;

private:
    // Moves do nothing: a touch released anywhere, even after a long drag, closes the popup.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* /*touch*/) override {}
    void onTouchEnded(engine::Touch* touch) override;
    void backKey() override;
};
