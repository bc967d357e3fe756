#include "Player.h"

#include "Merging.h"
#include "Shopper.h"

namespace bot {

namespace {

// Where the player's finger goes on the forge's painted buttons and on the popups' buttons.
constexpr float kMakeX = 320.0f, kMakeY = 60.0f;
constexpr float kScreenCentreX = 320.0f, kScreenCentreY = 568.0f;
constexpr float kBonusTutorialCloseX = 572.0f, kBonusTutorialCloseY = 664.0f;
constexpr float kGoldRewardTakeX = 320.0f, kGoldRewardTakeY = 436.0f;

// A screen that only ends when its animation has played waits this long between taps.
constexpr std::int64_t kPatienceFrames = 20;
// The back key is locked for a few frames after a popup took it.
constexpr std::int64_t kBackKeyPause = 4;

}  // namespace

Moves Player::answerScreen(const ForgeView& view, std::int64_t frame) {
    if (!view.pushedScene.empty()) {
        if (shopper_ != nullptr && shopper_->handles(view.pushedScene)) return shopper_->onScreen(view, frame);
        // The new weapon's celebration closes with a tap once it has played.
        if (view.pushedScene == "NewWeaponPopup") return {tapAt(kScreenCentreX, kScreenCentreY), wait(kPatienceFrames)};
        return {backKey(), wait(kBackKeyPause)};
    }
    if (shopper_ != nullptr && shopper_->handles(view.popup)) return shopper_->onScreen(view, frame);
    if (view.popup == "BonusEventPopup") return {wait(kPatienceFrames)};  // it closes by itself
    if (view.popup == "AvGoldPopup") return {tapAt(kGoldRewardTakeX, kGoldRewardTakeY), wait(kBackKeyPause)};
    if (view.popup == "BonusTutorialPopup") {
        return {tapAt(kBonusTutorialCloseX, kBonusTutorialCloseY), wait(kBackKeyPause)};
    }
    return {backKey(), wait(kBackKeyPause)};
}

Moves Player::next(const ForgeView& view, std::int64_t frame) {
    if (view.forgeMissing) return {};
    if (!view.pushedScene.empty() || !view.popup.empty()) return answerScreen(view, frame);
    if (shopper_ != nullptr && shopper_->wantsMarket(view, frame)) return shopper_->openMarket(frame);
    if (const std::optional<WeaponDrag> move = merges_.choose(view.weapons, failedMerges_)) {
        return drag(move->fromX, move->fromY, move->toX, move->toY);
    }
    if (view.stamina >= 1 && view.emptySlots >= 1) return {tapAt(kMakeX, kMakeY)};
    return {};
}

}  // namespace bot
