// The forge's work on its board: the make button sets a hammer to work, its strokes and puffs
// leave a weapon (a second, bonus puff one level more during bonus time), and a weapon dropped on
// its equal merges into the next level.
#include <algorithm>
#include <bit>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "forge/BoardOrder.h"
#include "forge/ForgeRules.h"
#include "forge/ForgeWarnings.h"
#include "forge/GameScene.h"
#include "forge/PuffSchedule.h"
#include "rules/TutorialSteps.h"
#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/PictureNames.h"

namespace {

// What an empty stamina shows at a tap on the make button, by "warningonoff".
constexpr std::int32_t kStaminaEmptyLabelOnly = 0;
constexpr std::int32_t kStaminaEmptyMessage = 1;

}  // namespace

void GameScene::readHammerTier() { hammerlv = hammerTier(savedata.getmarkethammer(), hammerlv); }

void GameScene::showHammerPicture() {
    readHammerTier();
    makebutton->setImage(localized::image(numbered("ingame/makebutton%i.png", hammerlv)));
    makebutton->setAnchorPoint(anchors::kLowerLeft);
}

void GameScene::startMaking() {
    const std::int32_t emptySlots = emptySlotCount();
    const std::int32_t hp = savedata.getsavemyhp();
    if (hp < 1) {
        const std::int32_t warnings = savedata.getwarningonoff();
        if (warnings == kStaminaEmptyMessage) stamina.warnings.warningwhat = kStaminaWarning;
        else if (warnings == kStaminaEmptyLabelOnly) stamina.warnings.hpblinkonly = 1;
    }
    if (emptySlots == 0 && hp > 0 && stamina.warnings.warningwhat != kStaminaWarning) {
        stamina.warnings.warningwhat = kBoardFullWarning;
    }
    if (hp >= 1 && emptySlots > 0) {
        sound.makestartsound();
        savedata.addsavemyhp(-1);
        const BoardPoint place = drawHammerPlace(random, savedata.gettutorialcnt() != kTutorialOver);
        // The lowest empty slot takes the hammer.
        const SlotValues values = savedata.getallweapondata();
        const auto empty = std::find(values.begin(), values.end(), kEmptySlot);
        const auto slot = static_cast<std::int32_t>(empty - values.begin());
        savedata.setweapondata(slot, kHammerAtWork);
        board.startHammer(slot, place, drawMirrorFlag(random) == 1, hammerlv);
    }
    showStamina();
}

void GameScene::workHammers() {
    // Every slot read at once: a slot's turn below writes only its own slot.
    const std::array<std::int32_t, kBoardSlots> slots = savedata.getallweapondata();
    // Without a branch a slot: which slots hold a hammer changes from frame to frame.
    std::uint32_t atWork = 0;
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        atWork |= std::uint32_t{slots[static_cast<std::size_t>(slot)] == kHammerAtWork} << slot;
    }
    // Only slots with a hammer or a puff have anything to do; in slot order, as a sweep of every
    // slot would go (a slot's turn changes no other slot's hammer).
    for (std::uint32_t due = atWork | board.swungSlots(); due != 0; due &= due - 1) {
        const int slot = std::countr_zero(due);
        if ((atWork >> slot & 1U) != 0 && board.swing(slot)) sound.hammersound();
        if (board[slot].swing.halfStrokes != kHalfStrokes) continue;
        // The puff that ends the hammer's work, then (during bonus time) the bonus puff.
        const std::int32_t frame = ++board[slot].puff;
        if (const PuffFrame* const puff = puffFrame(kMakingPuff, frame)) showPuff(slot, *puff);
        if (const PuffFrame* const puff = puffFrame(kBonusPuff, frame)) showPuff(slot, *puff);
        if (frame == kMakingPuffEnd) weaponMade(slot);
        if (frame == kBonusPuffEnd) bonusPuffDone(slot);
    }
}

void GameScene::showPuff(std::int32_t slot, const PuffFrame& puff) {
    if (puff.picture != nullptr) board[slot].picture->setImage(puff.picture);
    if (puff.hidesRisingGold) board.hideGold(slot);
    if (puff.sound == PuffSound::Puff) sound.pungsound();
    if (puff.sound == PuffSound::BonusPuff) sound.bonuspungsound();
}

void GameScene::weaponMade(std::int32_t slot) {
    if (savedata.getnewweapondata(0) == 0) {
        savedata.setnewweapondata(0, 1);
        showRedMarkers();
    }
    const std::int32_t best = bestWeaponLevel();
    const std::int32_t level = drawWeaponLevel(random, savedata.getmarkethammer(), best);
    savedata.setweapondata(slot, level);
    // During bonus time a weapon below the best one goes on to the bonus puff.
    if (!(savedata.getbonustimecnt() == kBonusRunning && level + 1 <= best)) board.finishMaking(slot);
    board.showWeapon(slot, level);
    resizeWeapons();
    orderWeapons();
    payForWeapon(slot);
}

void GameScene::bonusPuffDone(std::int32_t slot) {
    board.finishMaking(slot);
    savedata.setweapondata(slot, nextLevel(savedata.getweapondata(slot)));
    board.showWeapon(slot, savedata.getweapondata(slot));
    resizeWeapons();
    orderWeapons();
    payForWeapon(slot);
    keepOnBoard(slot);
}

void GameScene::keepOnBoard(std::int32_t slot) { board.keepOnBoard(slot); }

// ---------------------------------------------------------------------------------------------
// Merging

void GameScene::advanceMerges() {
    // In slot order, as a sweep of every slot would go: a puff's end starts no other merge.
    for (std::uint32_t due = board.mergingSlots(); due != 0; due &= due - 1) {
        const int slot = std::countr_zero(due);
        ForgeSlot& merging = board[slot];
        const std::int32_t frame = ++merging.merge;
        board.hideGold(slot);
        if (const PuffFrame* const puff = puffFrame(kMergePuff, frame)) showPuff(slot, *puff);
        if (frame != kMergePuffEnd) continue;
        const std::int32_t value = savedata.getweapondata(slot);
        merging.picture->setImage(value == kEmptySlot ? std::string(kEmptyPicture) : weaponPicture(value));
        merging.picture->setFlippedX(merging.mirrored);
        resizeWeapons();
        orderWeapons();
        payForWeapon(slot);
        keepOnBoard(slot);
        board.endMerge(slot);
    }
}

void GameScene::mergeHeldWeapon() {
    const std::int32_t held = touchweapon;
    const std::int32_t level = savedata.getweapondata(held);
    // Only real weapons below the top level merge: a bad stored value merges with nothing.
    const bool mergeable = level >= 1 && level < kTopWeaponLevel;
    const SlotValues values = savedata.getallweapondata();
    FrontmostWeapon consumed;  // the lower weapon on screen; on equal height the later slot
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        if (!board.weaponHits(board[held].rect, board[slot].rect, held)) continue;
        if (values[slot] != level || slot == held) continue;
        if (level == kTopWeaponLevel) {
            stamina.warnings.warningwhat = kBestWeaponWarning;
            continue;
        }
        if (mergeable && !board[slot].making && !board[held].making) consumed.offer(slot, board[slot].rect.y);
    }
    const std::int32_t winner = consumed.slot();
    if (winner < 0) return;

    savedata.setweapondata(winner, kEmptySlot);
    board[winner].picture->setImage(kEmptyPicture);
    board.hideGold(winner);
    const std::int32_t merged = level + 1;
    savedata.setweapondata(held, merged);
    board.startMerge(held);
    if (savedata.getnewweapondata(merged - 1) == 0) firstOfItsLevel(merged);
}

void GameScene::firstOfItsLevel(std::int32_t merged) {
    // Marked new in the book, and announced from level 3 up.
    savedata.setnewweapondata(merged - 1, 1);
    showRedMarkers();
    if (merged < kFirstPopupLevel) return;

    sound.pauseSounds();
    newweaponpopup.setnewweaponlv(merged);
    if (engine::Scene* const popupScene = NewWeaponPopup::createScene()) {
        engine::Director::getInstance()->pushScene(popupScene);
    }
    if (merged >= kFirstBonusLevel && savedata.getbonustimecnt() == kBonusRunning) {
        stamina.warnings.warningwhat = kBonusExtendedWarning;
        stamina.warnings.warningcnt = 0;
        savedata.addbonustime(kBonusExtension);
        showBonusSeconds();
    }
    // A new announcement waits under the new weapon popup until that one is closed.
    if (merged >= kFirstBonusLevel && savedata.getbonustimecnt() != kBonusRunning && savedata.getbonustime() == 0) {
        openBonusEvent(1);
    }
    if (merged == kBonusTutorialLevel) savedata.setbonustutorial(1);
    if (merged == kHintLevel) lv10warningonoff = 1;
}
