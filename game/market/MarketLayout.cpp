/*
 * Places the market panel's sprites and builds them. The small functions turn a row or digit index
 * into a NodeLayout; buildNodes and buildLaterNodes hand these to addLayoutNode and keep the
 * returned sprites in MarketPopup's arrays. Digit nodes start without a picture and get one from
 * the popup's show methods, which reach them by array index, so the index order must agree on both
 * sides. buildNodes has to run first, since build() may hide the level locks between the two
 * calls.
 */
#include "market/MarketLayout.h"

#include "engine/Sprite.h"
#include "market/MarketPopup.h"
#include "rules/TutorialSteps.h"
#include "text/Localized.h"

namespace marketlayout {

namespace {

// Separator heights, kept apart from the digit and coin heights in the header. Moving a row means
// changing all of them: row 0 has 834 for digits, 836 for separators and 831 for the coin.
constexpr float kPriceCommaY[kRows] = {836.0f, 728.0f, 620.0f, 502.0f};
constexpr float kStampY[kRows] = {842.0f, 733.0f, 625.0f, 513.0f};
constexpr float kBadgeY[kRows] = {881.0f, 773.0f, 665.0f, 552.0f};
constexpr float kDelayY[2] = {386.0f, 278.0f};

// A negative pitch walks left from the ones, as for separators and countdowns; a positive one
// walks right from the highest place, as for levels.
constexpr float step(float first, float pitch, std::int32_t index) { return first + pitch * static_cast<float>(index); }

}  // namespace

NodeLayout digit(const NumberPlaces& places, std::int32_t index, int z) {
    return {nullptr, false, kCentre, {places.x(index), places.y}, z, true};
}

NodeLayout staminaSpeedDigit(std::int32_t index, bool english) {
    return {nullptr, false, kCentre, {step(english ? 111.0f : 54.0f, 14.0f, index), english ? 847.0f : 862.0f},
            5 - index, true};
}

// Index 0 is the highest place, so the ones sit at x 56 in a two-node level and at 72 in the
// three-node gold bonus.
NodeLayout levelDigit(std::int32_t index, float y) {
    return {nullptr, false, kCentre, {step(40.0f, 16.0f, index), y}, 5 - index, true};
}

// The 52 is three digit pitches of 16 plus the group gap of 4, so the second separator, at 463,
// keeps the first one's distance from its digits.
NodeLayout myGoldComma(std::int32_t k) {
    return {"popup/jum.png", false, kCentre, {step(515.0f, -52.0f, k), 946.0f}, 99, false};
}

NodeLayout priceCoin(std::int32_t row) {
    return {"popup/gold.png", false, kLowerLeft, {0.0f, kPriceCoinY[row]}, 100, true};
}

NodeLayout priceComma(std::int32_t row, std::int32_t k) {
    return {"popup/jum.png", false, kCentre, {step(429.0f, -52.0f, k), kPriceCommaY[row]}, 99, true};
}

NodeLayout soldOutStamp(std::int32_t row) {
    return {"popup/buyend.png", true, kLowerLeft, {285.0f, kStampY[row]}, 10, false};
}

NodeLayout rowCap(std::int32_t row) {
    return {row < kRows ? "popup/maxbutton.png" : "popup/waitbutton.png", true, kLowerLeft,
            {static_cast<float>(kRowLeft), static_cast<float>(kRowBottom[row])}, 10, false};
}

NodeLayout newBadge(std::int32_t row) {
    return {"ingame/newweapon.png", false, kLowerLeft, {489.0f, kBadgeY[row]}, 101, false};
}

// Uses the non-English height in every language; showAdvertisementGold hides both separators for
// English, whose digits have no gaps.
NodeLayout adGoldComma(std::int32_t k) {
    return {"number/jum.png", false, kLowerLeft, {step(296.0f, -70.0f, k), kAdGoldPlaces.y}, 100, false};
}

NodeLayout delayDigit(std::int32_t offer, std::int32_t index) {
    return {nullptr, false, kLowerLeft, {step(541.0f, -20.0f, index), kDelayY[offer]}, 120 + index, true};
}

NodeLayout adGoldDigit(std::int32_t index, bool english) {
    const NumberPlaces& places = english ? kEnglishAdGoldPlaces : kAdGoldPlaces;
    return {nullptr, false, kLowerLeft, {places.x(index), places.y}, 120 - index, true};
}

// Index 0 holds the plus sign at x 125, the digits follow at 145 and 165; a one-digit bonus uses
// only index 1.
NodeLayout hammerPlus(std::int32_t index) {
    return {nullptr, false, kCentre, {step(125.0f, 20.0f, index), 572.0f}, 101, false};
}

bool isEnglish() {
    const int language = localized::language();
    return language != localized::kKorean && language != localized::kJapanese;
}

}  // namespace marketlayout

using namespace marketlayout;


// The nodes up to the two level locks, in the order of the panel's table.
void MarketPopup::buildNodes() {
    const bool english = isEnglish();
    popupframe::addBackdrop(this, popupframe::kBackdropOpacity, kBackdropZ);
    popupframe::addPanel(this, "popup/marketpopup.png", {25.0f, 45.0f}, kPanelZ);
    buttoncover = popupframe::addPressCover(this);

    for (int i = 0; i < 2; ++i) hpspeednumber[i] = addLayoutNode(this, staminaSpeedDigit(i, english));
    for (int i = 0; i < 2; ++i) {
        hpfullnumber[i] = addLayoutNode(this, levelDigit(i, english ? kEnglishStaminaFullY : kStaminaFullY));
    }
    for (int i = 0; i < 3; ++i) moneyupnumber[i] = addLayoutNode(this, levelDigit(i, kGoldBonusY));
    for (int i = 0; i < 2; ++i) hammernumber[i] = addLayoutNode(this, levelDigit(i, kHammerLevelY));

    mygoldimage = addLayoutNode(this, kMyGoldLabel);
    for (int k = 0; k < 2; ++k) mygoldcomma[k] = addLayoutNode(this, myGoldComma(k));
    for (int i = 0; i < kNinePlaces; ++i) mygoldnumber[i] = addLayoutNode(this, digit(kMyGoldPlaces, i, 100 + i));
    for (int r = 0; r < kRows; ++r) pricegoldicon[r] = addLayoutNode(this, priceCoin(r));
    for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i < kNinePlaces; ++i) {
            pricenumber[r][i] = addLayoutNode(this, digit(pricePlaces(r), i, 100 + i));
        }
    }
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < 2; ++k) pricecomma[r][k] = addLayoutNode(this, priceComma(r, k));
    }
    for (int r = 0; r < kRows; ++r) buyendimage[r] = addLayoutNode(this, soldOutStamp(r));
    for (int n = 0; n < 6; ++n) rowbutton[n] = addLayoutNode(this, rowCap(n));
    warninggoldimage = addLayoutNode(this, kGoldWarning);
    hammerimage = addLayoutNode(this, kHammer);
    for (int r = 0; r < kRows; ++r) newimage[r] = addLayoutNode(this, newBadge(r));
    level7image = addLayoutNode(this, kLevel7Lock);
    level10image = addLayoutNode(this, kLevel10Lock);
}

// The nodes after the locks: the advertisement rows, the tutorial cover, the warnings' second
// half and the hammer row's plus-N.
void MarketPopup::buildLaterNodes() {
    const bool english = isEnglish();
    for (int k = 0; k < 2; ++k) avgoldcomma[k] = addLayoutNode(this, adGoldComma(k));
    for (int i = 0; i < 2; ++i) cooldownsecondsimage[i] = addLayoutNode(this, kWaitSeconds[i]);
    for (int i = 0; i < kDelayPlaces; ++i) bonusdelaynumber[i] = addLayoutNode(this, delayDigit(0, i));
    for (int i = 0; i < kDelayPlaces; ++i) avgolddelaynumber[i] = addLayoutNode(this, delayDigit(1, i));
    for (int i = 0; i < kNinePlaces; ++i) avgoldnumber[i] = addLayoutNode(this, adGoldDigit(i, english));
    // With the tutorial over no cover is made and the pointer stays null. refreshDisplays touches
    // it only while tutorialcoveronoff is 1, so the two must be set together.
    if (savedata.gettutorialcnt() != kTutorialOver) {
        tutorialcoverimage = addLayoutNode(this, kTutorialCover);
        tutorialcoveronoff = 1;
    }
    adswarningimage = addLayoutNode(this, kAdsWarning);
    for (int i = 0; i < 3; ++i) hammerplus[i] = addLayoutNode(this, hammerPlus(i));
    // Set once here, because showUpgradeLevels changes only the pictures of the two digit nodes.
    hammerplus[0]->setImage("number/hammerplus.png");
}
