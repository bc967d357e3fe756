#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A key of the store that the program names before it uses it, as the game names its own keys
// once. Its hash is worked out here, once, and the store keeps the value of such a key where a read
// finds it without a search and without waiting for a lock (see UserDefault). Two StoreKeys of
// one name are the same key. Make them once and keep them: each new name takes one of a fixed
// number of places for the life of the process; a key made when every place is taken still works,
// read by a search under the lock like a key given as text.
class StoreKey {
public:
    static constexpr int kPlaces = 512;
    static constexpr int kNoPlace = -1;

    explicit StoreKey(std::string name);

    const std::string& name() const { return name_; }
    std::size_t hash() const { return hash_; }
    int place() const { return place_; }  // 0 .. kPlaces - 1, or kNoPlace

    // The hash the store files every key under, however the key is given.
    static std::size_t hashOf(std::string_view name);
    // The place of the StoreKeys of this name; kNoPlace when none has been made (or none got one).
    static int placeOf(std::string_view name);

private:
    std::string name_;
    std::size_t hash_;
    int place_;
};

}  // namespace engine
