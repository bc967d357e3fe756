#include "ads/AvGoldPopup.h"

#include "ads/AdvertisementGold.h"
#include "engine/Sprite.h"
#include "text/Localized.h"
#include "ui/DigitRow.h"
#include "ui/Anchors.h"
#include "ui/NodeLayout.h"
#include "ui/NumberDisplay.h"
#include "ui/PopupFrame.h"

namespace {

using anchors::kCentre;
using anchors::kLowerLeft;

constexpr std::int32_t kTakeButton = 1;
constexpr std::array<popupframe::PopupButton, 1> kButtons{
    {{kTakeButton, 252, 388, 402, 470, nullptr, popupframe::PressSound::Click}}};

constexpr std::uint8_t kBackdropOpacity = 130;

// The gold line, in the panel's space: digits right-aligned on the ones place, grouped by three.
// The whole line moves left by goldlocation.
constexpr std::int32_t kMostDigits = 7;
constexpr NumberPlaces kGoldPlaces{337.0f, 140.0f, 20.0f, 9.0f};
constexpr float kIconOffset = 56.0f;  // left of the leading digit
constexpr float kIconY = 129.0f;
constexpr int kCommaZ = 199;
constexpr int kLineZ = 200;

// The panel carries no text: one picture for every language. The gold line is its child.
constexpr NodeLayout kPanel{"popup/avgoldpopup.png", false, kLowerLeft, {55.0f, 380.0f}, popupframe::kPanelZ, true};
NodeLayout comma(std::int32_t i, float shift) {
    return {"number/jum.png", false, kLowerLeft, {290.0f - shift - 70.0f * static_cast<float>(i), kGoldPlaces.y},
            kCommaZ, false};
}
constexpr NodeLayout kCoin{"ingame/gold.png", false, kLowerLeft, {0.0f, 0.0f}, kLineZ, true};
NodeLayout unit(float shift) {
    return {"number/goldchar.png", true, kLowerLeft, {364.0f - shift, 138.0f}, kLineZ, true};
}
NodeLayout digit(std::int32_t j, float shift) {
    return {nullptr, false, kCentre, {kGoldPlaces.x(j) - shift, kGoldPlaces.y}, kLineZ + j, true};
}

}  // namespace

bool AvGoldPopup::build() {
    avgoldvalue = 0;
    goldlocation = 0;
    sound.giftsound();

    chooseAmount();
    centreGoldLine();

    popupframe::addBackdrop(this, kBackdropOpacity);
    engine::Sprite* const panel = addLayoutNode(this, kPanel);
    buttoncover = popupframe::addPressCover(this, "popup/getbuttoncover.png", {252.0f, 402.0f});

    const float shift = static_cast<float>(goldlocation);
    for (int i = 0; i < 2; ++i) goldcomma[i] = addLayoutNode(panel, comma(i, shift));
    goldicon = addLayoutNode(panel, kCoin);
    goldchar = addLayoutNode(panel, unit(shift));
    for (int j = 0; j < static_cast<int>(goldnumber.size()); ++j) goldnumber[j] = addLayoutNode(panel, digit(j, shift));
    showGold();
    return true;
}

void AvGoldPopup::chooseAmount() { avgoldvalue = advertisementGold(savedata); }

void AvGoldPopup::centreGoldLine() {
    // One step per digit count, so that the line looks centred on the panel.
    constexpr std::int32_t kShift[kMostDigits] = {89, 79, 69, 59, 40, 30, 11};
    const std::int32_t n = digitCount(avgoldvalue, kMostDigits);
    if (n > 0) goldlocation = kShift[n - 1];
}

// Digit nodes beyond the amount's length are left as they are: they have no picture.
void AvGoldPopup::showGold() {
    NumberPlaces places = kGoldPlaces;
    places.onesX -= static_cast<float>(goldlocation);
    const NumberDisplay gold{std::span(goldnumber).first(kMostDigits), goldcomma, goldicon, "number/%i.png",
                             UnusedDigits::Keep, places, kIconOffset, kIconY};
    gold.show(avgoldvalue);
}

std::span<const popupframe::PopupButton> AvGoldPopup::buttons() const { return kButtons; }

// `buttonwhat` stays 1 after a press: any later release on the button takes the gold, also
// that of a touch that went down elsewhere.
void AvGoldPopup::onTouchEnded(engine::Touch* touch) {
    if (releaseButtons(touch) != kTakeButton) return;
    popupframe::countClosing(savedata);
    payAndClose();
}

void AvGoldPopup::backKey() {
    popupframe::countClosing(savedata);
    popupframe::lockBackKey(savedata);
    sound.clicksound();
    payAndClose();
}

void AvGoldPopup::payAndClose() {
    savedata.setavgoldonoff(0);
    savedata.addsavemygold(avgoldvalue);
    savedata.setgoldnew(1);
    removeFromParent();  // may destroy the popup: nothing may follow
}
