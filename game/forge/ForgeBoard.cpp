/*
 * Keeps each board slot's picture, rectangle and progress of hammering, merging and rising gold,
 * while the slot values themselves are passed in by the caller. addNodes comes first, since the
 * methods that draw or move write to the nodes it creates. Sizes feed both placing and depth, so
 * resize belongs before placeAtStart, and order after rectangles have changed. The masks swung_,
 * merging_ and rising_ hold one bit per slot beside the slot's own counters, so that busy slots
 * can be found without a sweep; riseGold walks its mask this way.
 */
#include "forge/ForgeBoard.h"

#include <bit>
#include <span>
#include <string>

#include "engine/Sprite.h"
#include "forge/BoardOrder.h"
#include "forge/DigitLayout.h"
#include "forge/ForgeLayout.h"
#include "forge/HitTest.h"
#include "forge/WeaponSizes.h"
#include "ui/DigitRow.h"
#include "ui/PictureNames.h"

namespace {

constexpr bool holdsWeapon(std::int32_t value) { return value != kEmptySlot && value != kHammerAtWork; }

// The depth rule counts the rectangles of 50 records: the board's and 20 spare ones that stay at
// (0, 0) with no size. A weapon whose bottom edge lies below the screen's edge (a tall weapon made
// low on the board) therefore stands behind those 20 as well.
constexpr std::size_t kDepthRecords = 50;

void place(engine::Sprite* sprite, std::int32_t x, std::int32_t y) {
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// Only working hammers get their picture here; weapons get theirs from showPictures, which in turn
// leaves hammer slots alone.
void ForgeBoard::addNodes(engine::Node* parent, const SlotValues& values, std::int32_t hammerTier) {
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        slots_[slot].picture = addLayoutNode(parent, forgelayout::kWeapon);
        if (values[slot] == kHammerAtWork) showHammer(slot, hammerTier);
    }
    for (ForgeSlot& s : slots_) {
        for (int element = 0; element < RisingGold::kNodes; ++element) {
            s.gold.nodes[element] = addLayoutNode(parent, forgelayout::risingGold(element));
        }
    }
}

void ForgeBoard::showWeapon(std::int32_t slot, std::int32_t level) {
    ForgeSlot& s = slots_[slot];
    s.picture->setImage(weaponPicture(level));
    s.picture->setFlippedX(s.mirrored);
}

// The mirror flag is read here, so it has to be set before the picture is shown, as startHammer
// does.
void ForgeBoard::showHammer(std::int32_t slot, std::int32_t hammerTier) {
    ForgeSlot& s = slots_[slot];
    s.picture->setImage(numbered("ingame/hammer%i.png", hammerTier));
    s.picture->setFlippedX(s.mirrored);
}

void ForgeBoard::showPictures(const SlotValues& values) {
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        if (isWeaponLevel(values[slot])) {
            showWeapon(slot, values[slot]);
            order(values);
        } else if (values[slot] == kEmptySlot) {
            slots_[slot].picture->setImage(kEmptyPicture);
        }
    }
}

// Rectangle and picture change together, because hit tests, depth and the rising gold all read the
// rectangle and not the node. Its x and y are the weapon's centre.
void ForgeBoard::moveTo(std::int32_t slot, BoardPoint centre) {
    ForgeSlot& s = slots_[slot];
    s.rect.x = centre.x;
    s.rect.y = centre.y;
    place(s.picture, centre.x, centre.y);
}

// Uses the current width and height, so after a change of size it pushes back a weapon that now
// reaches over the edge.
void ForgeBoard::keepOnBoard(std::int32_t slot) {
    const TouchRect& rect = slots_[slot].rect;
    const BoardPoint centre = holdInsideBoard({rect.x, rect.y}, rect.width, rect.height);
    if (centre.x != rect.x || centre.y != rect.y) moveTo(slot, centre);
}

void ForgeBoard::dragTo(std::int32_t slot, BoardPoint finger) {
    const TouchRect& rect = slots_[slot].rect;
    moveTo(slot, holdInsideBoard(finger, rect.width, rect.height));
}

void ForgeBoard::drawMirrors(const RandomDraw& random) {
    for (ForgeSlot& s : slots_) s.mirrored = drawMirrorFlag(random) == 1;
}

void ForgeBoard::resize(const SlotValues& values) {
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        if (values[slot] == kHammerAtWork) continue;  // a working hammer keeps the size it had
        const WeaponSize size = weaponSize(values[slot]);
        slots_[slot].rect.width = size.width;
        slots_[slot].rect.height = size.height;
    }
}

// Slots are visited in order and an empty one draws nothing, so the sequence of random draws
// depends on the values. A weapon's place needs its size from resize; a hammer's does not.
void ForgeBoard::placeAtStart(const SlotValues& values, const RandomDraw& random) {
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        const TouchRect& rect = slots_[slot].rect;
        if (isWeaponLevel(values[slot])) {
            moveTo(slot, drawWeaponPlace(random, rect.width, rect.height));
        } else if (values[slot] == kHammerAtWork) {
            moveTo(slot, drawHammerPlace(random, false));
        }
    }
}

// A weapon's z is the base plus the number of records whose bottom edge is higher on screen: with
// three such records it gets base + 3 and covers those weapons. Empty and hammer slots share one
// fixed z, though their rectangles are still counted.
void ForgeBoard::order(const SlotValues& values) {
    std::array<TouchRect, kDepthRecords> rects{};
    for (int slot = 0; slot < kBoardSlots; ++slot) rects[slot] = slots_[slot].rect;
    std::array<std::int32_t, kDepthRecords> higher{};
    depthRanks(rects, higher);
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        const int z = holdsWeapon(values[slot]) ? forgelayout::kZWeaponBase + higher[slot] : forgelayout::kZEmptyOrHammer;
        slots_[slot].picture->setLocalZOrder(z);
    }
}

// Lasts only until the next order call, which works out every slot's z again.
void ForgeBoard::lift(std::int32_t slot) { slots_[slot].picture->setLocalZOrder(forgelayout::kZHeldWeapon); }

// A slot outside the board, such as -1 for none, hits nothing and is never used as an index.
bool ForgeBoard::touchHits(const TouchRect& a, const TouchRect& b, std::int32_t slot) const {
    if (slot < 0 || slot >= kBoardSlots) return false;
    return touchHitsWeapon(a, b, slots_[slot].rect.width, slots_[slot].rect.height);
}

bool ForgeBoard::weaponHits(const TouchRect& a, const TouchRect& b, std::int32_t slot) const {
    if (slot < 0 || slot >= kBoardSlots) return false;
    return weaponHitsWeapon(a, b, slots_[slot].rect.width, slots_[slot].rect.height);
}

void ForgeBoard::startHammer(std::int32_t slot, BoardPoint centre, bool mirrored, std::int32_t hammerTier) {
    ForgeSlot& s = slots_[slot];
    s.making = true;
    s.mirrored = mirrored;
    showHammer(slot, hammerTier);
    moveTo(slot, centre);
}

// Advances the swing by one step and returns whether the hammer struck in it. The slot's bit in
// swung_ goes up once all half strokes are done and stays up until finishMaking clears it together
// with the count.
bool ForgeBoard::swing(std::int32_t slot) {
    ForgeSlot& s = slots_[slot];
    const SwingFrame next = swingHammer(s.swing, s.mirrored);
    s.swing = next.swing;
    s.picture->setRotation(static_cast<float>(s.swing.angle));
    if (s.swing.halfStrokes == kHalfStrokes) swung_ |= std::uint32_t{1} << slot;
    return next.struck;
}

void ForgeBoard::finishMaking(std::int32_t slot) {
    ForgeSlot& s = slots_[slot];
    s.making = false;
    s.puff = 0;
    s.swing.halfStrokes = 0;
    swung_ &= ~(std::uint32_t{1} << slot);
}

// Only the making flags go down; swing counts and swung_ bits stay as they are.
void ForgeBoard::stopMaking() {
    for (ForgeSlot& s : slots_) s.making = false;
}

// Frames start at 1, which riseGold counts up from. The height is not touched here, since hideGold
// has already put it back to 0 when an earlier amount ended.
void ForgeBoard::pay(std::int32_t slot, std::int32_t amount) {
    slots_[slot].gold.amount = amount;
    slots_[slot].gold.frames = 1;
    rising_ |= std::uint32_t{1} << slot;
}

// The counter and its bit are set together here and cleared together in endMerge, so the two
// agree.
void ForgeBoard::startMerge(std::int32_t slot) {
    slots_[slot].merge = 1;
    merging_ |= std::uint32_t{1} << slot;
}

void ForgeBoard::endMerge(std::int32_t slot) {
    slots_[slot].merge = 0;
    merging_ &= ~(std::uint32_t{1} << slot);
}

// After pay sets the count to 1, the 69th call brings it to 70 and ends the amount. The height
// gains 2 a call, reaches 50 on the 25th and holds there for the rest.
void ForgeBoard::riseGold() {
    // In slot order, as a sweep of every slot would go.
    for (std::uint32_t due = rising_; due != 0; due &= due - 1) {
        const int slot = std::countr_zero(due);
        ForgeSlot& s = slots_[slot];
        RisingGold& gold = s.gold;
        ++gold.frames;
        if (gold.rise < kRisingGoldHeight) gold.rise += kRisingGoldSpeed;
        // The amount follows its weapon, also while the weapon is dragged.
        const std::int32_t left = risingGoldLeft(s.rect.x, gold.amount);
        for (int element = 0; element < RisingGold::kNodes; ++element) {
            const RisingGoldPlace at = risingGoldPlaceFrom(left, s.rect.y, gold.rise, element);
            place(gold.nodes[element], at.x, at.y);
        }
        if (gold.frames == kRisingGoldFrames) {
            gold.amount = 0;
            gold.frames = 0;
            // The loop runs on its own copy of the mask, so clearing the bit here does not disturb
            // the walk.
            rising_ &= ~(std::uint32_t{1} << slot);
            hideGold(slot);
        }
    }
}

// Node 0 is the coin and the rest are digits, so the coin appears only when a digit row was drawn.
// Slots without a weapon have all their gold nodes hidden, even while their amount is still
// counting.
void ForgeBoard::showGoldAmounts(const SlotValues& values) {
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        const RisingGold& gold = slots_[slot].gold;
        const std::span<engine::Sprite* const> nodes = gold.nodes;
        // The digits of an amount already rising stay as they are when a shorter one is drawn.
        if (gold.amount >= 1 && showDigitRow(nodes.subspan(1), gold.amount, "number/get%i.png",
                                             DigitOrder::MostSignificantFirst, UnusedDigits::Keep) > 0) {
            nodes[0]->setAnchorPoint(forgelayout::kLowerLeft);
            nodes[0]->setVisible(true);
        }
        if (!holdsWeapon(values[slot])) {
            for (engine::Sprite* const node : nodes) node->setVisible(false);
        }
    }
}

// Resetting the height lets the next amount start level with its weapon again.
void ForgeBoard::hideGold(std::int32_t slot) {
    RisingGold& gold = slots_[slot].gold;
    gold.rise = 0;
    for (engine::Sprite* const node : gold.nodes) node->setVisible(false);
}
