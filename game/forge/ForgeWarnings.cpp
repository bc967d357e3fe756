/*
 * Works out one frame of the warning message and the stamina label's blink without touching nodes
 * or sound. The counters come in by value and go back in the result, so the caller must keep the
 * returned ones for the next frame.
 */
#include "forge/ForgeWarnings.h"

namespace {

constexpr std::int32_t kBlinkOn = 10;
constexpr std::int32_t kBlinkOff = 20;
constexpr std::int32_t kLabelBlinkFrames = 99;

}  // namespace

WarningFrame warningFrame(WarningCounters now) {
    WarningFrame frame;
    WarningCounters& c = now;
    const std::int32_t kind = c.warningwhat;
    if (kind >= kStaminaWarning && kind <= kBonusExtendedWarning) {
        const WarningKind& warning = warningKind(kind);
        // Compared before the count goes up: sound frame 0 plays on the message's first frame, 1
        // on its second.
        if (c.warningcnt == warning.soundFrame) frame.sound = warning.gift ? WarningSound::Gift : WarningSound::Warning;
        ++c.warningcnt;
        frame.message = warning.picture;
        if (kind == kStaminaWarning) ++c.hpblinkcnt;
        // With a limit of 99 the count reaches 100 on the 100th frame, which still carries the
        // picture and also ends the message.
        if (c.warningcnt > warning.limit) {
            c.warningcnt = 0;
            c.warningwhat = 0;
            frame.messageEnds = true;
            if (kind == kStaminaWarning) {
                c.hpblinkcnt = 0;
                frame.label = StaminaLabel::Normal;
            }
        }
    }
    const auto blinkLabel = [&] {
        if (c.hpblinkcnt == kBlinkOn) frame.label = StaminaLabel::Warning;
        if (c.hpblinkcnt == kBlinkOff) {
            c.hpblinkcnt = 0;
            frame.label = StaminaLabel::Normal;
        }
    };
    // The kind is read again because the message may just have ended above; its label must then
    // stay normal.
    if (c.warningwhat == kStaminaWarning) blinkLabel();
    if (c.hpblinkonly > 0) {
        ++c.hpblinkcnt;
        ++c.hpblinkonly;
        // A label-only blink starts at 1, so it passes 99 on its 99th frame. The blink count is
        // cleared first, so blinkLabel leaves the normal label alone.
        if (c.hpblinkonly > kLabelBlinkFrames) {
            c.hpblinkonly = 0;
            c.hpblinkcnt = 0;
            frame.label = StaminaLabel::Normal;
        }
        blinkLabel();
    }
    frame.next = c;
    return frame;
}
