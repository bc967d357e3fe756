#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

// A number that is new whenever the scene trees change in a way a look at the screen can see:
// their shape changes (a node gains or loses a child, also by being destroyed with its children,
// or children are reordered) or a node's look does (it is shown or hidden, or a sprite is given a
// picture of another name). Moves, turns, scales, fades and crops do not change it. Whoever looks
// at a tree often (the playtest bot) can keep what it found while this number stays, read only
// positions again, and after a few changes of looks alone read again only the nodes they name.
// The trees are changed and looked at on the main thread; the counts are atomic only so that a
// node destroyed on another thread (a screen's member objects) races with nothing.
class TreeState {
public:
    static std::uint64_t now() { return count_.load(std::memory_order_relaxed); }

    // Called by the tree's operations whenever they change what the number stands for.
    static void shapeChanged() { lastShapeChange_.store(next(), std::memory_order_relaxed); }
    static void lookChanged(const Node* node) {
        const std::uint64_t change = next();
        recentLooks_[change % kRecentLooks].store(node, std::memory_order_relaxed);
    }

    // The nodes whose look changed after the state `since` (a now() taken before), oldest first,
    // a node once for each change: true when nothing but looks changed since then and at most a
    // few of them, else false (look at everything again). The nodes may have been destroyed since
    // (a node outside every tree goes without a change): compare them with nodes known to be alive,
    // those a look found in a tree whose shape has not changed since.
    static bool looksChangedSince(std::uint64_t since, std::vector<const Node*>& nodes) {
        nodes.clear();
        const std::uint64_t last = now();
        if (lastShapeChange_.load(std::memory_order_relaxed) > since || last - since > kRecentLooks) return false;
        for (std::uint64_t change = since + 1; change <= last; ++change) {
            nodes.push_back(recentLooks_[change % kRecentLooks].load(std::memory_order_relaxed));
        }
        return true;
    }

private:
    static constexpr std::size_t kRecentLooks = 16;

    static std::uint64_t next() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

    static inline std::atomic<std::uint64_t> count_{0};
    static inline std::atomic<std::uint64_t> lastShapeChange_{0};
    static inline std::array<std::atomic<const Node*>, kRecentLooks> recentLooks_{};
};

}  // namespace engine
