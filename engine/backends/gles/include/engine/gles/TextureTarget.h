#pragma once

namespace engine {

// A texture of the renderer's own with a framebuffer that draws into it: the frame kept between
// frames and a backdrop's scaled copy are each one.
class TextureTarget {
public:
    TextureTarget() = default;
    ~TextureTarget() { release(); }
    TextureTarget(const TextureTarget&) = delete;
    TextureTarget& operator=(const TextureTarget&) = delete;

    // Whether it is made at width x height.
    bool holds(int width, int height) const { return framebuffer_ != 0 && width == width_ && height == height_; }
    // Binds its framebuffer for drawing, made first (or made again at another size, its pixels then
    // undefined) unless it holds(width, height). True when it was made now.
    bool makeAndBind(int width, int height);

    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void release();
    // The context is gone, and the texture with it (nothing is deleted).
    void forget() { texture_ = framebuffer_ = 0; }

private:
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
