#pragma once

#include <cstdint>
#include <functional>

// Where things go on the forge board (640 x 936 design units above the screen's bottom edge),
// drawn from the game's random generator. Every draw takes one non-negative number from `draw`
// (lrand48 in the game) modulo its bound, so a run seeded alike places everything alike.
using RandomDraw = std::function<long()>;

struct BoardPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Whether a picture is mirrored in x (1) or not (0): one draw modulo 2.
inline std::int32_t drawMirrorFlag(const RandomDraw& draw) { return static_cast<std::int32_t>(draw() % 2); }

// A new working hammer's centre: clear of the screen's sides and bottom and, when the first draw
// lands over the make button, redrawn above it. While the tutorial runs the hammer stays below
// its message.
BoardPoint drawHammerPlace(const RandomDraw& draw, bool belowTutorialMessage);

// A weapon's centre at start-up for a weapon of W x H: wholly on the board, and not over the make
// button unless the last redraw of y put it there.
BoardPoint drawWeaponPlace(const RandomDraw& draw, std::int32_t W, std::int32_t H);

// The level of a newly made weapon: up to the hammer bought in the market and never above the
// best weapon on the board (best is at least 1). The hammer level is taken within 1..33, so a bad
// stored value neither divides by zero nor makes the redraw loop endless.
std::int32_t drawWeaponLevel(const RandomDraw& draw, std::int32_t markethammer, std::int32_t best);

// A weapon's centre moved back so that the W x H picture stays inside the board (used after a
// weapon changed its size and while it is dragged).
BoardPoint holdInsideBoard(BoardPoint centre, std::int32_t W, std::int32_t H);
