#include "popups/BonusTutorialPopup.h"

#include <array>
#include <new>

#include "engine/Touch.h"
#include "ui/PopupFrame.h"

namespace {

constexpr std::int32_t kCloseButton = 1;
constexpr std::array<popupframe::PopupButton, 1> kButtons{{{kCloseButton, 539, 605, 631, 697}}};

constexpr std::int32_t kTutorialShowing = 2;
constexpr std::int32_t kTutorialClosed = 3;

}  // namespace

BonusTutorialPopup* BonusTutorialPopup::create() {
    BonusTutorialPopup* const popup = new (std::nothrow) BonusTutorialPopup();
    return popupframe::adopt(popup, popup != nullptr && popup->init());
}

bool BonusTutorialPopup::init() {
    if (!engine::Layer::init()) return false;
    buttonwhat = 0;

    if (!popupframe::addKeyboardListener(this, [this](int keyCode) { onKeyReleased(keyCode); })) return false;
    const bool listening = popupframe::addSwallowingTouchListener(
        this, {[this](engine::Touch* touch) { return onTouchBegan(touch); },
               [this](engine::Touch* touch) { onTouchMoved(touch); },
               [this](engine::Touch* touch) { onTouchEnded(touch); }});
    if (!listening) return false;

    popupframe::addBackdrop(this);
    popupframe::addPanel(this, "ingame/bonustutorialpopup.png", {55.0f, 358.0f});
    buttoncover = popupframe::addPressCover(this, "ingame/xbuttoncover.png", {539.0f, 631.0f});
    return true;
}

bool BonusTutorialPopup::onTouchBegan(engine::Touch* touch) {
    popupframe::pressButtons(kButtons, touch->getLocation(), {buttonwhat, buttoncover},
                             [this](const popupframe::PopupButton&) {
                                 sound.xbuttonsound();
                                 return true;
                             });
    return true;
}

void BonusTutorialPopup::onTouchMoved(engine::Touch* touch) {
    popupframe::followButtons(kButtons, touch->getLocation(), {buttonwhat, buttoncover});
}

void BonusTutorialPopup::onTouchEnded(engine::Touch* touch) {
    const std::int32_t released =
        popupframe::releaseButtons(kButtons, touch->getLocation(), {buttonwhat, buttoncover});
    buttonwhat = 0;
    if (released == kCloseButton) close();
}

void BonusTutorialPopup::onKeyReleased(int keyCode) {
    if (!popupframe::backKeyFree(keyCode, savedata)) return;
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
