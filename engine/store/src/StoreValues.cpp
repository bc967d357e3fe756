#include "StoreValues.h"

namespace engine::store {

Values::Values() {
    for (std::atomic<std::int64_t>& cell : cells_) cell.store(kNothingShown);
}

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

std::pair<Values::iterator, bool> Values::emplace(std::string key, Slot slot) {
    const auto [entry, added] = map_.try_emplace(std::move(key), slot);
    if (added) {
        entry->second.place = StoreKey::placeOf(entry->first);
        if (entry->second.place != StoreKey::kNoPlace) show(entry->second.place, entry->second.value);
    }
    return {entry, added};
}

void Values::assign(iterator entry, std::int32_t value) {
    entry->second.value = value;
    if (entry->second.place != StoreKey::kNoPlace) show(entry->second.place, value);
}

void Values::clear() {
    map_.clear();
    for (std::atomic<std::int64_t>& cell : cells_) cell.store(kNothingShown);
}

}  // namespace engine::store
