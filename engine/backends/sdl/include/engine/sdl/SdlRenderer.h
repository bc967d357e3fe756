#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws the director's frames with SDL2: into a window's renderer, or off-screen into a surface
// of its own (screenshots, tests). The design area is stretched over the whole output on both
// axes (exact fit). Every picture is loaded once, on first use, and kept; a picture that is
// missing or unreadable draws nothing and is reported on standard error once.
class SdlRenderer : public Renderer {
public:
    // Draws with the given renderer (not owned), reading pictures under `assetRoot`.
    SdlRenderer(SDL_Renderer* renderer, std::string assetRoot);
    // Draws into a surface of width x height pixels; nullptr (and a message) when SDL cannot.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::string assetRoot);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size imageSize(const std::string& image) override;
    void beginFrame(Size designSize) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void drawSprite(const SpriteDraw& sprite) override;
    void endFrame() override;

    // The output as it stands (the last frame drawn), as a PNG; false with a message on failure.
    bool savePng(const std::string& path) const;
    std::size_t framesDrawn() const { return frames_; }
    // How many pictures were read from disk, successfully or not: each at most once.
    std::size_t picturesLoaded() const { return pictures_.size(); }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* mirrored = nullptr;  // made on the first mirrored draw
        int width = 0;
        int height = 0;
        bool opaque = false;  // no transparent pixel: drawn without blending at full opacity
        // Software renderer: the picture resampled once to the output's scale, plain and
        // mirrored, so that a frame blits it without scaling. Dropped when the window resizes.
        SDL_Texture* scaled[2] = {nullptr, nullptr};
        int scaledWidth = 0;
        int scaledHeight = 0;
    };
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownSurface, std::string assetRoot);
    Picture& picture(const std::string& image);
    SDL_Texture* mirrored(const std::string& image, Picture& picture);
    SDL_Texture* scaled(const std::string& image, Picture& picture, bool mirror);
    void dropScaled();
    SDL_Surface* loadSurface(const std::string& image, bool mirror) const;
    void applyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* ownSurface_;  // off-screen only; the renderer is then ours too
    std::string root_;
    std::unordered_map<std::string, Picture> pictures_;
    Size design_{};
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float scaledX_ = 0.0f, scaledY_ = 0.0f;  // the scale the resampled pictures were made for
    bool software_ = false;
    struct PixelRect {
        int x, y, w, h;
    };
    std::vector<PixelRect> clips_;
    // Software renderer: turned pictures drawn once per picture, mirror, angle and size, and
    // then copied (a working hammer swings through a few dozen angles, again and again).
    struct Turned {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::unordered_map<std::string, Turned> turned_;
    bool drawTurnedFromCache(const std::string& image, Picture& picture, const SDL_Vertex* corners, bool flipX,
                             unsigned char opacity);
    void dropTurned();
    std::size_t frames_ = 0;
};

}  // namespace engine
