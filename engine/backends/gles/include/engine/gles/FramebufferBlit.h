#pragma once

#include "engine/gles/PixelRect.h"

namespace engine {

// Copies a framebuffer's pixels into another without shading them: OpenGL ES 3's
// glBlitFramebuffer. A software rasteriser copies memory for it where a textured quad would cost
// a shader run per pixel. ES 2 has no such call (WebGL 1, older phones), so it is looked up at run
// time and used only when the current context is ES 3 or later and its library has it; without
// it, every picture is drawn as before.
class FramebufferBlit {
public:
    // Looks for the call in the current context; none when no context is current.
    static FramebufferBlit forCurrentContext();

    bool available() const { return blit_ != nullptr; }
    // Copies `width` x `height` pixels from (0, 0) of `source` to (x, y) of the framebuffer bound
    // for drawing, unscaled, and binds the framebuffer that was bound for reading again. The
    // scissor test applies to it as to drawing. Only when available().
    void copy(unsigned source, int width, int height, int x, int y) const { copy(source, {0, 0, width, height}, x, y); }
    // The same for the pixels of `part` alone, which land at their own place from (x, y). A copy
    // under no scissor is a memory copy on a software rasteriser; a scissored one is shaded.
    void copy(unsigned source, const PixelRect& part, int x, int y) const;

private:
    void* blit_ = nullptr;  // the call, as the library gives it
};

}  // namespace engine
