#include "market/MarketPopup.h"

#include <span>

#include "ads/AdsTempScene.h"
#include "ads/AdvertisementGold.h"
#include "ads/HostActivity.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "market/MarketLayout.h"
#include "market/MarketLinks.h"
#include "market/MarketUpgrades.h"
#include "protocol/HostProtocol.h"
#include "rules/BestOnBoard.h"
#include "rules/TutorialSteps.h"
#include "text/Localized.h"
#include "ui/DigitRow.h"
#include "ui/NumberDisplay.h"
#include "ui/PictureNames.h"
#include "ui/PopupFrame.h"

using namespace marketlayout;

namespace {

using marketupgrades::kLevelForBonusOffer;
using marketupgrades::kLevelForHammer;
// Hammer levels past this one read as the fifth hammer picture with a plus.
constexpr std::int32_t kHammerLevelsWithoutPlus = 10;

// The half-second refresh, and the two warnings' last counter values.
constexpr std::int32_t kRefreshFrames = 30;
constexpr std::int32_t kGoldWarningEnd = 150;
constexpr std::int32_t kAdsWarningEnd = 600;

constexpr std::int32_t kNoAdvertisement = 99;

// Glyph families.
constexpr const char* kMarketDigits = "number/market%i.png";
constexpr const char* kLargeDigits = "number/%i.png";
constexpr const char* kHammerDigits = "number/hammer%i.png";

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

    showCooldowns();
    showNewMarks();
    showHammerPicture();
    showPrices();
    showUpgradeLevels();
    showOwnedGold();
    showAdvertisementGold();

    // The forge ticks on under the market: what it changes shows here every half second.
    refresh.run(engine::repeat(
        engine::sequence(engine::delay(kRefreshFrames), engine::call([this] { refreshDisplays(); }))));
    return true;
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
        case kGoldOfferButton: offerAdvertisement(released); return;
        case kStorePageButton: engine::Application::getInstance()->openURL(marketlinks::kStorePage); return;
        case kSocialPageButton: engine::Application::getInstance()->openURL(marketlinks::kSocialPage); return;
        default: break;
    }
    if (released >= kFirstUpgradeButton && released < kFirstUpgradeButton + kRows) {
        // A purchase charges the price of the step it starts from: read before anything changes.
        const std::int32_t row = released - kFirstUpgradeButton;
        buyUpgrade(row, marketupgrades::priceOf(savedata, row));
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

void MarketPopup::buyUpgrade(std::int32_t row, std::int32_t price) {
    if (savedata.getsavemygold() < price) {
        refusePurchase();
        return;
    }
    sound.buysound();
    savedata.setredreset(1);
    savedata.addsavemygold(-price);
    showOwnedGold();
    if (row == marketupgrades::kHammer) savedata.sethammernew(1);
    marketupgrades::step(savedata, row);
    showUpgradeLevels();
    showPrices();
    if (row == marketupgrades::kStaminaSpeed) {
        showNewMarks();
        // The tutorial's purchase step: the market closes with it, and the forge shows the gold
        // that is left, as after any other close.
        if (savedata.gettutorialcnt() == kTutorialMarketStep) {
            savedata.settutorialcnt(kTutorialMarketStep + 1);
            savedata.setgoldnew(1);
            removeFromParent();  // may destroy the popup: nothing may follow
        }
        return;
    }
    if (row == marketupgrades::kHammer) {
        showHammerPicture();
        showNewMarks();
        if (marketupgrades::opensNewHammerPicture(savedata.getmarkethammer())) {
            savedata.setnewhammerred(1);
            savedata.setredreset(1);
        }
        return;
    }
    showNewMarks();
}

// One warning replaces the other; a refusal while the gold warning runs changes nothing.
void MarketPopup::refusePurchase() {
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
void MarketPopup::offerAdvertisement(std::int32_t button) {
    const bool bonus = button == kBonusOfferButton;
    savedata.setnowadsvalue(0);
    savedata.setwhatads(bonus ? hostprotocol::kOfferBonusTime : hostprotocol::kOfferGold);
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
    sound.pauseSounds();
    if (engine::Scene* const scene = AdsTempScene::createScene()) engine::Director::getInstance()->pushScene(scene);
    removeFromParent();  // may destroy the popup: nothing may follow
}

// ---- per frame ----

void MarketPopup::onFrame(float /*delta*/) {
    showWarnings();
    refresh.step();
}

void MarketPopup::refreshDisplays() {
    if (savedata.gettutorialcnt() == kTutorialOver && tutorialcoveronoff == 1) {
        tutorialcoverimage->setVisible(false);
        tutorialcoveronoff = 0;
    }
    showSoldOut();
    showCooldowns();
    showNewMarks();
    showOwnedGold();
}

void MarketPopup::showWarnings() {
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

void MarketPopup::showCooldowns() {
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
    label(cooldownsecondsimage[0], bonusdelaynumber, bonusdelay);
    label(cooldownsecondsimage[1], avgolddelaynumber, avgolddelay);
}

void MarketPopup::showNewMarks() {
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

void MarketPopup::showHammerPicture() {
    const std::int32_t picture = marketupgrades::hammerPicture(savedata.getmarkethammer());
    if (picture == 0) return;  // no hammer below level 1, and no picture for one
    hammerimage->setImage(numbered("ingame/hammer%i.png", picture));
    hammerimage->setAnchorPoint({0.0f, 0.0f});
}

void MarketPopup::showPrices() {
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

void MarketPopup::showUpgradeLevels() {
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
        hammerplus[1]->setImage(numbered(kHammerDigits, plus / 10 % 10));
        hammerplus[2]->setImage(numbered(kHammerDigits, plus % 10));
        for (engine::Sprite* const node : hammerplus) node->setVisible(true);
    }
}

void MarketPopup::showOwnedGold() {
    const NumberDisplay gold{mygoldnumber, mygoldcomma, mygoldimage, kMarketDigits, UnusedDigits::Hide,
                             kMyGoldPlaces, kMyGoldLabelOffset, kMyGoldLabelY};
    gold.show(savedata.getsavemygold());
}

void MarketPopup::showAdvertisementGold() {
    const NumberDisplay gold{avgoldnumber, avgoldcomma, nullptr, kLargeDigits};
    gold.show(avgoldvalue);
    // English sets the amount's digits side by side with no gap for a separator, on a row of
    // their own: a separator left on the Korean row would stand alone under them.
    if (marketlayout::isEnglish()) hideAll(avgoldcomma);
}

void MarketPopup::showSoldOut() {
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
