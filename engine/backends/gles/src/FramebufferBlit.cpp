#include "engine/gles/FramebufferBlit.h"

#include <GLES2/gl2.h>

#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

// ES 3's names for the two ends of a copy; the ES 2 headers this renderer builds with lack them.
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kReadFramebufferBinding = 0x8CAA;
using BlitFunction = void(GL_APIENTRYP)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

#if !defined(__EMSCRIPTEN__)
// "OpenGL ES 3.2 Mesa ...": the version ES contexts name first (ES 2 ones say 2.0).
bool isEs3OrLater(const char* version) {
    constexpr const char kPrefix[] = "OpenGL ES ";
    if (version == nullptr || std::strncmp(version, kPrefix, sizeof kPrefix - 1) != 0) return false;
    const char major = version[sizeof kPrefix - 1];
    return major >= '3' && major <= '9';
}
#endif

}  // namespace

FramebufferBlit FramebufferBlit::forCurrentContext() {
    FramebufferBlit found;
#if !defined(__EMSCRIPTEN__)
    // The library the renderer is linked with exports the call wherever it offers ES 3; its
    // context decides whether the call may be made.
    if (isEs3OrLater(reinterpret_cast<const char*>(glGetString(GL_VERSION)))) {
        found.blit_ = dlsym(RTLD_DEFAULT, "glBlitFramebuffer");
    }
#endif
    return found;
}

void FramebufferBlit::copy(unsigned source, const PixelRect& part, int x, int y) const {
    GLint previous = 0;
    glGetIntegerv(kReadFramebufferBinding, &previous);
    glBindFramebuffer(kReadFramebuffer, source);
    const int x0 = x + part.x, y0 = y + part.y;
    reinterpret_cast<BlitFunction>(blit_)(part.x, part.y, part.right(), part.top(), x0, y0, x0 + part.width, y0 + part.height,
                                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(kReadFramebuffer, static_cast<GLuint>(previous));
}

}  // namespace engine
