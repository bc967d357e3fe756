/*
 * Lets SDL's software renderer paint a picture in memory and blends it over the current OpenGL
 * frame. Each shown frame takes begin(), the caller's drawing, then end(), which copies the
 * pixels, premultiplies them, uploads them and draws one quad. Surface, pixel buffer and texture
 * are kept between frames while the size stays the same. The window's context has to be current in
 * end() and in the destructor.
 */
#include "OverlayLayer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>

#include "engine/sdl/SdlLibrary.h"
#include "engine/PictureDecoding.h"
#include "engine/gles/QuadBatch.h"
#include "engine/gles/ShaderProgram.h"
#include "engine/gles/Texture.h"

namespace desktop {

using engine::sdl;

namespace {

// One program for every layer of the process; it lives as long as the window's context.
engine::ShaderProgram& program() {
    static engine::ShaderProgram shared;
    return shared;
}

}  // namespace

OverlayLayer::~OverlayLayer() {
    release();
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void OverlayLayer::release() {
    // The painter goes first, since it draws into the surface.
    if (painter_ != nullptr) sdl().SDL_DestroyRenderer(painter_);
    if (surface_ != nullptr) sdl().SDL_FreeSurface(surface_);
    painter_ = nullptr;
    surface_ = nullptr;
}

SDL_Renderer* OverlayLayer::begin(int width, int height) {
    if (surface_ == nullptr || surface_->w != width || surface_->h != height) {
        release();
        surface_ = sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_ == nullptr) return nullptr;
        painter_ = sdl().SDL_CreateSoftwareRenderer(surface_);
        if (painter_ == nullptr) {
            release();
            return nullptr;
        }
    }
    sdl().SDL_SetRenderDrawColor(painter_, 0, 0, 0, 0);
    sdl().SDL_RenderClear(painter_);
    return painter_;
}

void OverlayLayer::end() {
    // After a failed begin() there is no surface, and nothing is drawn.
    if (surface_ == nullptr || !program().use()) return;
    sdl().SDL_RenderFlush(painter_);  // SDL batches its drawing: the surface holds it only now
    const int w = surface_->w, h = surface_->h;
    premultiplied_.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Row by row, because a surface row may be longer than w * 4 bytes (its pitch) while the
        // upload expects rows without gaps.
        std::memcpy(&premultiplied_[static_cast<std::size_t>(y) * w * 4],
                    static_cast<const unsigned char*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    engine::premultiplyAlpha(premultiplied_.data(), static_cast<std::size_t>(w) * h);
    if (texture_ == 0 || textureWidth_ != w || textureHeight_ != h) {
        if (texture_ != 0) glDeleteTextures(1, &texture_);
        texture_ = engine::createTexture(w, h, premultiplied_.data(), false);
        textureWidth_ = w;
        textureHeight_ = h;
    } else {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied_.data());
    }

    // The whole output, the layer's top row at the top.
    engine::QuadBatch quad;
    quad.add({-1, 1, 0, 0, 1}, {1, 1, 1, 0, 1}, {-1, -1, 0, 1, 1}, {1, -1, 1, 1, 1});
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // For premultiplied colours: white at half alpha is stored as about 128 and adds to half of
    // the game's pixel, while a clear pixel (all 0) leaves the game's as it was.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, w, h);
    program().draw(quad);
}

}  // namespace desktop
