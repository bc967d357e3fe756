#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/StoreKey.h"

namespace engine::store {

// One cell for each StoreKey place: a cell shows the value its key has in the store (0 for a key
// the store does not have), or nothing yet. The store writes them under its lock (see Values);
// anyone reads them without it. Loads and stores are sequentially consistent, as the lock made
// every read and write before. Here, not behind the store's pimpl, so that a read of a StoreKey
// whose cell shows a value is inlined where the game reads it, many times a frame.
class StoreCells {
public:
    StoreCells() { clear(); }
    StoreCells(const StoreCells&) = delete;
    StoreCells& operator=(const StoreCells&) = delete;

    // The value the cell of place shows, if it shows one. Safe from any thread.
    std::optional<std::int32_t> read(int place) const {
        if (place == StoreKey::kNoPlace) return std::nullopt;
        const std::int64_t cell = cells_[static_cast<std::size_t>(place)].load();
        if (cell == kNothingShown) return std::nullopt;
        return static_cast<std::int32_t>(cell);
    }

    // For the holder of the store's lock.
    void show(int place, std::int32_t value) { cells_[static_cast<std::size_t>(place)].store(value); }
    void clear() {
        for (std::atomic<std::int64_t>& cell : cells_) cell.store(kNothingShown);
    }

private:
    static constexpr std::int64_t kNothingShown = std::numeric_limits<std::int64_t>::min();  // no 32-bit value

    std::array<std::atomic<std::int64_t>, StoreKey::kPlaces> cells_;
};

}  // namespace engine::store
