#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// A number that is new whenever the scene trees change in a way a look at the screen can see:
// a node gains or loses a child (also by being destroyed with its children), children are
// reordered, a node is shown or hidden, or a sprite is given a picture of another name. Moves,
// turns, scales, fades and crops do not change it. Whoever looks at a tree often (the playtest
// bot) can keep what it found among the children while this number stays, and read only the
// positions again; a node destroyed always changes it first, so nothing kept outlives its node.
// Reading it is one relaxed load: the trees are changed on the main thread, which also reads it.
class TreeState {
public:
    static std::uint64_t now() { return count_.load(std::memory_order_relaxed); }
    // Called by the tree's operations whenever they change what the number stands for.
    static void changed() { count_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> count_{0};
};

}  // namespace engine
