#include "Shopper.h"

#include <stdexcept>
#include <string>

#include "market/MarketLayout.h"
#include "market/MarketUpgrades.h"
#include "protocol/HostProtocol.h"
#include "rules/TutorialSteps.h"
#include "state/SaveData.h"

namespace bot {

namespace {

// Rows 1 to 4 of the market, as the player counts them; the market's own rules count from 0.
constexpr int kRows = marketupgrades::kRows;
constexpr int kHammerRow = marketupgrades::kHammer + 1;

// A tap in the middle of one of the market's own buttons: 0 its close button, 1 to 8 its rows.
runner::Command tapOnMarketButton(int button) {
    const popupframe::PopupButton& b = marketlayout::kButtons[static_cast<std::size_t>(button)];
    return tapAt(static_cast<float>(b.left + b.right) / 2.0f, static_cast<float>(b.bottom + b.top) / 2.0f);
}
constexpr int kMarketClose = 0;
constexpr float kMarketButtonX = 276.0f, kMarketButtonY = 994.0f;
constexpr int kTapsBeforeGivingUp = 3;

// The market redraws what it shows every half second; a tap waits for that.
constexpr std::int64_t kMarketFrames = 31;
constexpr std::int64_t kCooldownFrames = 600;
// An advertisement takes half a minute; the forge stands still under it meanwhile.
constexpr std::int64_t kAdvertisementFrames = 30 * 60;

std::int32_t upgradeLevel(int row) { return marketupgrades::valueOf(SaveData(), row - 1); }
std::int32_t tutorialStep() { return SaveData().gettutorialcnt(); }

}  // namespace

UpgradeOffer offerOf(int row, std::int32_t bestLevel) {
    const SaveData save;
    UpgradeOffer offer;
    offer.row = row;
    if (marketupgrades::isMaxed(save, row - 1)) return offer;
    offer.price = marketupgrades::priceOf(save, row - 1);
    const bool tutorialOver = save.gettutorialcnt() == kTutorialOver;
    offer.open = row == 1 || (tutorialOver && (row != kHammerRow || bestLevel >= marketupgrades::kLevelForHammer));
    return offer;
}

std::optional<int> choosePurchase(Policy policy, std::int32_t gold, std::int32_t bestLevel) {
    std::optional<int> chosen;
    std::int32_t cheapest = 0;
    for (int row = 1; row <= kRows; ++row) {
        const UpgradeOffer offer = offerOf(row, bestLevel);
        if (!offer.open || offer.price > gold) continue;
        const bool wanted = policy == Policy::Greedy ||
                            (policy == Policy::Saver &&
                             (row == kHammerRow || (row == 1 && tutorialStep() == kTutorialMarketStep)));
        if (wanted && (!chosen || offer.price < cheapest)) {
            chosen = row;
            cheapest = offer.price;
        }
    }
    return chosen;
}

std::optional<int> Shopper::adOffer(const ForgeView& view) const {
    const SaveData save;
    if (ads_ != Ads::Watch || save.gettutorialcnt() != kTutorialOver) return std::nullopt;
    if (view.bestLevel >= marketupgrades::kLevelForBonusOffer && save.getbonusdelay() <= 0) return 5;
    if (save.getavgolddelay() <= 0) return 6;
    return std::nullopt;
}

bool Shopper::wantsMarket(const ForgeView& view, std::int64_t frame) {
    if (awaitingMarket_) {
        awaitingMarket_ = false;
        if (++marketNotOpened_ >= kTapsBeforeGivingUp) {
            throw std::runtime_error("the market button opened no market: this build of the game cannot buy, so the " +
                                     std::string(policyName(policy_)) + " policy cannot be played");
        }
    }
    if (frame < notBefore_) return false;
    const std::int32_t tutorial = tutorialStep();
    if (tutorial != kTutorialMarketStep && tutorial != kTutorialOver) return false;  // the button is locked
    return choosePurchase(policy_, view.gold, view.bestLevel).has_value() || adOffer(view).has_value();
}

Moves Shopper::openMarket(std::int64_t /*frame*/) {
    tappedRow_ = 0;
    awaitingMarket_ = true;
    return {tapAt(kMarketButtonX, kMarketButtonY), wait(kMarketFrames)};
}

bool Shopper::handles(const std::string& screen) const { return screen == "MarketPopup" || screen == "AdsTempScene"; }

Moves Shopper::watchAdvertisement() {
    return {wait(kAdvertisementFrames), hostAnswers(hostprotocol::kEventRewardEarned),
            hostAnswers(hostprotocol::kEventAdvertisementClosed), wait(2)};
}

Moves Shopper::onScreen(const ForgeView& view, std::int64_t frame) {
    if (view.pushedScene == "AdsTempScene") return watchAdvertisement();
    awaitingMarket_ = false;
    marketNotOpened_ = 0;
    return inMarket(view, frame);
}

Moves Shopper::inMarket(const ForgeView& view, std::int64_t frame) {
    // The last tap bought when the upgrade moved a step.
    if (tappedRow_ != 0) {
        const std::int32_t level = upgradeLevel(tappedRow_);
        if (level != levelBeforeTap_) {
            ++purchases_;
        } else {
            notBefore_ = frame + kCooldownFrames;  // refused: leave, and come back later
            tappedRow_ = 0;
            return {tapOnMarketButton(kMarketClose), wait(2)};
        }
        tappedRow_ = 0;
    }
    const std::optional<int> row = choosePurchase(policy_, view.gold, view.bestLevel);
    if (row) {
        tappedRow_ = *row;
        levelBeforeTap_ = upgradeLevel(*row);
        return {tapOnMarketButton(*row), wait(kMarketFrames)};
    }
    if (const std::optional<int> offer = adOffer(view)) {
        // The market pushes the advertisement and closes; the host answers on the next look.
        return {tapOnMarketButton(*offer), wait(2)};
    }
    notBefore_ = frame + kCooldownFrames;
    return {tapOnMarketButton(kMarketClose), wait(2)};
}

}  // namespace bot
