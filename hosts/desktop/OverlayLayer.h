#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace desktop {

// A layer over the game's frame that SDL's software renderer paints (the advertisement stand-in
// with its text), shown through the window's OpenGL ES 2 context as one textured quad.
class OverlayLayer {
public:
    OverlayLayer() = default;
    ~OverlayLayer();
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    // A renderer over a clear layer of width x height pixels; nullptr when SDL cannot make one.
    SDL_Renderer* begin(int width, int height);
    // Draws the layer over what the framebuffer holds now.
    void end();

private:
    void release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* painter_ = nullptr;
    unsigned texture_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::vector<unsigned char> premultiplied_;
};

}  // namespace desktop
