#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/gles/PixelRect.h"

namespace engine {

// One sprite of a frame as the renderer recorded it: what decides its pixels, and where they land.
struct RecordedSprite {
    const void* source = nullptr;  // the node that drew it: the same node is looked for next frame
    std::string image;
    SpriteDraw look;       // its `image` is not kept: it pointed into the node
    bool clipped = false;  // drawn inside a clip (a scrolling view)
    PixelRect clip;        // the clip, within the output, when clipped
    PixelRect bounds;      // every output pixel its quad may touch, within the clip
    void* picture = nullptr;  // the renderer's own note of the picture

    // Whether it shows the same pixels in the same place as `other`.
    bool looksLike(const RecordedSprite& other) const;
};

// What changed on the screen between two frames: the pixel rectangles outside which both frames
// show exactly the same pixels. A sprite is the same when the same node draws it with the same
// picture, crop, transform, mirroring, opacity and clip, at the same place among the other sprites
// kept; every other sprite (changed, moved among the others, come or gone) damages where it was
// and where it is. Outside the damage, every pixel is covered by the same sprites in the same
// order, so redrawing the damaged rectangles alone gives what redrawing all would.
class FrameDamage {
public:
    // The most rectangles a frame is redrawn in: each costs a pass over the frame's sprites.
    static constexpr std::size_t kMostRects = 8;

    // The damage from `before` to `after`, merged into at most kMostRects rectangles.
    const std::vector<PixelRect>& between(std::span<const RecordedSprite> before, std::span<const RecordedSprite> after);
    // The whole output, damaged (a first frame, another size, a context made again).
    const std::vector<PixelRect>& whole(const PixelRect& output);
    const std::vector<PixelRect>& rects() const { return rects_; }
    // The pixels the rectangles hold (overlaps counted once for each).
    long area() const;

private:
    void add(const PixelRect& rect);
    void mergeCheapest();  // of two or more
    void merge();

    std::vector<PixelRect> rects_;
    std::unordered_map<const void*, std::size_t> beforeIndex_;  // the changed middle of `before`
};

}  // namespace engine
