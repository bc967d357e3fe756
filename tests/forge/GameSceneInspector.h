/*
 * Gives tests a window onto a running GameScene by forwarding each call straight to the scene's
 * fields or methods. Nothing is cached here, so a getter called after a tick or a move reads the
 * scene as it then stands. The methods are const only towards the inspector: through its reference
 * they can still move weapons and advance the scene. Slot and index arguments are passed on
 * without a range check here.
 */
#pragma once

#include <cstdint>

#include "engine/Sprite.h"
#include "forge/GameScene.h"

// What the forge's tests look at on the board: the scene's own fields, read and (for placing
// weapons where a drag can find them) written.
struct GameSceneInspector {
    // Not owned, and a reference can't be pointed elsewhere, so the scene must outlive the
    // inspector and a rebuilt scene needs a new one.
    GameScene& scene;

    const TouchRect& rect(int slot) const { return scene.board[slot].rect; }
    engine::Sprite* weapon(int slot) const { return scene.board[slot].picture; }
    engine::Sprite* risingGold(int slot, int element) const { return scene.board[slot].gold.nodes[element]; }
    engine::Sprite* goldDigit(int index) const { return scene.goldnumber[index]; }
    engine::Sprite* goldComma(int index) const { return scene.goldcomma[index]; }
    engine::Sprite* goldIcon() const { return scene.goldicon; }
    engine::Sprite* staminaDigit(int index) const { return scene.stamina.digits[index]; }
    engine::Sprite* staminaLabel() const { return scene.stamina.label; }
    engine::Sprite* staminaBar() const { return scene.stamina.bar; }
    engine::Sprite* redMark(int index) const { return scene.redmark[index]; }
    engine::Sprite* warningImage() const { return scene.stamina.message; }
    engine::Sprite* bonusLabel() const { return scene.bonustimechar; }
    engine::Sprite* bonusDigit(int index) const { return scene.bonusnumber[index]; }
    engine::Sprite* bonusUnit() const { return scene.bonusunit; }
    engine::Sprite* tutorialMessage() const { return scene.tutorial.message; }
    engine::Sprite* tutorialHand() const { return scene.tutorial.hand; }
    engine::Sprite* lock(int index) const { return scene.tutorial.locks[index]; }
    engine::Sprite* level10Hint() const { return scene.lv10warning; }
    engine::Sprite* makeButton() const { return scene.makebutton; }
    engine::Sprite* buttonCover() const { return scene.buttoncover; }
    engine::Sprite* blackCover() const { return scene.blackbackground; }

    std::int32_t warningKind() const { return scene.stamina.warnings.warningwhat; }
    std::int32_t heldWeapon() const { return scene.touchweapon; }
    std::int32_t heldButton() const { return scene.buttonwhat; }
    std::int32_t makingFlag(int slot) const { return scene.board[slot].making ? 1 : 0; }
    // The amount kept beside the nodes that risingGold returns, not the stored gold total.
    std::int32_t shownGold(int slot) const { return scene.board[slot].gold.amount; }
    std::int32_t staminaFrames() const { return scene.stamina.frames; }
    std::int32_t mirrored(int slot) const { return scene.board[slot].mirrored ? 1 : 0; }

    // Puts a slot's weapon (rectangle and picture) at a known centre.
    void place(int slot, std::int32_t x, std::int32_t y) const { scene.board.moveTo(slot, {x, y}); }

    // The scene's own operations that tests run directly.
    void orderWeapons() const { scene.orderWeapons(); }
    void resizeWeapons() const { scene.resizeWeapons(); }
    // Calls the frame handler directly with a fixed step, so 60 calls amount to one second,
    // without going through the director's main loop.
    void tick() const { scene.onFrame(1.0f / 60.0f); }
};
