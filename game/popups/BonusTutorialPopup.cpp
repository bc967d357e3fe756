/*
 * Shows the bonus explanation with a single close button. The button and the back key both move
 * the stored tutorial value from 2 to 3, and only from 2, before the popup goes.
 */
#include "popups/BonusTutorialPopup.h"

#include <array>

#include "ui/PopupFrame.h"

namespace {

constexpr std::int32_t kCloseButton = 1;
// Without a cover picture of its own, as build gives the cover one and places it at 539, 631, the
// low corner of this rectangle.
constexpr std::array<popupframe::PopupButton, 1> kButtons{
    {{kCloseButton, 539, 605, 631, 697, nullptr, popupframe::PressSound::Close}}};

constexpr std::int32_t kTutorialShowing = 2;
constexpr std::int32_t kTutorialClosed = 3;

}  // namespace

bool BonusTutorialPopup::build() {
    popupframe::addBackdrop(this);
    popupframe::addPanel(this, "ingame/bonustutorialpopup.png", {55.0f, 358.0f});
    buttoncover = popupframe::addPressCover(this, "ingame/xbuttoncover.png", {539.0f, 631.0f});
    return true;
}

std::span<const popupframe::PopupButton> BonusTutorialPopup::buttons() const { return kButtons; }

void BonusTutorialPopup::pressed(std::int32_t button) {
    if (button == kCloseButton) close();
}

// Does the work of close() itself, adding the key lock and the sound that a press takes from its
// table entry.
void BonusTutorialPopup::backKey() {
    popupframe::lockBackKey(savedata);
    if (savedata.getbonustutorial() == kTutorialShowing) savedata.setbonustutorial(kTutorialClosed);
    sound.xbuttonsound();
    removeFromParent();
}

// A value other than "showing" (changed meanwhile) is left alone, so no bonus starts from it.
void BonusTutorialPopup::close() {
    if (savedata.getbonustutorial() == kTutorialShowing) savedata.setbonustutorial(kTutorialClosed);
    removeFromParent();
}
