#include "forge/StaminaGauge.h"

#include <string>

#include "audio/Sound.h"
#include "engine/Sprite.h"
#include "forge/DigitLayout.h"
#include "forge/ForgeRules.h"
#include "state/SaveData.h"
#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/DigitRow.h"

namespace {

constexpr int kFramesPerSecond = 60;

// The bar: a crop of this picture from its left edge, full at 184 wide.
constexpr const char* kStaminaColour = "ingame/hpcolor.png";
constexpr float kStaminaBarFull = 184.0f;
constexpr float kStaminaBarHeight = 60.0f;

}  // namespace

void StaminaGauge::showStamina(std::int32_t stamina) {
    // The gauge is drawn every frame, and its number changes about once a second or at a tap.
    if (shownStamina == stamina) return;
    shownStamina = stamina;
    const std::int32_t n = showDigitRow(digits, stamina, "number/%i.png", DigitOrder::MostSignificantFirst);
    if (n == 0) return;
    const StaminaLayout layout = staminaLayout(n);
    for (std::int32_t i = 0; i < n; ++i) digits[i]->setPosition(layout.digitX[i], kStaminaDigitY);
    label->setPosition(layout.labelX, kStaminaLabelY);
}

void StaminaGauge::recover(SaveData& savedata, Sound& sound) {
    // Frames per stamina point. A stored speed of 0 or below has no period: the bar shows full and
    // a point comes back every frame, as the comparison below has it.
    const float period = static_cast<float>(savedata.getmarkethpspeed()) * static_cast<float>(kFramesPerSecond);
    float width = kStaminaBarFull;
    // Read again only after this frame's own write.
    std::int32_t stamina = savedata.getsavemyhp();
    std::int32_t most = savedata.getmarkethpfull();
    if (stamina < most) {
        countFrame(frames);
        if (period > 0.0f) width = static_cast<float>(frames) * (kStaminaBarFull / period);
    }
    if (static_cast<float>(frames) >= period) {
        frames = 0;
        savedata.addsavemyhp(1);
        stamina = savedata.getsavemyhp();
        most = savedata.getmarkethpfull();
        if (stamina >= most) sound.hpfullsound();
    }
    if (stamina >= most) width = kStaminaBarFull;
    if (shownWidth != width) {
        shownWidth = width;
        static const std::string colour(kStaminaColour);
        bar->setImage(colour, engine::Rect{0.0f, 0.0f, width, kStaminaBarHeight});
        bar->setAnchorPoint(anchors::kLowerLeft);
    }
    showStamina(stamina);
}

void StaminaGauge::showWarnings(Sound& sound) {
    const WarningFrame frame = warningFrame(warnings);
    warnings = frame.next;
    if (frame.sound == WarningSound::Warning) sound.warningsound();
    if (frame.sound == WarningSound::Gift) sound.giftsound();
    if (frame.message != nullptr) {
        message->setImage(localized::image(frame.message));
        message->setVisible(!frame.messageEnds);
    }
    // Placed on its corner at every reload; a bare reload would centre the label.
    if (frame.label != StaminaLabel::Unchanged) {
        const bool warning = frame.label == StaminaLabel::Warning;
        label->setImage(localized::image(warning ? "ingame/hpwarning.png" : "ingame/hpchar.png"));
        label->setAnchorPoint(anchors::kLowerLeft);
    }
}
