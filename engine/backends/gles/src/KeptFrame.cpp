#include "engine/gles/KeptFrame.h"

#include <GLES2/gl2.h>

#include "engine/gles/FramebufferBlit.h"
#include "engine/gles/QuadBatch.h"
#include "engine/gles/ShaderProgram.h"
#include "engine/gles/Texture.h"

namespace engine {

bool KeptFrame::bind(int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    previous_ = previous;
    if (!holds(width, height)) {
        release();
        texture_ = createTexture(width, height, nullptr, false);
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            release();
            unbind();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void KeptFrame::unbind() const { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

void KeptFrame::copyOut(const FramebufferBlit& blit, ShaderProgram& program, int x, int y) const {
    if (framebuffer_ == 0) return;
    glDisable(GL_SCISSOR_TEST);
    if (blit.available()) {
        blit.copy(framebuffer_, width_, height_, x, y);
        return;
    }
    if (!program.use()) return;
    glViewport(x, y, width_, height_);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The texture's first row is the frame's bottom one, as clip space's y runs up.
    QuadBatch quad;
    quad.add({-1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}, {-1, -1, 0, 0, 1}, {1, -1, 1, 0, 1});
    program.draw(quad);
}

void KeptFrame::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    texture_ = framebuffer_ = 0;
}

}  // namespace engine
