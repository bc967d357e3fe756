#pragma once

#include <array>
#include <cstddef>

#include "engine/gles/PixelRect.h"
#include "engine/gles/QuadBatch.h"
#include "engine/gles/TextureTarget.h"

namespace engine {

class FramebufferBlit;
class ShaderProgram;

// A software rasteriser reads four texels for every pixel of a smoothly scaled picture, and a
// backdrop is such a picture over the whole output, the same every frame. Its scaled copy is a
// texture of the output's size holding exactly the pixels that drawing it gave; drawn again with
// the same corners and nearest sampling, each pixel reads its own texel once. Only for opaque
// pictures at full opacity: the copy holds the colours the frame shows, not what they blend with.
// Where the copy covers the whole output, it can even be copied there without any shading (see
// FramebufferBlit).
class ScaledCopy {
public:
    using Quad = std::array<QuadBatch::Vertex, 4>;  // top left, top right, bottom left, bottom right

    ScaledCopy() = default;
    ~ScaledCopy() { release(); }
    ScaledCopy(const ScaledCopy&) = delete;
    ScaledCopy& operator=(const ScaledCopy&) = delete;

    // Whether the copy holds `quad` drawn from `source` over an output of width x height.
    bool holds(const Quad& quad, unsigned source, int width, int height) const;
    // Draws `quad` from `source` (bound to unit 0 and sampled smoothly) into the copy, made or
    // remade as needed, and binds the framebuffer that was bound before. Leaves blending off and
    // the scissor test off. False (and no copy) when GL cannot draw into a texture.
    bool make(ShaderProgram& program, const Quad& quad, unsigned source, int width, int height);
    // `quad` with its texture coordinates moved onto the copy: each corner reads where it lands.
    static Quad onCopy(const Quad& quad);
    // Copies every pixel of the copy onto the framebuffer bound for drawing, its first one at
    // (x, y): what drawing onCopy(quad) over the whole output shows, for a copy that holds(quad).
    // Only the pixels of `part` (of the output), under no scissor, and the scissor test left off.
    void copyTo(const FramebufferBlit& blit, int x, int y, const PixelRect& part) const;

    unsigned texture() const { return target_.texture(); }
    std::size_t bytes() const {
        return target_.texture() != 0 ? static_cast<std::size_t>(target_.width()) * target_.height() * 4 : 0;
    }
    void release();
    // The context is gone, and the texture with it (nothing is deleted).
    void forget() {
        target_.forget();
        source_ = 0;
    }

private:
    TextureTarget target_;  // drawn into when made, read from when copied
    unsigned source_ = 0;
    Quad quad_{};
};

}  // namespace engine
