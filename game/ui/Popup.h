#pragma once

#include <cstdint>
#include <new>
#include <span>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "state/SaveData.h"
#include "ui/PopupFrame.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// What every popup of the game (and the title, which takes its touches the same way) is built on.
// A popup is a layer over the screen that opens it; it takes every touch while it is shown and
// (unless it says otherwise) hears the back key. The base
// makes it, wires its listeners, holds the pressed button with its cover (pressed on touch down,
// the cover following the finger on and off it, the button acting when the touch ends inside it)
// and hands the pressed button's id to the popup. A popup then is its layout (`build`), its
// button table, its reaction to each button (`pressed`), its back key and its frame tick.
class Popup : public engine::Layer {
public:
    // Every popup is made one way: allocated without throwing, initialised, and handed to the
    // engine's reference counting; nullptr when any step fails. A popup befriends the base so
    // that its constructor can stay protected.
    template <class Derived>
    static Derived* make() {
        Derived* const popup = new (std::nothrow) Derived();
        return popupframe::adopt(popup, popup != nullptr && static_cast<Popup*>(popup)->init());
    }

protected:
    // The back key and every touch; every touch only; touches shared with the nodes under it.
    enum class Listens { KeysAndTouches, TouchesOnly, SharedTouches };
    enum class Ticks { No, EveryFrame };
    explicit Popup(Listens listens = Listens::KeysAndTouches, Ticks ticks = Ticks::No)
        : listens_(listens), ticks_(ticks) {}

    // The layer, the key listener, the touch listener, then the popup's own nodes, then its tick.
    bool init() override;

    // The popup's nodes and first displays; false when they cannot be made.
    virtual bool build() = 0;
    // Its buttons, in the order touch down tries them; none by default.
    virtual std::span<const popupframe::PopupButton> buttons() const { return {}; }
    // Whether a button takes a touch down now (its press sound plays when it does).
    virtual bool pressable(const popupframe::PopupButton& /*button*/) const { return true; }
    // A button released inside itself; the hold is over already.
    virtual void pressed(std::int32_t /*button*/) {}
    // The back key, when no popup took one in the last frames.
    virtual void backKey() {}
    // One frame; the frame time is not used, every call is one frame.
    virtual void onFrame(float /*delta*/) {}

    // The touch rules above; a popup with rules of its own overrides them.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onKeyReleased(int keyCode);

    // The press that a touch down on the button table gives: its cover and `buttonwhat`.
    void pressButtons(engine::Touch* touch);
    // The id of the held button when the touch ends inside it, else 0; the cover is hidden.
    std::int32_t releaseButtons(engine::Touch* touch);
    popupframe::ButtonHold hold() { return {buttonwhat, buttoncover, locationy}; }
    void playPressSound(popupframe::PressSound sound);

    SaveData savedata;
    Sound sound;
    engine::Sprite* buttoncover = nullptr;  // the press cover, shown while a button is held
    std::int32_t buttonwhat = 0;            // the held button's id; 0 none
    std::int32_t locationy = 0;             // the buttons' vertical offset on the screen

private:
    Listens listens_;
    Ticks ticks_;
};
