/*
 * Shows a picture over a backdrop until a tap or the back key removes it. The click plays on touch
 * down, the removal waits for the release.
 */
#include "popups/BonusReferencePopup.h"

#include "ui/PopupFrame.h"

bool BonusReferencePopup::build() {
    popupframe::addBackdrop(this);
    popupframe::addCentredPanel(this, "popup/bonustimepopup.png", {320.0f, 518.0f});
    return true;
}

bool BonusReferencePopup::onTouchBegan(engine::Touch* /*touch*/) {
    sound.xbuttonsound();
    return true;
}

void BonusReferencePopup::onTouchEnded(engine::Touch* /*touch*/) { removeFromParent(); }

void BonusReferencePopup::backKey() {
    popupframe::lockBackKey(savedata);
    sound.xbuttonsound();
    removeFromParent();
}
