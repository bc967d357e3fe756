#include "engine/StoreKey.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// Each name keeps the place it was given first, so every StoreKey of a name reads the same value.
class Places {
public:
    int find(std::string_view name) const {
        const std::lock_guard lock(mutex_);
        const auto found = byName_.find(name);
        return found != byName_.end() ? found->second : StoreKey::kNoPlace;
    }

    int take(const std::string& name) {
        const std::lock_guard lock(mutex_);
        const auto found = byName_.find(name);
        if (found != byName_.end()) return found->second;
        if (byName_.size() >= static_cast<std::size_t>(StoreKey::kPlaces)) return StoreKey::kNoPlace;
        const int place = static_cast<int>(byName_.size());
        byName_.emplace(name, place);
        return place;
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    mutable std::mutex mutex_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
};

Places& places() {
    static Places* const all = new Places();  // never destroyed: keys may outlive static destruction
    return *all;
}

}  // namespace

// The game reads a hundred short keys a frame, so the hash is FNV-1a, a few instructions a byte;
// a StoreKey pays it once.
std::size_t StoreKey::hashOf(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

int StoreKey::placeOf(std::string_view name) { return places().find(name); }

StoreKey::StoreKey(std::string name)
    : name_(std::move(name)), hash_(hashOf(name_)), place_(places().take(name_)) {}

}  // namespace engine
