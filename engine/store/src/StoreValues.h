#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/StoreCells.h"
#include "engine/StoreKey.h"

namespace engine::store {

struct Slot {
    std::int32_t value;
    bool changed;                    // written since the last commit
    int place = StoreKey::kNoPlace;  // the StoreKey place whose cell shows this value, if any
};

// Looks keys up by string_view without building a std::string: no allocation per get. A StoreKey
// brings its hash along, so its lookup hashes nothing. The hash is deliberately not noexcept:
// libstdc++ then keeps each key's hash beside it instead of hashing the keys of a bucket again on
// every lookup, and compares hashes before it compares names.
struct HashedName {
    std::string_view name;
    std::size_t hash;
};

inline HashedName hashed(const StoreKey& key) { return {key.name(), key.hash()}; }

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return StoreKey::hashOf(key); }
    std::size_t operator()(const HashedName& key) const { return key.hash; }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const HashedName& a, std::string_view b) const { return a.name == b; }
    bool operator()(std::string_view a, const HashedName& b) const { return a == b.name; }
};

// The store's values in memory, and beside them one cell for each StoreKey place (StoreCells): a
// read of a StoreKey whose cell shows a value is one atomic load, with no lock and no search.
//
// Everything but readCell() is for the holder of the store's lock. Every way a key's value
// changes goes through here (a key coming in, a new value, every key going at once), so no cell
// ever shows a value the store does not hold.
//
// Keys are never erased one by one, so an entry's address stays valid until clear().
class Values {
    using Map = std::unordered_map<std::string, Slot, KeyHash, KeyEqual>;

public:
    using value_type = Map::value_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    Values();

    // The value the cell of place shows, if it shows one. Safe from any thread without the lock.
    std::optional<std::int32_t> readCell(int place) const { return cells_.read(place); }
    // The cells, at one address for the life of these values: for readers without the lock.
    const StoreCells& cells() const { return cells_; }
    // The key's value found by a search; from now on its cell shows it.
    std::int32_t findAndShow(const StoreKey& key);

    template <class Key>
    iterator find(const Key& key) {
        return map_.find(key);
    }
    template <class Key>
    const_iterator find(const Key& key) const {
        return map_.find(key);
    }
    iterator begin() { return map_.begin(); }
    iterator end() { return map_.end(); }
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }

    // A key comes into the store (nothing happens when it is there already).
    std::pair<iterator, bool> emplace(std::string key, Slot slot);
    // A new value for a key in the store.
    void assign(iterator entry, std::int32_t value);
    void clear();

    // A number that is new whenever a value changes: each change takes a fresh one from a count
    // the whole process shares, so no two states of any store (this one or one made after it) are
    // ever given the same number. Safe from any thread without the lock. A change is shown in its
    // cell before its number, so a reader that reads the number first and the cells after never
    // keeps a row of values under a number newer than the values.
    std::uint64_t state() const { return state_.load(); }

private:
    void show(int place, std::int32_t value) { cells_.show(place, value); }
    void changed();

    Map map_;
    StoreCells cells_;
    std::atomic<std::uint64_t> state_{0};
};

}  // namespace engine::store
