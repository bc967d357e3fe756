/*
 * Renders off-screen by giving an EGL context no surface at all and drawing into a texture
 * attached to a framebuffer object. create() opens the display and picks a config, then
 * makeContext() builds context, texture and framebuffer and leaves them current and bound.
 * recreateContext() runs destroyContext() and makeContext() again on the same display, config and
 * size. Reading pixels or the renderer's name uses whatever context is current, so makeCurrent()
 * comes first when another one may be.
 */
#include "engine/gles/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <iostream>

namespace engine {

std::unique_ptr<EglOffscreen> EglOffscreen::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        std::cerr << "ironvale: EGL has no eglGetPlatformDisplayEXT\n";
        return nullptr;
    }
    const EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        std::cerr << "ironvale: no surfaceless EGL display (Mesa's EGL driver is needed)\n";
        return nullptr;
    }
    // Owned from here on, so a failure below runs the destructor, which frees a context that was
    // only partly set up.
    std::unique_ptr<EglOffscreen> offscreen(new EglOffscreen(display, width, height));
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no config is not a failure: config_ stays null, and makeContext() then asks for a
    // context without one.
    if (eglChooseConfig(display, wanted, &config, 1, &configs) == EGL_TRUE && configs > 0) offscreen->config_ = config;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE || !offscreen->makeContext()) {
        std::cerr << "ironvale: cannot make an OpenGL ES 2 context off-screen\n";
        return nullptr;
    }
    return offscreen;
}

bool EglOffscreen::makeContext() {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_ != nullptr ? config_ : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        return false;
    }
    // A failure from here on leaves context_ set, so that destroyContext() still has it to
    // destroy.
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) return false;
    // The colour buffer is a texture: every ES 2 implementation renders into RGBA bytes that way.
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void EglOffscreen::destroyContext() {
    if (context_ == nullptr) return;
    // GL deletes names in the current context, so this one must be current before its framebuffer
    // and texture go.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    framebuffer_ = colour_ = 0;
    // EGL puts off destroying a context while it is current; letting go of it first frees it at
    // once.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = nullptr;
}

EglOffscreen::~EglOffscreen() {
    destroyContext();
    // The display stays initialised: EGL shares it per process, and terminating it would pull it
    // from under any other context of this process.
}

bool EglOffscreen::makeCurrent() {
    if (context_ == nullptr || eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// GL names from the old context mean nothing in the new one, so their holders must forget them
// rather than delete them.
bool EglOffscreen::recreateContext() {
    destroyContext();
    return makeContext();
}

FramePixels EglOffscreen::readPixels() const { return readFramePixels(width_, height_); }

std::string EglOffscreen::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "unknown";
}

}  // namespace engine
