/*
 * Turns touches and the back key into calls on a concrete popup. A touch down stores a button id
 * in buttonwhat, moves only toggle the cover, and the touch end tests the id, clears it and hands
 * the result to pressed(). Hit tests and cover changes are done in popupframe, which works on the
 * fields through hold().
 */
#include "ui/Popup.h"

#include <utility>

#include "engine/Touch.h"

bool Popup::init() {
    if (!engine::Layer::init()) return false;
    if (listens_ == Listens::KeysAndTouches &&
        !popupframe::addKeyboardListener(this, [this](int keyCode) { onKeyReleased(keyCode); })) {
        return false;
    }
    popupframe::TouchHandlers handlers{[this](engine::Touch* touch) { return onTouchBegan(touch); },
                                       [this](engine::Touch* touch) { onTouchMoved(touch); },
                                       [this](engine::Touch* touch) { onTouchEnded(touch); }};
    const bool listening = listens_ == Listens::SharedTouches
                               ? popupframe::addSharedTouchListener(this, std::move(handlers))
                               : popupframe::addSwallowingTouchListener(this, std::move(handlers));
    // The short circuit keeps build() from running without a touch listener; a false from here
    // makes make() yield nullptr.
    if (!listening || !build()) return false;
    // Scheduled last, so onFrame() is not set up for a popup whose build() failed.
    if (ticks_ == Ticks::EveryFrame) schedule([this](float delta) { onFrame(delta); });
    return true;
}

void Popup::pressButtons(engine::Touch* touch) {
    // The check both decides and plays the sound, so a button that pressable() refuses stays
    // silent.
    popupframe::pressButtons(buttons(), touch->getLocation(), hold(), [this](const popupframe::PopupButton& button) {
        if (!pressable(button)) return false;
        playPressSound(button.sound);
        return true;
    });
}

std::int32_t Popup::releaseButtons(engine::Touch* touch) {
    if (buttons().empty()) return 0;  // a popup without buttons has no cover to hide
    return popupframe::releaseButtons(buttons(), touch->getLocation(), hold());
}

bool Popup::onTouchBegan(engine::Touch* touch) {
    pressButtons(touch);
    // Beside every button: a resting finger keeps no other out. A popup without buttons answers
    // any touch (it closes when the touch ends).
    if (!buttons().empty() && buttonwhat == 0) touch->markResting();
    return true;
}

void Popup::onTouchMoved(engine::Touch* touch) { popupframe::followButtons(buttons(), touch->getLocation(), hold()); }

void Popup::onTouchEnded(engine::Touch* touch) {
    const std::int32_t released = releaseButtons(touch);
    // Reset before acting: an action that closes the popup may destroy it.
    buttonwhat = 0;
    // Also runs with 0, when no button was held or the finger ended outside it; overrides must
    // take 0 as no button.
    pressed(released);
}

void Popup::onKeyReleased(int keyCode) {
    if (popupframe::backKeyFree(keyCode, savedata)) backKey();
}

void Popup::playPressSound(popupframe::PressSound press) {
    switch (press) {
        case popupframe::PressSound::Click: sound.clicksound(); break;
        case popupframe::PressSound::Close: sound.xbuttonsound(); break;
        case popupframe::PressSound::Start: sound.startbuttonsound(); break;
        case popupframe::PressSound::None: break;
    }
}
