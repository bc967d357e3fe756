/*
 * Owns a texture and the framebuffer that draws into it, remade only when the requested size
 * changes. The result of makeAndBind() tells callers whether the target is new, its contents still
 * undefined.
 */
#include "engine/gles/TextureTarget.h"

#include <GLES2/gl2.h>

#include "engine/gles/Texture.h"

namespace engine {

bool TextureTarget::makeAndBind(int width, int height) {
    const bool anew = !holds(width, height);
    if (anew) {
        release();
        texture_ = createTexture(width, height, nullptr, false);
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    // A kept target may have been unbound since its last use.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return anew;
}

void TextureTarget::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    texture_ = framebuffer_ = 0;
}

}  // namespace engine
