#include "market/MarketPopup.h"

#include <span>

#include "ads/AdsTempScene.h"
#include "ads/AdvertisementGold.h"
#include "ads/HostActivity.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "market/MarketLinks.h"
#include "market/MarketUpgrades.h"
#include "rules/BestOnBoard.h"
#include "rules/TutorialSteps.h"
#include "text/Localized.h"
#include "ui/DigitRow.h"
#include "ui/NumberDisplay.h"
#include "ui/PictureNames.h"
#include "ui/PopupFrame.h"

namespace {

using marketupgrades::kRows;

// Button ids: the close button, then rows 1 to 8 of the panel.
constexpr std::int32_t kCloseButton = 1;
constexpr std::int32_t kFirstUpgradeButton = 2;  // rows 1-4: ids 2-5
constexpr std::int32_t kBonusOfferButton = 6;    // row 5
constexpr std::int32_t kGoldOfferButton = 7;     // row 6
constexpr std::int32_t kStorePageButton = 8;     // row 7
constexpr std::int32_t kSocialPageButton = 9;    // row 8

constexpr const char* kRowCover = "popup/buycover.png";
constexpr std::int32_t kRowLeft = 493;
constexpr std::int32_t kRowRight = 593;
constexpr std::int32_t kRowHeight = 56;
constexpr std::int32_t kRowBottom[8] = {845, 737, 629, 516, 415, 307, 187, 79};

constexpr popupframe::PopupButton rowButton(std::int32_t row) {
    return {kFirstUpgradeButton + row, kRowLeft,   kRowRight,
            kRowBottom[row],          kRowBottom[row] + kRowHeight, kRowCover, popupframe::PressSound::Click};
}

constexpr std::array<popupframe::PopupButton, 9> kButtons{{
    {kCloseButton, 569, 635, 944, 1010, "ingame/xbuttoncover.png", popupframe::PressSound::Close},
    rowButton(0), rowButton(1), rowButton(2), rowButton(3), rowButton(4), rowButton(5), rowButton(6), rowButton(7),
}};

using marketupgrades::kLevelForBonusOffer;
using marketupgrades::kLevelForHammer;
// Hammer levels past this one read as the fifth hammer picture with a plus.
constexpr std::int32_t kHammerLevelsWithoutPlus = 10;

// The half-second refresh, and the two warnings' last counter values.
constexpr std::int32_t kRefreshFrames = 30;
constexpr std::int32_t kGoldWarningEnd = 150;
constexpr std::int32_t kAdsWarningEnd = 600;

constexpr std::int32_t kBonusOffer = 1;  // "whatads" while the bonus-time advertisement runs
constexpr std::int32_t kGoldOffer = 2;   // "whatads" while the gold advertisement runs
constexpr std::int32_t kNoAdvertisement = 99;

constexpr int kBackdropZ = 0;
constexpr int kPanelZ = 1;

// Glyph families.
constexpr const char* kMarketDigits = "number/market%i.png";
constexpr const char* kLargeDigits = "number/%i.png";
constexpr const char* kHammerDigits = "number/hammer%i.png";

// The nine-place displays: player's gold (its label in front), prices (a coin in front), the
// advertisement's gold (English puts it one pitch a digit apart, without gaps, higher up).
constexpr NumberPlaces kMyGoldPlaces{550.0f, 944.0f, 16.0f, 4.0f};
constexpr float kMyGoldLabelOffset = 142.0f;
constexpr float kMyGoldLabelY = 941.0f;
constexpr NumberPlaces pricePlaces(std::int32_t row) {
    constexpr float kPriceDigitY[kRows] = {834.0f, 726.0f, 618.0f, 500.0f};
    return {464.0f, kPriceDigitY[row], 16.0f, 4.0f};
}
constexpr float kPriceCommaY[kRows] = {836.0f, 728.0f, 620.0f, 502.0f};
constexpr float kPriceCoinY[kRows] = {831.0f, 723.0f, 615.0f, 497.0f};
constexpr float kPriceCoinOffset = 29.0f;
constexpr float kAdGoldY = 284.0f;
constexpr NumberPlaces kAdGoldPlaces{343.0f, kAdGoldY, 20.0f, 9.0f};
constexpr NumberPlaces kEnglishAdGoldPlaces{294.0f, 336.0f, 20.0f, 0.0f};
constexpr std::int32_t kNinePlaces = 9;

// The cool-down countdowns of rows 5 and 6.
constexpr float kDelayOnesX = 541.0f;
constexpr float kDelayPitch = 20.0f;
constexpr std::int32_t kDelayPlaces = 3;

bool isEnglish() {
    const int language = localized::language();
    return language != localized::kKorean && language != localized::kJapanese;
}

engine::Sprite* addSprite(engine::Node* parent, engine::Sprite* sprite, int z) {
    parent->addChild(sprite, z);
    return sprite;
}

engine::Sprite* addEmpty(engine::Node* parent, float x, float y, int z) {
    engine::Sprite* const sprite = addSprite(parent, engine::Sprite::create(), z);
    sprite->setPosition(x, y);
    return sprite;
}

engine::Sprite* addCornered(engine::Node* parent, const std::string& image, float x, float y, int z, bool visible) {
    engine::Sprite* const sprite = addSprite(parent, engine::Sprite::create(image), z);
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(x, y);
    sprite->setVisible(visible);
    return sprite;
}

engine::Sprite* addCentred(engine::Node* parent, const std::string& image, float x, float y, int z, bool visible) {
    engine::Sprite* const sprite = addSprite(parent, engine::Sprite::create(image), z);
    sprite->setPosition(x, y);
    sprite->setVisible(visible);
    return sprite;
}

template <std::size_t N>
void hideAll(const std::array<engine::Sprite*, N>& nodes) {
    for (engine::Sprite* const node : nodes) node->setVisible(false);
}

// A level of rows 1-4, right-aligned on its ones node: nodes[0] holds the highest place. Nodes
// above the number are left as they are.
template <std::size_t N>
void drawLevel(const std::array<engine::Sprite*, N>& nodes, std::int32_t value) {
    const std::int32_t n = digitCount(value, static_cast<std::int32_t>(N));
    if (n == 0) return;
    showDigitRow(std::span(nodes).last(static_cast<std::size_t>(n)), value, kMarketDigits,
                 DigitOrder::MostSignificantFirst, UnusedDigits::Keep);
}

// A countdown of up to three digits right-aligned on its ones node (index 0); 1000 or more
// changes no digit, 0 or less is hidden with its seconds label by the caller.
void drawCountdown(const std::array<engine::Sprite*, kDelayPlaces>& nodes, std::int32_t value) {
    if (value < 1) return;
    showDigitRow(nodes, value, kMarketDigits, DigitOrder::OnesFirst);
}

}  // namespace

void MarketPopup::adsFunction() { HostActivity::adsFunction(); }
void MarketPopup::adsFunction2() { HostActivity::adsFunction2(); }

bool MarketPopup::build() {
    schedulecnt = 0;
    warninggoldcnt = 0;
    level7onoff = 0;
    level10onoff = 0;
    avgoldvalue = 0;
    adswarningcnt = 0;
    tutorialcoveronoff = 0;
    locationy = 0;

    buildNodes();

    // The locks of rows 4 and 5 are decided once, from the board as it is now.
    const std::int32_t best = bestStoredLevel(savedata.getallweapondata());
    if (best >= kLevelForBonusOffer) {
        level7onoff = 1;
        level7image->setVisible(false);
    }
    if (best >= kLevelForHammer) {
        level10onoff = 1;
        level10image->setVisible(false);
    }
    avgoldvalue = advertisementGold(savedata);

    buildLaterNodes();

    delayFunction();
    buynewFunction();
    whathammerFunction();
    pricenumberFunction();
    marketnumberFunction();
    mygoldFunction();
    avgoldFunction();
    return true;
}

// The nodes up to the two level locks, in the order of the panel's table.
void MarketPopup::buildNodes() {
    const bool english = isEnglish();
    popupframe::addBackdrop(this, popupframe::kBackdropOpacity, kBackdropZ);
    popupframe::addPanel(this, "popup/marketpopup.png", {25.0f, 45.0f}, kPanelZ);
    buttoncover = popupframe::addPressCover(this);

    for (int i = 0; i < 2; ++i) {
        const float x = english ? 111.0f + 14.0f * static_cast<float>(i) : 54.0f + 14.0f * static_cast<float>(i);
        hpspeednumber[i] = addEmpty(this, x, english ? 847.0f : 862.0f, 5 - i);
    }
    for (int i = 0; i < 2; ++i) {
        hpfullnumber[i] = addEmpty(this, 40.0f + 16.0f * static_cast<float>(i), english ? 757.0f : 721.0f, 5 - i);
    }
    for (int i = 0; i < 3; ++i) moneyupnumber[i] = addEmpty(this, 40.0f + 16.0f * static_cast<float>(i), 616.0f, 5 - i);
    for (int i = 0; i < 2; ++i) hammernumber[i] = addEmpty(this, 40.0f + 16.0f * static_cast<float>(i), 495.0f, 5 - i);

    mygoldimage = addCornered(this, localized::image("popup/mygold.png"), 0.0f, kMyGoldLabelY, 100, true);
    for (int k = 0; k < 2; ++k) {
        mygoldcomma[k] = addCentred(this, "popup/jum.png", 515.0f - 52.0f * static_cast<float>(k), 946.0f, 99, false);
    }
    for (int i = 0; i < kNinePlaces; ++i) {
        mygoldnumber[i] = addEmpty(this, kMyGoldPlaces.x(i), kMyGoldPlaces.y, 100 + i);
    }
    for (int r = 0; r < kRows; ++r) {
        pricegoldicon[r] = addCornered(this, "popup/gold.png", 0.0f, kPriceCoinY[r], 100, true);
    }
    for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i < kNinePlaces; ++i) {
            pricenumber[r][i] = addEmpty(this, pricePlaces(r).x(i), pricePlaces(r).y, 100 + i);
        }
    }
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < 2; ++k) {
            pricecomma[r][k] = addCentred(this, "popup/jum.png", 429.0f - 52.0f * static_cast<float>(k), kPriceCommaY[r], 99, true);
        }
    }
    constexpr float kStampY[kRows] = {842.0f, 733.0f, 625.0f, 513.0f};
    for (int r = 0; r < kRows; ++r) {
        buyendimage[r] = addCornered(this, localized::image("popup/buyend.png"), 285.0f, kStampY[r], 10, false);
    }
    for (int n = 0; n < 6; ++n) {
        const char* const cap = n < kRows ? "popup/maxbutton.png" : "popup/waitbutton.png";
        rowbutton[n] = addCornered(this, localized::image(cap), static_cast<float>(kRowLeft),
                                   static_cast<float>(kRowBottom[n]), 10, false);
    }
    warninggoldimage = addCentred(this, localized::image("popup/warninggold.png"), 320.0f, 518.0f, 500, false);
    hammerimage = addEmpty(this, 72.0f, 523.0f, 100);
    constexpr float kBadgeY[kRows] = {881.0f, 773.0f, 665.0f, 552.0f};
    for (int r = 0; r < kRows; ++r) newimage[r] = addCornered(this, "ingame/newweapon.png", 489.0f, kBadgeY[r], 101, false);
    level7image = addCornered(this, localized::image("popup/7level.png"), 37.0f, 381.0f, 300, true);
    level10image = addCornered(this, localized::image("popup/10level.png"), 37.0f, 489.0f, 300, true);
}

// The nodes after the locks: the advertisement rows, the tutorial cover, the warnings' second
// half and the hammer row's plus-N.
void MarketPopup::buildLaterNodes() {
    const bool english = isEnglish();
    for (int k = 0; k < 2; ++k) {
        avgoldcomma[k] = addCornered(this, "number/jum.png", 296.0f - 70.0f * static_cast<float>(k), kAdGoldY, 100, false);
    }
    waitchoimage[0] = addCornered(this, localized::image("popup/waitcho.png"), 562.0f, 385.0f, 100, true);
    waitchoimage[1] = addCornered(this, localized::image("popup/waitcho.png"), 562.0f, 277.0f, 100, true);
    for (int i = 0; i < kDelayPlaces; ++i) {
        bonusdelaynumber[i] = addEmpty(this, kDelayOnesX - kDelayPitch * static_cast<float>(i), 386.0f, 120 + i);
        bonusdelaynumber[i]->setAnchorPoint({0.0f, 0.0f});
    }
    for (int i = 0; i < kDelayPlaces; ++i) {
        avgolddelaynumber[i] = addEmpty(this, kDelayOnesX - kDelayPitch * static_cast<float>(i), 278.0f, 120 + i);
        avgolddelaynumber[i]->setAnchorPoint({0.0f, 0.0f});
    }
    for (int i = 0; i < kNinePlaces; ++i) {
        const NumberPlaces& places = english ? kEnglishAdGoldPlaces : kAdGoldPlaces;
        avgoldnumber[i] = addEmpty(this, places.x(i), places.y, 120 - i);
        avgoldnumber[i]->setAnchorPoint({0.0f, 0.0f});
    }
    if (savedata.gettutorialcnt() != kTutorialOver) {
        tutorialcoverimage = addCornered(this, "ingame/tutorialcover.png", 25.0f, 45.0f, 400, true);
        tutorialcoveronoff = 1;
    }
    adswarningimage = addCentred(this, localized::image("popup/adswarning.png"), 320.0f, 363.0f, 500, false);
    for (int i = 0; i < 3; ++i) {
        hammerplus[i] = addEmpty(this, 125.0f + 20.0f * static_cast<float>(i), 572.0f, 101);
        hammerplus[i]->setVisible(false);
    }
    hammerplus[0]->setImage("number/hammerplus.png");
}

// ---- input ----

std::span<const popupframe::PopupButton> MarketPopup::buttons() const { return kButtons; }

bool MarketPopup::pressable(const popupframe::PopupButton& button) const {
    const bool tutorialOver = savedata.gettutorialcnt() == kTutorialOver;
    switch (button.id) {
        case kCloseButton: return true;
        case kFirstUpgradeButton + marketupgrades::kStaminaSpeed:
            return !marketupgrades::isMaxed(savedata, marketupgrades::kStaminaSpeed);  // also in the tutorial
        case kFirstUpgradeButton + marketupgrades::kStaminaMaximum:
            return !marketupgrades::isMaxed(savedata, marketupgrades::kStaminaMaximum) && tutorialOver;
        case kFirstUpgradeButton + marketupgrades::kGoldBonus:
            return !marketupgrades::isMaxed(savedata, marketupgrades::kGoldBonus) && tutorialOver;
        case kFirstUpgradeButton + marketupgrades::kHammer:
            return !marketupgrades::isMaxed(savedata, marketupgrades::kHammer) && level10onoff == 1 && tutorialOver;
        case kBonusOfferButton: return level7onoff == 1 && savedata.getbonusdelay() <= 0 && tutorialOver;
        case kGoldOfferButton: return savedata.getavgolddelay() <= 0 && tutorialOver;
        case kStorePageButton:
        case kSocialPageButton: return tutorialOver;
        default: return false;
    }
}

void MarketPopup::pressed(std::int32_t released) {
    switch (released) {
        case kCloseButton: close(); return;
        case kBonusOfferButton:
        case kGoldOfferButton: offerFunction(released); return;
        case kStorePageButton: engine::Application::getInstance()->openURL(marketlinks::kStorePage); return;
        case kSocialPageButton: engine::Application::getInstance()->openURL(marketlinks::kSocialPage); return;
        default: break;
    }
    if (released >= kFirstUpgradeButton && released < kFirstUpgradeButton + kRows) {
        // A purchase charges the price of the step it starts from: read before anything changes.
        const std::int32_t row = released - kFirstUpgradeButton;
        buyFunction(row, marketupgrades::priceOf(savedata, row));
    }
}

// Works in the tutorial too, like the close button; its sound comes as it closes.
void MarketPopup::backKey() {
    popupframe::lockBackKey(savedata);
    sound.xbuttonsound();
    close();
}

void MarketPopup::close() {
    popupframe::countClosing(savedata);
    savedata.setgoldnew(1);
    removeFromParent();  // may destroy the popup: nothing may follow
}

// ---- purchases ----

void MarketPopup::buyFunction(std::int32_t row, std::int32_t price) {
    if (savedata.getsavemygold() < price) {
        refuseFunction();
        return;
    }
    sound.buysound();
    savedata.setredreset(1);
    savedata.setsavemygold(-price);
    mygoldFunction();
    if (row == marketupgrades::kHammer) savedata.sethammernew(1);
    marketupgrades::step(savedata, row);
    marketnumberFunction();
    pricenumberFunction();
    if (row == marketupgrades::kStaminaSpeed) {
        buynewFunction();
        // The tutorial's purchase step: the market closes with it, raising nothing else.
        if (savedata.gettutorialcnt() == kTutorialMarketStep) {
            savedata.settutorialcnt(kTutorialMarketStep + 1);
            removeFromParent();  // may destroy the popup: nothing may follow
        }
        return;
    }
    if (row == marketupgrades::kHammer) {
        whathammerFunction();
        buynewFunction();
        if (marketupgrades::opensNewHammerPicture(savedata.getmarkethammer())) {
            savedata.setnewhammerred(1);
            savedata.setredreset(1);
        }
        return;
    }
    buynewFunction();
}

// One warning replaces the other; a refusal while the gold warning runs changes nothing.
void MarketPopup::refuseFunction() {
    if (adswarningcnt > 0) {
        adswarningcnt = 0;
        adswarningimage->setVisible(false);
    }
    if (warninggoldcnt == 0) warninggoldcnt = 1;
}

// ---- advertisement offers ----

// The request is marked in flight ("whatads", "adsSceneonoff" 1) before the host is called, so
// that whatever the host reports during the call is kept: a reward is granted, a close is not
// overwritten afterwards (the advertisement scene then leaves on its first frame). "No
// advertisement" (event 3, during the call) takes the marks back and shows the warning.
void MarketPopup::offerFunction(std::int32_t button) {
    const bool bonus = button == kBonusOfferButton;
    savedata.setnowadsvalue(0);
    savedata.setwhatads(bonus ? kBonusOffer : kGoldOffer);
    savedata.setadsSceneonoff(1);
    if (bonus) {
        adsFunction();
    } else {
        adsFunction2();
    }
    if (savedata.getnowadsvalue() == kNoAdvertisement) {
        savedata.setwhatads(0);
        savedata.setadsSceneonoff(0);
        if (warninggoldcnt > 0) {
            warninggoldcnt = 0;
            warninggoldimage->setVisible(false);
        }
        if (adswarningcnt == 0) adswarningcnt = 1;
        return;
    }
    sound.pauseBackground();
    if (engine::Scene* const scene = AdsTempScene::createScene()) engine::Director::getInstance()->pushScene(scene);
    removeFromParent();  // may destroy the popup: nothing may follow
}

// ---- per frame ----

void MarketPopup::normalschedule(float /*delta*/) {
    warningFunction();
    ++schedulecnt;
    if (schedulecnt != kRefreshFrames) return;
    if (savedata.gettutorialcnt() == kTutorialOver && tutorialcoveronoff == 1) {
        tutorialcoverimage->setVisible(false);
        tutorialcoveronoff = 0;
    }
    buyendFunction();
    delayFunction();
    buynewFunction();
    mygoldFunction();
    schedulecnt = 0;
}

void MarketPopup::warningFunction() {
    const auto run = [this](std::int32_t& counter, engine::Sprite* image, std::int32_t lastValue) {
        if (counter < 1) return;
        if (counter == 1) sound.buyerrorsound();
        ++counter;
        image->setVisible(true);
        if (counter == lastValue) {
            counter = 0;
            image->setVisible(false);
        }
    };
    run(warninggoldcnt, warninggoldimage, kGoldWarningEnd);
    run(adswarningcnt, adswarningimage, kAdsWarningEnd);
}

// ---- displays ----

void MarketPopup::delayFunction() {
    const std::int32_t bonusdelay = savedata.getbonusdelay();
    const std::int32_t avgolddelay = savedata.getavgolddelay();
    drawCountdown(bonusdelaynumber, bonusdelay);
    drawCountdown(avgolddelaynumber, avgolddelay);
    const auto label = [](engine::Sprite* seconds, const std::array<engine::Sprite*, kDelayPlaces>& digits,
                          std::int32_t value) {
        if (value > 0) {
            seconds->setVisible(true);
            return;
        }
        seconds->setVisible(false);
        hideAll(digits);
    };
    label(waitchoimage[0], bonusdelaynumber, bonusdelay);
    label(waitchoimage[1], avgolddelaynumber, avgolddelay);
}

void MarketPopup::buynewFunction() {
    const bool tutorialOver = savedata.gettutorialcnt() == kTutorialOver;
    for (std::int32_t row = 0; row < kRows; ++row) {
        if (marketupgrades::isMaxed(savedata, row)) {
            newimage[row]->setVisible(false);
            continue;
        }
        const std::int32_t price = marketupgrades::priceOf(savedata, row);
        const std::int32_t gold = savedata.getsavemygold();
        // During the tutorial only row 1 shows its badge; the others keep theirs as they are.
        if (gold >= price && (row == marketupgrades::kStaminaSpeed || tutorialOver)) newimage[row]->setVisible(true);
        if (gold < price) newimage[row]->setVisible(false);
    }
}

void MarketPopup::whathammerFunction() {
    const std::int32_t picture = marketupgrades::hammerPicture(savedata.getmarkethammer());
    if (picture == 0) return;  // no hammer below level 1, and no picture for one
    hammerimage->setImage(numbered("ingame/hammer%i.png", picture));
    hammerimage->setAnchorPoint({0.0f, 0.0f});
}

void MarketPopup::pricenumberFunction() {
    for (std::int32_t row = 0; row < kRows; ++row) {
        if (marketupgrades::isMaxed(savedata, row)) {
            hideAll(pricenumber[row]);
            hideAll(pricecomma[row]);
            pricegoldicon[row]->setVisible(false);
            continue;
        }
        const NumberDisplay price{pricenumber[row], pricecomma[row], pricegoldicon[row], kMarketDigits,
                                  UnusedDigits::Hide, pricePlaces(row), kPriceCoinOffset, kPriceCoinY[row]};
        price.show(marketupgrades::priceOf(savedata, row));
    }
}

void MarketPopup::marketnumberFunction() {
    // Only the stamina speed falls: its tens node goes when it drops below 10.
    const std::int32_t speed = savedata.getmarkethpspeed();
    if (speed >= 0 && speed < 10) hpspeednumber[0]->setVisible(false);
    drawLevel(hpspeednumber, speed);
    drawLevel(hpfullnumber, savedata.getmarkethpfull());
    drawLevel(moneyupnumber, savedata.getmarketmoneyup());
    drawLevel(hammernumber, savedata.getmarkethammer());

    // Hammer levels 11 to 22 read as the fifth hammer picture with +1 to +12. (Tested before the
    // subtraction: a bad stored level far below 0 must not overflow.)
    const std::int32_t hammer = savedata.getmarkethammer();
    if (hammer <= kHammerLevelsWithoutPlus) return;
    const std::int32_t plus = hammer - kHammerLevelsWithoutPlus;
    if (plus <= 9) {
        hammerplus[1]->setImage(numbered(kHammerDigits, plus));
        hammerplus[0]->setVisible(true);
        hammerplus[1]->setVisible(true);
    } else {
        hammerplus[1]->setImage(numbered(kHammerDigits, savedata.getnumber(plus, 2)));
        hammerplus[2]->setImage(numbered(kHammerDigits, savedata.getnumber(plus, 1)));
        for (engine::Sprite* const node : hammerplus) node->setVisible(true);
    }
}

void MarketPopup::mygoldFunction() {
    const NumberDisplay gold{mygoldnumber, mygoldcomma, mygoldimage, kMarketDigits, UnusedDigits::Hide,
                             kMyGoldPlaces, kMyGoldLabelOffset, kMyGoldLabelY};
    gold.show(savedata.getsavemygold());
}

void MarketPopup::avgoldFunction() {
    const NumberDisplay gold{avgoldnumber, avgoldcomma, nullptr, kLargeDigits};
    gold.show(avgoldvalue);
}

void MarketPopup::buyendFunction() {
    for (std::int32_t row = 0; row < kRows; ++row) {
        if (!marketupgrades::isMaxed(savedata, row)) continue;
        rowbutton[row]->setVisible(true);
        buyendimage[row]->setVisible(true);
        hideAll(pricecomma[row]);
        pricegoldicon[row]->setVisible(false);
        hideAll(pricenumber[row]);
    }
    // The wait caps of the two advertisement rows, while their cool-downs run.
    const std::int32_t bonusdelay = savedata.getbonusdelay();
    const std::int32_t avgolddelay = savedata.getavgolddelay();
    if (bonusdelay > 0) rowbutton[4]->setVisible(true);
    if (avgolddelay > 0) rowbutton[5]->setVisible(true);
    if (bonusdelay < 1) rowbutton[4]->setVisible(false);
    if (avgolddelay <= 0) rowbutton[5]->setVisible(false);
}
