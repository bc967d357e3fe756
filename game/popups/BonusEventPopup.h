#pragma once

#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace engine {
class Touch;
}

// Announces a bonus time over the forge; removes itself when its animation ends and hands the
// bonus to the forge through the store. The opener writes "bonuswhat" (1: 50 seconds, 2: 300
// seconds) and "bonustimecnt" 1 before adding it; at the end it adds the seconds and writes
// "bonustimecnt" 2, which the forge tick turns into the running bonus. It has no buttons and no
// back key: the player cannot close it.
//
// It keeps the kind it announces from its creation: two announcements opened in one frame (the
// bonus tutorial's and the advertisement's) share the one "bonuswhat" key, and each must still
// pay its own seconds.
class BonusEventPopup : public engine::Layer {
public:
    static BonusEventPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BonusEventPopup"; }

protected:
    BonusEventPopup() = default;
    bool init() override;

private:
    void normalSchedule(float delta);
    bool onTouchBegan(engine::Touch* touch);

    SaveData savedata;
    Sound sound;
    std::int32_t backalpha = 0;    // backdrop opacity; in the fade-out also the pictures'
    std::int32_t alphaway = 0;     // pulse direction: 0 rising, 1 falling
    std::int32_t alphaturn = 0;    // pulse turns so far
    std::int32_t char1x = -1000;   // x of the first picture's centre
    std::int32_t char2x = 1000;    // x of the second picture's centre
    std::int32_t showstep = 0;     // 0 first picture sliding, 1 second sliding, 2 hold, 3 fade-out
    std::int32_t holdcnt = 0;      // frames of the hold
    std::int32_t soundcnt = 0;     // frames until the opening sound
    std::int32_t bonuswhat = 0;    // the kind announced, read from the store at creation
    engine::Sprite* backimage = nullptr;
    engine::Sprite* charimage1 = nullptr;
    engine::Sprite* charimage2 = nullptr;
};
