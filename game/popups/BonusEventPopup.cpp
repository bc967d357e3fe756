#include "popups/BonusEventPopup.h"

#include "engine/Sprite.h"
#include "ui/Anchors.h"
#include "ui/NodeLayout.h"

namespace {

constexpr float kChar1Y = 770.0f;
constexpr float kChar2Y = 380.0f;
constexpr int kBackZ = 1;
constexpr int kCharZ = 3;

// The timeline, in frames from the announcement's first (1):
//   3         the opening sound
//   1 .. 307  the backdrop rises from nothing to 180, 3 a frame, then pulses between 180 and 90
//   120 .. 185  from the pulse's third turn the first picture slides in from the left, 20 a frame,
//             with a sound as it passes x -300
//   185 .. 218  from the frame it arrives the second slides in from the right, a sound at x 800
//   307 .. 336  at the end of the hold everything fades out, 5 a frame, from where the pulse left
//             the backdrop; at 9 the bonus goes to the forge.
constexpr int kSoundFrame = 3;
constexpr int kPulseStep = 3;
constexpr int kPulseHigh = 180;
constexpr int kPulseLow = 90;
constexpr int kFirstSlideFrame = kPulseHigh / kPulseStep + 2 * (kPulseHigh - kPulseLow) / kPulseStep;

constexpr float kSlideStep = 20.0f;
constexpr float kCentreX = 320.0f;
constexpr float kChar1StartX = -1000.0f;
constexpr float kChar2StartX = 1000.0f;
constexpr float kChar1SoundX = -300.0f;
constexpr float kChar2SoundX = 800.0f;
constexpr int kFirstSlideFrames = static_cast<int>((kCentreX - kChar1StartX) / kSlideStep);
constexpr int kSecondSlideFrames = static_cast<int>((kChar2StartX - kCentreX) / kSlideStep);
constexpr int kSecondSlideFrame = kFirstSlideFrame + kFirstSlideFrames - 1;

// The hold counts the frame the second picture arrives in and the fade-out's first.
constexpr int kHoldFrames = 90;
constexpr int kFadeOutFrame = kSecondSlideFrame + kSecondSlideFrames - 1 + kHoldFrames - 1;
constexpr int kFadeStep = 5;
constexpr int kHandOverOpacity = 9;
static_assert(kFirstSlideFrame == 120 && kSecondSlideFrame == 185 && kFadeOutFrame == 307, "the timeline above");

constexpr std::int32_t kShortBonus = 1;  // "bonuswhat" 1: the 50-second bonus
constexpr std::int32_t kLongBonus = 2;   // "bonuswhat" 2: the 300-second bonus of the advertisement
constexpr std::int32_t kShortBonusSeconds = 50;
constexpr std::int32_t kLongBonusSeconds = 300;
constexpr std::int32_t kBonusToStart = 2;  // "bonustimecnt": announcement over, the forge starts it

}  // namespace

bool BonusEventPopup::build() {
    bonuswhat = savedata.getbonuswhat();

    // The announcement brings its own silence; the forge music starts again when it ends.
    sound.stopMusic();

    backimage =
        addLayoutNode(this, {"ingame/bonusbackground.png", false, anchors::kLowerLeft, {0.0f, 0.0f}, kBackZ, true});
    backimage->setOpacity(0);
    const engine::Vec2 first{kChar1StartX, kChar1Y};
    const engine::Vec2 second{kChar2StartX, kChar2Y};
    charimage1 = addLayoutNode(this, {"ingame/bonuschar1.png", true, anchors::kCentre, first, kCharZ, true});
    charimage2 = addLayoutNode(this, {"ingame/bonuschar2.png", true, anchors::kCentre, second, kCharZ, true});

    using engine::call, engine::delay, engine::fade, engine::move, engine::sequence;
    actions.run(sequence(delay(kSoundFrame), call([this] { sound.bonustimesound(); })));
    // The pulse is stepped before the fade-out, which starts in its last frame from its opacity.
    actions.run(engine::forFrames(
        kFadeOutFrame, sequence(fade({backimage}, kPulseHigh, kPulseStep),
                                engine::repeat(sequence(fade({backimage}, kPulseLow, kPulseStep),
                                                        fade({backimage}, kPulseHigh, kPulseStep))))));
    actions.run(sequence(delay(kFirstSlideFrame - 1), move(charimage1, {kChar1SoundX, kChar1Y}, kSlideStep),
                         call([this] { sound.bonuscharsound(); }), move(charimage1, {kCentreX, kChar1Y}, kSlideStep)));
    actions.run(sequence(delay(kSecondSlideFrame - 1), move(charimage2, {kChar2SoundX, kChar2Y}, kSlideStep),
                         call([this] { sound.bonuscharsound(); }), move(charimage2, {kCentreX, kChar2Y}, kSlideStep),
                         delay(kHoldFrames - 2),
                         fade({backimage, charimage1, charimage2}, kHandOverOpacity, kFadeStep)));
    return true;
}

void BonusEventPopup::tick(float /*delta*/) {
    actions.step();
    if (!actions.running()) handOver();
}

void BonusEventPopup::handOver() {
    sound.startMusic();
    if (bonuswhat == kShortBonus) savedata.addbonustime(kShortBonusSeconds);
    if (bonuswhat == kLongBonus) savedata.addbonustime(kLongBonusSeconds);
    savedata.setbonuswhat(0);
    savedata.setbonustimecnt(kBonusToStart);
    removeFromParent();  // the last thing it does: the popup may be gone once it returns
}
