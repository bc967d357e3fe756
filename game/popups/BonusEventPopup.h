#pragma once

#include <cstdint>

#include "engine/ActionList.h"
#include "ui/Popup.h"

// Announces a bonus time over the forge; removes itself when its animation ends and hands the
// bonus to the forge through the store. The opener writes "bonuswhat" (1: 50 seconds, 2: 300
// seconds) and "bonustimecnt" 1 before adding it; at the end it adds the seconds and writes
// "bonustimecnt" 2, which the forge tick turns into the running bonus. It has no buttons and no
// back key: the player cannot close it.
//
// It keeps the kind it announces from its creation: two announcements opened in one frame (the
// bonus tutorial's and the advertisement's) share the one "bonuswhat" key, and each must still
// pay its own seconds.
class BonusEventPopup : public Popup {
public:
    static BonusEventPopup* create() { return make<BonusEventPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "BonusEventPopup"; }

    void tick(float delta);  // one frame of the announcement; the frame time is not used

protected:
    friend class Popup;
    // Every touch is claimed and swallowed: nothing under the announcement can be touched.
    BonusEventPopup() : Popup(Listens::TouchesOnly, Ticks::EveryFrame) {}
    bool build() override;

private:
    void onFrame(float delta) override { tick(delta); }

    void handOver();  // the announcement's end: the bonus goes to the forge, the popup goes

    engine::ActionList actions;    // the announcement's animation, a frame a step
    std::int32_t bonuswhat = 0;    // the kind announced, read from the store at creation
    engine::Sprite* backimage = nullptr;
    engine::Sprite* charimage1 = nullptr;
    engine::Sprite* charimage2 = nullptr;
};
