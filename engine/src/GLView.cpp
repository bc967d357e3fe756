/*
 * Converts points between window pixels, where y grows downwards, and design coordinates, where y
 * grows upwards. Both directions read the current frame and design sizes on each call, so a resize
 * affects the next conversion without further work.
 */
#include "engine/GLView.h"


#include "engine/Platform.h"

namespace engine {

namespace {

// A function-local static is built on first use, so attributes can be set before a view exists.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& viewName) { return createWithFrameSize(viewName, Platform::getInstance()->frameSize()); }

GLView* GLView::createWithFrameSize(const std::string& viewName, Size framePixels) {
    auto* view = new GLView(viewName, framePixels);
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

void GLView::setFrameSize(Size framePixels) { frame_ = framePixels; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
}

// Exact fit: each axis is scaled on its own. A window or design size of zero on an axis leaves
// that axis unscaled rather than dividing by zero.
Vec2 GLView::pixelsToDesign(double px, double py) const {
    const double frameW = frame_.width, frameH = frame_.height;
    double x = px, y = frameH - py;
    if (hasDesignResolution()) {
        if (frameW > 0) x = px * design_.width / frameW;
        // The flip comes before the scaling: with a frame height of 200 and a design height of
        // 100, py = 50 gives (200 - 50) * 100 / 200 = 75.
        if (frameH > 0) y = (frameH - py) * design_.height / frameH;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

void GLView::designToPixels(double x, double y, double* px, double* py) const {
    const double frameW = frame_.width, frameH = frame_.height;
    double outX = x, outY = frameH - y;
    if (hasDesignResolution()) {
        if (frameW > 0) outX = x * frameW / design_.width;
        // Undoes the flip in pixelsToDesign: y = 75 with heights 200 and 100 gives 200 - 75 * 200
        // / 100 = 50.
        if (frameH > 0) outY = frameH - y * frameH / design_.height;
    }
    if (px) *px = outX;
    if (py) *py = outY;
}

}  // namespace engine
