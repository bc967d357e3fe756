#pragma once

#include <array>
#include <cstdint>

#include "forge/ForgeSlot.h"
#include "forge/Placement.h"
#include "rules/Board.h"

namespace engine {
class Node;
}

// What the store holds in each slot, read as one row.
using SlotValues = std::array<std::int32_t, kBoardSlots>;

inline constexpr const char* kEmptyPicture = "ingame/empty.png";

// The forge's anvil as the screen sees it: 30 slot records and what is done to them. The store's
// slot values come in from the scene; the board reads and writes no store and plays no sound.
class ForgeBoard {
public:
    ForgeSlot& operator[](std::int32_t slot) { return slots_[static_cast<std::size_t>(slot)]; }
    const ForgeSlot& operator[](std::int32_t slot) const { return slots_[static_cast<std::size_t>(slot)]; }

    // Every slot's picture node in slot order (a slot left with a hammer at work shows it), then
    // every slot's rising gold nodes.
    void addNodes(engine::Node* parent, const SlotValues& values, std::int32_t hammerTier);

    // Pictures and places.
    void showWeapon(std::int32_t slot, std::int32_t level);
    void showHammer(std::int32_t slot, std::int32_t hammerTier);
    void showPictures(const SlotValues& values);  // at start: weapons and empty slots
    void moveTo(std::int32_t slot, BoardPoint centre);
    void keepOnBoard(std::int32_t slot);  // after the weapon changed its size
    void dragTo(std::int32_t slot, BoardPoint finger);

    // The board at start: mirror flags, sizes by level, places drawn at random.
    void drawMirrors(const RandomDraw& random);
    void resize(const SlotValues& values);
    void placeAtStart(const SlotValues& values, const RandomDraw& random);

    // The weapon whose bottom edge is lowest on screen is drawn last, over the others; the one
    // held by the finger over all of them.
    void order(const SlotValues& values);
    void lift(std::int32_t slot);

    // The hit tests, with the size of `slot`: a finger on a weapon, a held weapon on another.
    bool touchHits(const TouchRect& a, const TouchRect& b, std::int32_t slot) const;
    bool weaponHits(const TouchRect& a, const TouchRect& b, std::int32_t slot) const;

    // Hammers: one set to work at a centre, a frame of every swing (true when it struck), and the
    // end of a slot's making.
    void startHammer(std::int32_t slot, BoardPoint centre, bool mirrored, std::int32_t hammerTier);
    bool swing(std::int32_t slot);
    void finishMaking(std::int32_t slot);
    // The slots whose hammer has struck its last (their puffs play), one bit a slot.
    std::uint32_t swungSlots() const { return swung_; }
    void stopMaking();  // bonus time over: the weapons waiting for a bonus puff merge again

    // Rising gold: paid over a slot, a frame of every rising amount, the amounts redrawn, hidden.
    void pay(std::int32_t slot, std::int32_t amount);
    void riseGold();
    // The merge puff over a slot: its frame count starts at 1 and ends at 0; the frame visits the
    // slots whose puff plays (one bit a slot, slot 0 the lowest).
    void startMerge(std::int32_t slot);
    void endMerge(std::int32_t slot);
    std::uint32_t mergingSlots() const { return merging_; }
    void showGoldAmounts(const SlotValues& values);
    void hideGold(std::int32_t slot);

private:
    std::array<ForgeSlot, kBoardSlots> slots_{};
    // One bit a slot, slot 0 the lowest: the slots whose paid gold is rising. The frame visits
    // only those, not all thirty.
    std::uint32_t rising_ = 0;
    std::uint32_t merging_ = 0;
    std::uint32_t swung_ = 0;
    static_assert(kBoardSlots <= 32);
};
