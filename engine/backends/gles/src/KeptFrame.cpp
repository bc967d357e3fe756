/*
 * Draws a frame into an offscreen texture, from which it can be put on the output later. bind()
 * redirects drawing there and remembers the framebuffer bound before; unbind() goes back to that
 * one. copyOut() writes to whichever framebuffer is bound, so unbind() has to come first.
 */
#include "engine/gles/KeptFrame.h"

#include <GLES2/gl2.h>

#include "engine/gles/FramebufferBlit.h"
#include "engine/gles/QuadBatch.h"
#include "engine/gles/ShaderProgram.h"

namespace engine {

bool KeptFrame::bind(int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    previous_ = previous;
    // makeAndBind() is true only for a newly made target, so a reused one skips the completeness
    // query.
    if (target_.makeAndBind(width, height) && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        unbind();
        return false;
    }
    return true;
}

void KeptFrame::unbind() const { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

void KeptFrame::copyOut(const FramebufferBlit& blit, ShaderProgram& program, int x, int y) const {
    if (!made()) return;
    glDisable(GL_SCISSOR_TEST);
    if (blit.available()) {
        blit.copy(target_.framebuffer(), target_.width(), target_.height(), x, y);
        return;
    }
    if (!program.use()) return;
    glViewport(x, y, target_.width(), target_.height());
    // The kept pixels replace those below, whatever their alpha.
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, target_.texture());
    // The texture's first row is the frame's bottom one, as clip space's y runs up.
    QuadBatch quad;
    quad.add({-1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}, {-1, -1, 0, 0, 1}, {1, -1, 1, 0, 1});
    program.draw(quad);
}

}  // namespace engine
