#include "popups/BonusReferencePopup.h"

#include <new>

#include "ui/PopupFrame.h"

BonusReferencePopup* BonusReferencePopup::create() {
    BonusReferencePopup* const popup = new (std::nothrow) BonusReferencePopup();
    return popupframe::adopt(popup, popup != nullptr && popup->init());
}

bool BonusReferencePopup::init() {
    if (!engine::Layer::init()) return false;

    if (!popupframe::addKeyboardListener(this, [this](int keyCode) { onKeyReleased(keyCode); })) return false;
    // Moves do nothing: a touch released anywhere, even after a long drag, closes the popup.
    const bool listening = popupframe::addSwallowingTouchListener(
        this, {[this](engine::Touch* touch) { return onTouchBegan(touch); }, [](engine::Touch*) {},
               [this](engine::Touch* touch) { onTouchEnded(touch); }});
    if (!listening) return false;

    popupframe::addBackdrop(this);
    popupframe::addCentredPanel(this, "popup/bonustimepopup.png", {320.0f, 518.0f});
    return true;
}

bool BonusReferencePopup::onTouchBegan(engine::Touch* /*touch*/) {
    sound.xbuttonsound();
    return true;
}

void BonusReferencePopup::onTouchEnded(engine::Touch* /*touch*/) { removeFromParent(); }

void BonusReferencePopup::onKeyReleased(int keyCode) {
    if (!popupframe::backKeyFree(keyCode, savedata)) return;
    popupframe::lockBackKey(savedata);
    sound.xbuttonsound();
    removeFromParent();
}
