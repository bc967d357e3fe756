#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// The resolution policies a caller can name. The engine does exact fit (value 0), the one the
// game uses, whichever is named: the design area is stretched over the whole window on both axes.
enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

// Rendering-context attributes requested before the surface exists (0 = the platform's default).
struct GLContextAttrs {
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0, depthBits = 0, stencilBits = 0;
};

// The rendering view: the window's size in pixels and the design resolution stretched over it.
class GLView : public Ref {
public:
    // A view of the platform's window, sized as the host reports it (Platform::frameSize).
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, Size framePixels);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size framePixels);  // a resized window keeps the design resolution

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return design_.width > 0 && design_.height > 0; }
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Window pixels (origin top left, y down) <-> design units (origin lower left, y up).
    // Computed in double precision and rounded once to float, so a design value sent through
    // designToPixels comes back exactly.
    Vec2 pixelsToDesign(double px, double py) const;
    void designToPixels(double x, double y, double* px, double* py) const;

protected:
    GLView(const std::string& name, Size framePixels) : name_(name), frame_(framePixels) {}

private:
    std::string name_;
    Size frame_{};
    Size design_{};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
