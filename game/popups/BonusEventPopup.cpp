#include "popups/BonusEventPopup.h"

#include "engine/Sprite.h"
#include "ui/Anchors.h"
#include "ui/NodeLayout.h"
#include "ui/PopupFrame.h"

namespace {

constexpr float kChar1Y = 770.0f;
constexpr float kChar2Y = 380.0f;
constexpr int kBackZ = 1;
constexpr int kCharZ = 3;

// The backdrop pulses between these opacities, 3 per frame; the slides start after its third turn.
constexpr std::int32_t kPulseStep = 3;
constexpr std::int32_t kPulseHigh = 180;
constexpr std::int32_t kPulseLow = 90;
constexpr std::int32_t kTurnsBeforeSlides = 2;

constexpr std::int32_t kSlideStep = 20;
constexpr std::int32_t kCentreX = 320;
constexpr std::int32_t kChar1SoundX = -300;
constexpr std::int32_t kChar2SoundX = 800;

constexpr std::int32_t kSoundFrame = 3;
constexpr std::int32_t kHoldFrames = 90;
constexpr std::int32_t kFadeStep = 5;
constexpr std::int32_t kHandOverOpacity = 9;

constexpr std::int32_t kShortBonus = 1;  // "bonuswhat" 1: the 50-second bonus
constexpr std::int32_t kLongBonus = 2;   // "bonuswhat" 2: the 300-second bonus of the advertisement
constexpr std::int32_t kShortBonusSeconds = 50;
constexpr std::int32_t kLongBonusSeconds = 300;
constexpr std::int32_t kBonusToStart = 2;  // "bonustimecnt": announcement over, the forge starts it

}  // namespace

bool BonusEventPopup::build() {
    backalpha = 0;
    alphaway = 0;
    alphaturn = 0;
    char1x = -1000;
    char2x = 1000;
    showstep = 0;
    holdcnt = 0;
    soundcnt = 0;
    bonuswhat = savedata.getbonuswhat();

    // The announcement brings its own silence; the forge music starts again when it ends.
    sound.StopBackground();

    backimage =
        addLayoutNode(this, {"ingame/bonusbackground.png", false, anchors::kLowerLeft, {0.0f, 0.0f}, kBackZ, true});
    backimage->setOpacity(popupframe::opacityOf(backalpha));
    const engine::Vec2 first{static_cast<float>(char1x), kChar1Y};
    const engine::Vec2 second{static_cast<float>(char2x), kChar2Y};
    charimage1 = addLayoutNode(this, {"ingame/bonuschar1.png", true, anchors::kCentre, first, kCharZ, true});
    charimage2 = addLayoutNode(this, {"ingame/bonuschar2.png", true, anchors::kCentre, second, kCharZ, true});

    return true;
}

// One frame of the announcement; every animation counts frames, the frame time is not used.
void BonusEventPopup::tick(float /*delta*/) {
    if (soundcnt <= kSoundFrame - 1) {
        ++soundcnt;
        if (soundcnt == kSoundFrame) sound.bonustimesound();
    }

    // Pulse and slides.
    if (showstep <= 2) {
        if (alphaway == 0) backalpha += kPulseStep;
        if (alphaway == 1) backalpha -= kPulseStep;
        if (backalpha == kPulseHigh && alphaway == 0) {
            alphaway = 1;
            ++alphaturn;
        }
        if (backalpha == kPulseLow && alphaway == 1) {
            alphaway = 0;
            ++alphaturn;
        }
        if (alphaturn > kTurnsBeforeSlides) {
            if (char1x != kCentreX) {
                char1x += kSlideStep;
                if (char1x == kChar1SoundX) sound.bonuscharsound();
            }
            if (char1x == kCentreX) showstep = 1;
            if (char2x != kCentreX && showstep == 1) {
                char2x -= kSlideStep;
                if (char2x == kChar2SoundX) sound.bonuscharsound();
            }
            if (char2x == kCentreX) showstep = 2;
        }
    }

    if (showstep == 2) ++holdcnt;

    // holdcnt stays at the end of the hold, so from then on this is the fade-out, every frame.
    if (holdcnt == kHoldFrames) {
        showstep = 3;
        backalpha -= kFadeStep;
        charimage1->setOpacity(popupframe::opacityOf(backalpha));
        charimage2->setOpacity(popupframe::opacityOf(backalpha));
    }

    charimage1->setPosition(static_cast<float>(char1x), kChar1Y);
    charimage2->setPosition(static_cast<float>(char2x), kChar2Y);
    backimage->setOpacity(popupframe::opacityOf(backalpha));

    if (backalpha <= kHandOverOpacity && showstep == 3) {
        sound.gamebackgroundsound();
        if (bonuswhat == kShortBonus) savedata.addbonustime(kShortBonusSeconds);
        if (bonuswhat == kLongBonus) savedata.addbonustime(kLongBonusSeconds);
        savedata.setbonuswhat(0);
        savedata.setbonustimecnt(kBonusToStart);
        removeFromParent();
    }
}
