#include "engine/gles/FrameDamage.h"

#include <limits>

namespace engine {

namespace {

bool same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

bool same(const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// How many pixels merging two rectangles draws beyond what they hold apart.
long mergeCost(const PixelRect& a, const PixelRect& b) { return a.bounds(b).area() - a.area() - b.area(); }

}  // namespace

bool RecordedSprite::looksLike(const RecordedSprite& other) const {
    const SpriteDraw& a = look;
    const SpriteDraw& b = other.look;
    return a.opacity == b.opacity && a.flipX == b.flipX && a.hasCrop == b.hasCrop && (!a.hasCrop || same(a.crop, b.crop)) &&
           a.contentSize.width == b.contentSize.width && a.contentSize.height == b.contentSize.height &&
           same(a.transform, b.transform) && clipped == other.clipped && (!clipped || clip == other.clip) &&
           image == other.image;
}

const std::vector<PixelRect>& FrameDamage::whole(const PixelRect& output) {
    rects_.assign(1, output);
    return rects_;
}

const std::vector<PixelRect>& FrameDamage::between(std::span<const RecordedSprite> before,
                                                   std::span<const RecordedSprite> after) {
    rects_.clear();
    // Most frames change a few sprites, or none: what stays at both ends is passed over first.
    std::size_t first = 0;
    while (first < before.size() && first < after.size() && before[first].looksLike(after[first])) ++first;
    std::size_t beforeEnd = before.size(), afterEnd = after.size();
    while (beforeEnd > first && afterEnd > first && before[beforeEnd - 1].looksLike(after[afterEnd - 1])) {
        --beforeEnd;
        --afterEnd;
    }
    if (beforeEnd - first == afterEnd - first) {
        // As many sprites as before: a sprite stands where another one of its look stood.
        for (std::size_t i = first; i < beforeEnd; ++i) {
            if (before[i].looksLike(after[i])) continue;
            add(before[i].bounds);
            add(after[i].bounds);
        }
    } else {
        // Sprites came or went: each node's sprite is paired with its own from before, in order;
        // a node met out of order (moved among the others) is damaged on both sides.
        beforeIndex_.clear();
        for (std::size_t i = first; i < beforeEnd; ++i) beforeIndex_[before[i].source] = i;
        std::size_t i = first, j = first;
        while (i < beforeEnd || j < afterEnd) {
            if (i < beforeEnd && j < afterEnd && before[i].source == after[j].source) {
                if (!before[i].looksLike(after[j])) {
                    add(before[i].bounds);
                    add(after[j].bounds);
                }
                ++i;
                ++j;
                continue;
            }
            const auto found = j < afterEnd ? beforeIndex_.find(after[j].source) : beforeIndex_.end();
            if (j < afterEnd && (found == beforeIndex_.end() || found->second < i)) {
                add(after[j++].bounds);  // new, or its old self was passed over already
            } else {
                add(before[i++].bounds);  // gone, or drawn later among the others now
            }
        }
    }
    merge();
    return rects_;
}

long FrameDamage::area() const {
    long pixels = 0;
    for (const PixelRect& r : rects_) pixels += r.area();
    return pixels;
}

void FrameDamage::add(const PixelRect& rect) {
    if (rect.empty()) return;
    // The rectangles never overlap, which would redraw the overlap twice: one that meets another,
    // or lies so near that their bounds cost no pixel more, grows into it.
    PixelRect grown = rect;
    for (std::size_t i = 0; i < rects_.size();) {
        if (rects_[i].intersects(grown) || mergeCost(rects_[i], grown) <= 0) {
            grown = grown.bounds(rects_[i]);
            rects_[i] = rects_.back();
            rects_.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(grown);
    // Each rectangle costs a pass over the frame's sprites: a busy frame's many small ones are
    // brought together while they come, not all at its end.
    while (rects_.size() > 2 * kMostRects) mergeCheapest();
}

void FrameDamage::mergeCheapest() {
    std::size_t bestA = 0, bestB = 1;
    long bestCost = std::numeric_limits<long>::max();
    for (std::size_t a = 0; a < rects_.size(); ++a) {
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            const long cost = mergeCost(rects_[a], rects_[b]);
            if (cost < bestCost) {
                bestCost = cost;
                bestA = a;
                bestB = b;
            }
        }
    }
    const PixelRect merged = rects_[bestA].bounds(rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    add(merged);
}

void FrameDamage::merge() {
    while (rects_.size() > kMostRects) mergeCheapest();
}

}  // namespace engine
