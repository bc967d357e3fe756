#include "forge/Placement.h"

#include <algorithm>

namespace {

constexpr long kBoardWidth = 640;
constexpr long kBoardHeight = 936;

// The make button's span of x, and the height a picture must clear to stay above it.
constexpr std::int32_t kMakeButtonLeft = 170;
constexpr std::int32_t kMakeButtonRight = 470;
constexpr std::int32_t kMakeButtonTop = 111;

// A working hammer's picture is treated as 120 x 170 for placement.
constexpr std::int32_t kHammerHalfWidth = 60;
constexpr std::int32_t kHammerHalfHeight = 85;

// The lowest y of the tutorial message, and how far a hammer at or above it is moved down.
constexpr std::int32_t kTutorialMessageBottom = 752;
constexpr std::int32_t kTutorialMessageDrop = 185;

std::int32_t drawBelow(const RandomDraw& draw, long bound, std::int32_t offset) {
    return static_cast<std::int32_t>(draw() % bound) - offset;
}

bool overMakeButton(std::int32_t x) { return kMakeButtonLeft <= x && x <= kMakeButtonRight; }

}  // namespace

BoardPoint drawWeaponPlace(const RandomDraw& draw, std::int32_t W, std::int32_t H) {
    const std::int32_t halfW = W / 2;
    const std::int32_t halfH = H / 2;
    BoardPoint p;
    p.x = drawBelow(draw, kBoardWidth, halfW);
    while (p.x < halfW) p.x = drawBelow(draw, kBoardWidth, halfW);
    p.y = drawBelow(draw, kBoardHeight, halfH);
    const std::int32_t clearOfButton = halfH + kMakeButtonTop;
    if (overMakeButton(p.x) && p.y < clearOfButton) {
        while (p.y < clearOfButton) p.y = drawBelow(draw, kBoardHeight, halfH);
    }
    while (p.y < halfH) p.y = drawBelow(draw, kBoardHeight, halfH);
    return p;
}

// A working hammer is placed like a weapon of 120 x 170, then kept below the tutorial's message.
BoardPoint drawHammerPlace(const RandomDraw& draw, bool belowTutorialMessage) {
    BoardPoint p = drawWeaponPlace(draw, 2 * kHammerHalfWidth, 2 * kHammerHalfHeight);
    if (belowTutorialMessage && p.y >= kTutorialMessageBottom) p.y -= kTutorialMessageDrop;
    return p;
}

std::int32_t drawWeaponLevel(const RandomDraw& draw, std::int32_t markethammer, std::int32_t best) {
    const long bound = std::clamp(markethammer, 1, 33);
    best = std::max(best, 1);  // level 1 always fits, so the loop ends
    std::int32_t level = static_cast<std::int32_t>(draw() % bound) + 1;
    while (level > best) level = static_cast<std::int32_t>(draw() % bound) + 1;
    return level;
}

BoardPoint holdInsideBoard(BoardPoint centre, std::int32_t W, std::int32_t H) {
    const std::int64_t halfW = W / 2;
    const std::int64_t halfH = H / 2;
    std::int64_t x = centre.x;
    std::int64_t y = centre.y;
    if (x - halfW < 1) x = halfW;
    if (x + halfW > kBoardWidth - 1) x = kBoardWidth - halfW;
    if (y - halfH < 1) y = halfH;
    if (y + halfH > kBoardHeight - 1) y = kBoardHeight - halfH;
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}
