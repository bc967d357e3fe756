#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/gles/QuadBatch.h"
#include "engine/gles/ShaderProgram.h"
#include "engine/gles/TextureAtlas.h"

namespace engine {

class AssetSource;

// Draws the director's frames with OpenGL ES 2.0 into whatever is bound when a frame begins: a
// window's surface (the phone, the desktop) or a framebuffer object (off-screen). The design area
// is stretched over the whole output on both axes (exact fit).
//
// A picture is sized from its header when the game first asks, decoded when it is first drawn,
// and then kept only as a texture of premultiplied colour; small pictures share the pages of an
// atlas. Sprites that follow each other with one texture and one clip go to the GPU in one draw
// call. When the context is lost (Android
// drops it while the app is paused), contextLost() forgets every GL object and each picture is
// read again from the asset source the next time it is drawn.
//
// Every call must come from the thread whose context is current; a frame begun without any
// context current draws nothing.
class GlesRenderer : public Renderer {
public:
    explicit GlesRenderer(const AssetSource& assets);  // not owned; must outlive the renderer
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // The size of the output in pixels; frames fill it.
    void setOutputSize(int width, int height);
    // Where the picture's lower-left corner lies in the surface, in pixels from its lower left:
    // a window that keeps the picture's proportions draws it inside bars of its own.
    void setOutputOrigin(int x, int y);
    // The context the GL objects lived in is gone: nothing of it is deleted, all is made again.
    void contextLost();

    Size imageSize(const std::string& image) override;
    void beginFrame(Size designSize) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void drawSprite(const SpriteDraw& sprite) override;
    void endFrame() override;

    std::size_t framesDrawn() const { return frames_; }
    std::size_t drawCallsLastFrame() const { return drawCallsLastFrame_; }
    std::size_t spritesLastFrame() const { return spritesLastFrame_; }  // the sprites drawn in it
    // How many pictures were decoded and uploaded since the renderer (or its last context) began,
    // and how many atlas pages hold the small ones.
    std::size_t texturesUploaded() const { return uploads_; }
    std::size_t atlasPages() const { return atlas_.pages(); }

private:
    struct Picture {
        bool sized = false;  // the header was read (or found missing)
        int width = 0;
        int height = 0;
        unsigned texture = 0;      // 0 until first drawn
        bool ownsTexture = false;  // else the texture is an atlas page
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the picture within its texture
        bool opaque = false;       // no pixel lets anything through: drawn without blending
        bool unreadable = false;   // reported once, then drawn as nothing
    };
    Picture& picture(const std::string& image);
    bool upload(const std::string& image, Picture& picture);
    void flush();
    void applyClip();

    const AssetSource& assets_;
    std::unordered_map<std::string, Picture> pictures_;
    ShaderProgram program_;
    TextureAtlas atlas_;
    QuadBatch batch_;
    unsigned batchTexture_ = 0;
    bool batchBlends_ = true;
    int outputWidth_ = 1, outputHeight_ = 1;
    int outputX_ = 0, outputY_ = 0;
    Size design_{};
    bool hasContext_ = false;
    struct PixelRect {
        int x, y, width, height;  // GL's pixels: origin bottom left
    };
    std::vector<PixelRect> clips_;
    std::size_t frames_ = 0;
    std::size_t drawCalls_ = 0;
    std::size_t drawCallsLastFrame_ = 0;
    std::size_t sprites_ = 0;
    std::size_t spritesLastFrame_ = 0;
    std::size_t uploads_ = 0;
};

}  // namespace engine
