#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

// One picture to draw. The quad spans (0, 0) .. contentSize in the sprite's local space,
// mapped to design units by `transform`; `crop` is the rectangle of the picture shown
// (picture pixels, origin top left), or the whole picture when `hasCrop` is false.
struct SpriteDraw {
    // The node that draws it, the same from frame to frame: what changed is found by it.
    const void* source = nullptr;
    const std::string* image = nullptr;
    bool hasCrop = false;
    Rect crop{};
    Size contentSize{};
    AffineTransform transform{};
    bool flipX = false;
    unsigned char opacity = 255;
};

// What the director hands each frame's drawing to. The null renderer draws nothing;
// the desktop's draws into a window or an off-screen surface.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The size of a picture in pixels (= design units at scale 1); 0 x 0 when unknown or missing.
    // One renderer always gives one picture the same size: nodes keep what it said.
    virtual Size imageSize(const std::string& image) = 0;

    // False for a renderer that only knows picture sizes and shows nothing: the director then
    // spends no time walking the scene for it.
    virtual bool drawsFrames() const { return true; }

    virtual void beginFrame(Size designSize) = 0;
    virtual void pushClip(const Rect& designRect) = 0;  // nested clips intersect
    virtual void popClip() = 0;
    virtual void drawSprite(const SpriteDraw& sprite) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
