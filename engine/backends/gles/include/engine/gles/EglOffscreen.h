#pragma once

#include <memory>
#include <string>

#include "engine/gles/FramePixels.h"

namespace engine {

// An OpenGL ES 2 context without any display: EGL on Mesa's surfaceless platform, drawing into a
// framebuffer object of a fixed size. For tests, screenshots and benchmarks.
class EglOffscreen {
public:
    // nullptr, with a message, when EGL or the surfaceless platform is not there.
    static std::unique_ptr<EglOffscreen> create(int width, int height);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Makes the context current on the calling thread with its framebuffer bound.
    bool makeCurrent();
    // Throws the context away and makes a new one, as a phone does to a paused app: every texture
    // and program of the old one is gone. False when no new one could be made.
    bool recreateContext();
    FramePixels readPixels() const;
    std::string rendererName() const;

private:
    EglOffscreen(void* display, int width, int height) : display_(display), width_(width), height_(height) {}
    bool makeContext();
    void destroyContext();

    void* display_;
    void* config_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    int width_;
    int height_;
};

}  // namespace engine
