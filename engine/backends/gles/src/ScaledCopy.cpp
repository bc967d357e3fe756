/*
 * Keeps one textured quad drawn at output size, so that later frames can copy pixels instead of
 * sampling the source again. holds() tells whether the copy still matches the quad, source and
 * size; if not, make() redraws it and restores the caller's framebuffer and viewport. The copy is
 * then blitted by copyTo(), or drawn as a texture with the coordinates from onCopy().
 */
#include "engine/gles/ScaledCopy.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/gles/FramebufferBlit.h"
#include "engine/gles/ShaderProgram.h"

namespace engine {

bool ScaledCopy::holds(const Quad& quad, unsigned source, int width, int height) const {
    // Corners are compared byte for byte: the slightest change in position, texture coordinate or
    // alpha calls for a new copy.
    return target_.holds(width, height) && source == source_ &&
           std::memcmp(quad.data(), quad_.data(), sizeof quad_) == 0;
}

bool ScaledCopy::make(ShaderProgram& program, const Quad& quad, unsigned source, int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint viewport[4] = {0, 0, width, height};  // the output's place in its surface, put back after
    glGetIntegerv(GL_VIEWPORT, viewport);
    target_.makeAndBind(width, height);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && program.use()) {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        // A reused target still holds its last picture, which would show wherever the quad leaves
        // pixels uncovered.
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, source);
        QuadBatch one;
        one.add(quad[0], quad[1], quad[2], quad[3]);
        program.draw(one);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (!complete) {
        release();
        return false;
    }
    source_ = source;
    quad_ = quad;
    return true;
}

ScaledCopy::Quad ScaledCopy::onCopy(const Quad& quad) {
    Quad moved = quad;
    // The copy's first row is the output's bottom one: v runs up with clip space's y.
    for (QuadBatch::Vertex& corner : moved) {
        // Clip space -1..1 becomes 0..1: x = -1 gives u = 0, and x = 0.5 gives 0.75.
        corner.u = (corner.x + 1.0f) * 0.5f;
        corner.v = (corner.y + 1.0f) * 0.5f;
    }
    return moved;
}

void ScaledCopy::copyTo(const FramebufferBlit& blit, int x, int y, const PixelRect& part) const {
    glDisable(GL_SCISSOR_TEST);
    blit.copy(target_.framebuffer(), part.intersection({0, 0, target_.width(), target_.height()}), x, y);
}

void ScaledCopy::release() {
    target_.release();
    source_ = 0;
}

}  // namespace engine
