/*
 * Keeps the map of values, the cells that mirror it and the state number in step. A changed value
 * is shown in its cell before changed() publishes a new number. findAndShow() alters no value, so
 * it takes no number.
 */
#include "StoreValues.h"

namespace engine::store {

namespace {

std::atomic<std::uint64_t> lastState{0};

}  // namespace

Values::Values() { changed(); }

// fetch_add returns the old count, so the first number given is 1.
void Values::changed() { state_.store(lastState.fetch_add(1) + 1); }

std::int32_t Values::findAndShow(const StoreKey& key) {
    const auto found = map_.find(hashed(key));
    if (key.place() == StoreKey::kNoPlace) return found != map_.end() ? found->second.value : 0;
    if (found == map_.end()) {
        show(key.place(), 0);  // until the key comes in
        return 0;
    }
    // The key came in before the first StoreKey of its name was made.
    found->second.place = key.place();
    show(key.place(), found->second.value);
    return found->second.value;
}

// try_emplace leaves an existing entry as it is: on a reconnect, the value in memory wins over the
// file's.
std::pair<Values::iterator, bool> Values::emplace(std::string key, Slot slot) {
    const auto [entry, added] = map_.try_emplace(std::move(key), slot);
    if (added) {
        entry->second.place = StoreKey::placeOf(entry->first);
        if (entry->second.place != StoreKey::kNoPlace) show(entry->second.place, entry->second.value);
        changed();
    }
    return {entry, added};
}

void Values::assign(iterator entry, std::int32_t value) {
    entry->second.value = value;
    if (entry->second.place != StoreKey::kNoPlace) show(entry->second.place, value);
    changed();
}

void Values::clear() {
    map_.clear();
    cells_.clear();
    changed();
}

}  // namespace engine::store
