// What the forge shows around its board: the bonus time's seconds, the gold owned and paid, the
// stamina and its warnings. Each reads the store and redraws its nodes.
#include <cstdint>

#include "engine/Sprite.h"
#include "forge/DigitLayout.h"
#include "forge/ForgeLayout.h"
#include "forge/ForgeRules.h"
#include "forge/GameScene.h"
#include "ui/DigitRow.h"
#include "ui/NumberDisplay.h"

using namespace forgelayout;

// ---------------------------------------------------------------------------------------------
// Bonus time

void GameScene::showBonusTime() {
    // Needs both seconds left and the running state: a start with 20 seconds stored but the bonus
    // still waiting to be announced shows nothing. Also called when the state turns from 2 to
    // running, which must be stored before the call.
    if (savedata.getbonustime() >= 1 && savedata.getbonustimecnt() == kBonusRunning) {
        showBonusSeconds();
        bonustimechar->setVisible(true);
        bonusunit->setVisible(true);
    }
}

void GameScene::showBonusSeconds() {
    const std::int32_t n = showDigitRow(bonusnumber, savedata.getbonustime(), "number/bonus%i.png",
                                        DigitOrder::MostSignificantFirst);
    // The unit follows the last digit, so it moves when the count drops from 10 to 9. With no
    // digits shown it keeps its place.
    if (n > 0) bonusunit->setPosition(bonusUnitX(n), kBonusUnitY);
}

void GameScene::endBonusTime() {
    // Weapons held back for a bonus puff would otherwise stay out of merging, as no more bonus
    // time is running for them.
    board.stopMaking();
    // Leaving the running state also keeps readMessages from ending the same bonus again.
    savedata.setbonustimecnt(0);
    bonusunit->setVisible(false);
    for (engine::Sprite* const digit : bonusnumber) digit->setVisible(false);
    bonustimechar->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Gold

void GameScene::payForWeapon(std::int32_t slot) {
    // The level is read back from the store, so callers write a slot's new level before they pay
    // for it.
    const std::int32_t level = savedata.getweapondata(slot);
    const std::int32_t amount = weaponPayout(savedata.getgoldLv(level), savedata.getmarketmoneyup());
    board.pay(slot, amount);
    // The gold goes into the store before the redraws below, which read it from there.
    savedata.addsavemygold(amount);
    sound.coinsound();
    showRedMarkers();  // the market marker depends on the gold owned
    showGold();
    showGoldAmounts();
}

void GameScene::riseGoldAmounts() { board.riseGold(); }

void GameScene::showGoldAmounts() { board.showGoldAmounts(savedata.getallweapondata()); }

void GameScene::showGold() {
    const NumberDisplay gold{goldnumber, goldcomma, goldicon, "number/%i.png", UnusedDigits::Hide,
                             kGoldPlaces, kGoldIconOffset, kGoldIconY};
    gold.show(savedata.getsavemygold());
}

// ---------------------------------------------------------------------------------------------
// Stamina and warnings

void GameScene::showStamina() { stamina.showStamina(savedata.getsavemyhp()); }

void GameScene::recoverStamina() { stamina.recover(savedata, sound); }

void GameScene::showWarnings() {
    stamina.showWarnings(sound);
    // The flag is raised by the first weapon of the hint level and cleared when the market button
    // is released, so the hint is shown again on each frame until then.
    if (lv10warningonoff == 1) lv10warning->setVisible(true);
}

