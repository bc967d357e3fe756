/*
 * Compares the bottom edges of every pair of rectangles, held in a buffer of 64 entries.
 */
#include "forge/BoardOrder.h"

#include <array>

void depthRanks(std::span<const TouchRect> rects, std::span<std::int32_t> ranks) {
    std::array<std::int32_t, kMostBoardEntries> bottom{};
    const std::size_t n = rects.size() < kMostBoardEntries ? rects.size() : kMostBoardEntries;
    for (std::size_t j = 0; j < n; ++j) bottom[j] = rects[j].y - rects[j].height / 2;
    for (std::size_t i = 0; i < n && i < ranks.size(); ++i) {
        std::int32_t higher = 0;
        // The comparison is strict, so equal bottom edges share a rank.
        for (std::size_t j = 0; j < n; ++j) higher += bottom[j] > bottom[i] ? 1 : 0;
        ranks[i] = higher;
    }
}
