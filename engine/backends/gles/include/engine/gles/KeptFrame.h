#pragma once

#include "engine/gles/TextureTarget.h"

namespace engine {

class FramebufferBlit;
class ShaderProgram;

// A frame kept between frames in a texture of the renderer's own, for a surface that does not keep
// its pixels after it is shown (a window's buffers, a WebGL canvas): each frame draws only what
// changed into it, and a frame that changed is copied out whole onto the surface.
class KeptFrame {
public:
    KeptFrame() = default;
    ~KeptFrame() { release(); }
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Whether it holds a frame of width x height: the last one drawn into it.
    bool holds(int width, int height) const { return target_.holds(width, height); }
    // Binds the kept frame for drawing, made (or made again at another size: then every pixel
    // must be drawn) as needed, and notes the framebuffer bound before it. False when it cannot be
    // made; the framebuffer bound before stays bound.
    bool bind(int width, int height);
    // Binds the framebuffer that was bound before bind().
    void unbind() const;
    // Copies every pixel onto the framebuffer bound now, its first one at (x, y), without shading
    // where the context can (`blit`), else as a quad sampled pixel for pixel with `program`, which
    // leaves blending and the scissor test off.
    void copyOut(const FramebufferBlit& blit, ShaderProgram& program, int x, int y) const;

    bool made() const { return target_.framebuffer() != 0; }
    void release() { target_.release(); }
    // The context is gone, and the texture with it (nothing is deleted).
    void forget() { target_.forget(); }

private:
    TextureTarget target_;
    int previous_ = 0;  // the framebuffer bound before bind()
};

}  // namespace engine
