#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/PictureDecoding.h"
#include "engine/Renderer.h"
#include "engine/gles/FrameDamage.h"
#include "engine/gles/FramebufferBlit.h"
#include "engine/gles/KeptFrame.h"
#include "engine/gles/PixelRect.h"
#include "engine/gles/QuadBatch.h"
#include "engine/gles/ScaledCopy.h"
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
// atlas, and a picture of one colour is kept as one pixel stretched. A picture that no frame has
// drawn for a while (the logo once the forge is open) gives its texture back, and is read again
// from the asset source if it is drawn once more. Sprites that follow each other with one texture
// and one clip go to the GPU in one draw call. When the context is lost (Android drops it while
// the app is paused), contextLost() forgets every GL object and each picture is read again the
// next time it is drawn.
//
// Every pixel costs a software rasteriser its shading, so a frame shades each pixel as few times
// and as cheaply as it can: no clear when its first sprite is an opaque picture over the whole
// output, no blending for opaque pictures at full opacity, no product with an opacity of 1,
// nearest sampling where a picture lands pixel for pixel on the output (smooth sampling would
// read the same colours there), and on a software rasteriser an opaque picture scaled to the
// same place frame after frame (a backdrop) drawn from its scaled copy (see ScaledCopy), which an
// ES 3 context copies onto the output unshaded where it covers it all (see FramebufferBlit); once
// the copy has served for a second, the picture's own texture goes, and it is read again the
// moment it is drawn in any other way.
//
// A frame's sprites are recorded as the director hands them over and drawn when it ends. Where the
// output keeps its pixels from one frame to the next, only the rectangles where the frame differs
// from the last one are drawn again (see FrameDamage), and a frame that differs nowhere draws
// nothing: it is not presented. Every pixel comes out as drawing the whole frame gives it.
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
    // What the output holds when a frame begins. `redrawn`: nothing to count on, the whole frame is
    // drawn every time (a surface that loses its pixels once shown, the default). `bound`: the
    // framebuffer bound when frames begin keeps the last frame's pixels (an off-screen one), and
    // only what changed is drawn into it. `own`: the renderer keeps the frame in a texture of its
    // own, draws what changed there, and copies a frame that changed onto what is bound (a
    // window's buffers, a WebGL canvas).
    enum class KeptPixels { redrawn, bound, own };
    void setKeptPixels(KeptPixels kept);
    // Whether the last frame drew anything onto the output (or, its changes left in the kept
    // frame, into that): false when nothing on it changed, and then there is nothing to show (a
    // window leaves its buffers unswapped).
    bool presentedLastFrame() const { return presentedLastFrame_; }
    // The share of the output's pixels the last frame drew, 0 .. 1.
    double shareRedrawnLastFrame() const { return shareRedrawnLastFrame_; }
    // With KeptPixels::own: copies the kept frame onto what is bound now, as a frame that changed
    // does (a host that draws over it, or must show a frame on a new buffer).
    void presentKeptFrame();
    // With KeptPixels::own: whether a frame that changed is copied onto what is bound as it ends
    // (the default), or only drawn into the kept frame, which the host copies out with
    // presentKeptFrame() when it shows a buffer (a surface whose renders are not the game's
    // frames one for one: a frame that changed nothing asks for none).
    void setPresentsChangedFrames(bool presents) { presentsChangedFrames_ = presents; }
    // With KeptPixels::own: whether the kept frame holds the last frame as drawn at the output's
    // size set now, so that presentKeptFrame() shows it whole; false before the first frame,
    // after the context was lost or the output resized, and when no texture could be made.
    bool keptFrameFitsOutput() const;

    // The context the GL objects lived in is gone: nothing of it is deleted, all is made again.
    void contextLost();
    // Files that were missing or unreadable may have arrived since (streamed in by a page): such
    // pictures are looked for again the next time they are sized or drawn.
    void forgetMissingPictures();
    // While pictures are still streaming in, a file that is not there yet is on its way rather
    // than missing: it is drawn as nothing without a word in the log (which is the game's, and
    // the same whether or not its pictures came), and looked for again once files arrive.
    void setPicturesStreaming(bool streaming) { picturesStreaming_ = streaming; }

    // A picture decoded ahead, before any context is current (the first frame's, while the
    // driver starts): it is sized from it, and its first upload takes it instead of reading the
    // file again. Held until that upload, or until a frame ends without it.
    void givePrepared(const std::string& image, DecodedPicture decoded);

    Size imageSize(const std::string& image) override;
    void beginFrame(Size designSize) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void drawSprite(const SpriteDraw& sprite) override;
    void endFrame() override;

    std::size_t framesDrawn() const { return frames_; }
    std::size_t drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Of those, the ones drawn without the product with the opacity (every sprite at full opacity).
    std::size_t unscaledDrawCallsLastFrame() const { return unscaledDrawCallsLastFrame_; }
    // The scaled copies copied onto the output in the last frame instead of drawn.
    std::size_t blitsLastFrame() const { return blitsLastFrame_; }
    std::size_t spritesLastFrame() const { return spritesLastFrame_; }  // the sprites drawn in it
    // How many pictures were decoded and uploaded since the renderer (or its last context) began,
    // and how many atlas pages hold the small ones.
    std::size_t texturesUploaded() const { return uploads_; }
    std::size_t atlasPages() const { return atlas_.pages(); }
    // The pictures that hold a texture (or a place in a page) now, and their bytes on the GPU.
    std::size_t texturesResident() const;
    std::size_t textureBytesResident() const;
    // A picture not drawn for this many frames gives its texture back (0: never); a picture with
    // a texture of its own (larger than an atlas takes) already after the second figure, as it
    // holds the most memory for a screen that is gone.
    void setReleaseAfterFrames(std::size_t frames) { setReleaseAfterFrames(frames, frames); }
    void setReleaseAfterFrames(std::size_t frames, std::size_t ownTextureFrames) {
        releaseAfter_ = frames;
        releaseOwnAfter_ = ownTextureFrames;
    }
    // Whether opaque pictures drawn at one place are kept as scaled copies; by default only on a
    // software rasteriser, where sampling costs what a GPU does for nothing.
    void setCopiesScaledPictures(bool copies) { copiesScaled_ = copies ? 1 : 0; }
    // Whether a scaled copy over the whole output is copied there where the context can (the
    // default) or always drawn.
    void setBlitsScaledCopies(bool blits) { blitsCopies_ = blits; }
    // Whether sprites that all stand at full opacity are drawn by a shader that leaves their
    // colour unscaled (the default) or by the one that scales it by the opacity of 1.
    void setUnscaledAtFullOpacity(bool unscaled) { unscaledAtFullOpacity_ = unscaled; }
    // Whether the last frame began with a clear (false: its first sprite covered it all).
    bool clearedLastFrame() const { return clearedLastFrame_; }

private:
    struct Picture {
        bool sized = false;  // the header was read (or found missing)
        int width = 0;
        int height = 0;
        unsigned texture = 0;      // 0 until drawn, and again once released
        bool ownsTexture = false;  // else the texture is an atlas page
        std::optional<TextureAtlas::Placement> placement;  // its place in the atlas, kept for good
        int textureWidth = 0, textureHeight = 0;  // 1 x 1 for a picture of one colour
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the picture within its texture
        bool opaque = false;       // no pixel lets anything through: drawn without blending
        bool smooth = true;        // the sampling its own texture is set to now
        bool unreadable = false;   // reported once, then drawn as nothing
        std::size_t lastDrawn = 0;  // the frame that last drew it
        ScaledCopy copy;             // drawn once smoothly scaled, then copied pixel for pixel
        // The copy served long enough that the picture's own texture was given back: drawn from
        // the copy alone until it is drawn anywhere else, and then read again.
        bool copyOnly = false;
        unsigned copiedFrom = 0;     // the texture the copy was made from (deleted when copyOnly)
        std::size_t copyServed = 0;  // frames in a row drawn from the copy
        ScaledCopy::Quad copyCandidate{};  // where it was last drawn scaled, when not yet copied
        bool copySeen = false;
        std::optional<DecodedPicture> prepared;  // see givePrepared

        // Holds neither a texture nor a copy any more, as when never drawn; the caller has deleted
        // the GL objects, or they went with the context.
        void holdsNothing() {
            texture = 0;
            ownsTexture = false;
            copyOnly = false;
            copySeen = false;
            copyServed = 0;
        }
    };
    Picture& picture(const std::string& image);
    bool upload(const std::string& image, Picture& picture);
    bool uploadAgainForCopy(const std::string& image, Picture& picture);
    void keepOnlyCopy(Picture& picture);
    void release(Picture& picture);
    static bool holdsOnePixel(const Picture& picture);
    void releaseNotDrawnLately(const Picture& coming);
    void releaseUnused();
    void clearIfPending();
    bool useScaledCopy(Picture& picture, const ScaledCopy::Quad& quad);
    void flush();
    void applyClip();
    const std::vector<PixelRect>& damageThisFrame();
    void drawDamage(const std::vector<PixelRect>& rects);
    void drawRecorded(const RecordedSprite& recorded);
    void setDrawingState();

    const AssetSource& assets_;
    std::unordered_map<std::string, Picture> pictures_;
    std::size_t preparedHeld_ = 0;
    bool picturesStreaming_ = false;
    ShaderProgram program_{ShaderProgram::Opacity::scales};
    ShaderProgram fullOpacityProgram_{ShaderProgram::Opacity::full};
    bool unscaledAtFullOpacity_ = true;
    TextureAtlas atlas_;
    QuadBatch batch_;
    unsigned batchTexture_ = 0;
    bool batchBlends_ = true;
    bool batchSmooth_ = true;
    Picture* batchPicture_ = nullptr;  // the batch's picture when its texture is its own
    bool clearPending_ = false;        // the frame has drawn nothing yet, not even its clear
    bool clearedLastFrame_ = false;
    bool cleared_ = false;
    bool freed_ = false;  // a texture went since the last sweep
    // The first picture drawn in this frame and in the last (map entries stay where they are):
    // when they differ, the frame is most likely the first of another screen.
    const Picture* firstThisFrame_ = nullptr;
    const Picture* firstLastFrame_ = nullptr;
    bool anotherScreen_ = false;
    int copiesScaled_ = -1;  // -1: not known until a context shows which rasteriser draws
    FramebufferBlit blit_;   // looked for once a context is current
    bool blitLooked_ = false;
    bool blitsCopies_ = true;
    std::size_t releaseAfter_ = 300;   // five seconds at 60 frames a second
    std::size_t releaseOwnAfter_ = 60;  // one second
    int outputWidth_ = 1, outputHeight_ = 1;
    int outputX_ = 0, outputY_ = 0;
    Size design_{};
    bool hasContext_ = false;
    std::vector<PixelRect> clips_;  // in the output's pixels, while recording
    // The frame being recorded, and the one drawn before it (strings keep their room: never shrunk).
    std::vector<RecordedSprite> recorded_, recordedBefore_;
    std::size_t recordedCount_ = 0, recordedBeforeCount_ = 0;
    FrameDamage damage_;
    KeptPixels kept_ = KeptPixels::redrawn;
    KeptFrame keptFrame_;
    bool outputKeepsLastFrame_ = false;  // the output holds recordedBefore_'s pixels
    int keptWidth_ = 0, keptHeight_ = 0, keptX_ = 0, keptY_ = 0;  // the output they were drawn at
    Size keptDesign_{};  // and the design stretched over it
    int drawX_ = 0, drawY_ = 0;  // where the output's first pixel lies in what is drawn into
    PixelRect drawingIn_{};      // the damaged rectangle being drawn
    PixelRect scissor_{};        // the scissor set now, within the output
    bool presentedLastFrame_ = false;
    bool presentsChangedFrames_ = true;
    double shareRedrawnLastFrame_ = 0;
    std::size_t frames_ = 0;
    std::size_t drawCalls_ = 0;
    std::size_t drawCallsLastFrame_ = 0;
    std::size_t unscaledDrawCalls_ = 0;
    std::size_t unscaledDrawCallsLastFrame_ = 0;
    std::size_t blits_ = 0;
    std::size_t blitsLastFrame_ = 0;
    std::size_t sprites_ = 0;
    std::size_t spritesLastFrame_ = 0;
    std::size_t uploads_ = 0;
};

}  // namespace engine
