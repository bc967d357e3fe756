#include "engine/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/gles/SpriteFootprint.h"

namespace engine {

namespace {

// A scaled copy that served this many frames in a row stands for its picture alone: the picture's
// own texture (a backdrop's is twice the copy's size) goes until the copy stops serving.
constexpr std::size_t kFramesBeforeCopyAlone = 60;
#if defined(__GLIBC__)
constexpr int kOwnMappingFrom = 1024 * 1024;  // bytes: a picture of 512 x 512 pixels
#endif

}  // namespace

GlesRenderer::GlesRenderer(const AssetSource& assets) : assets_(assets) {
#if defined(__GLIBC__)
    // The driver keeps a texture's pixels in blocks from the process's heap, as a decoded picture
    // is. Left to itself, the allocator gives blocks of that size its heap once one has been freed,
    // and a heap keeps what it held; blocks of their own mapping go back the moment they are freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

GlesRenderer::~GlesRenderer() {
    // The context may already be gone (the window closed first): then there is nothing to free.
    for (auto& [name, p] : pictures_) {
        if (p.ownsTexture) glDeleteTextures(1, &p.texture);
    }
    program_.destroy();
    fullOpacityProgram_.destroy();
}

void GlesRenderer::setOutputSize(int width, int height) {
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
}

void GlesRenderer::setOutputOrigin(int x, int y) {
    outputX_ = x;
    outputY_ = y;
}

void GlesRenderer::contextLost() {
    for (auto& [name, p] : pictures_) {
        p.copy.forget();
        p.holdsNothing();
        p.placement.reset();
    }
    atlas_.forget();
    program_.forget();
    fullOpacityProgram_.forget();
    keptFrame_.forget();
    outputKeepsLastFrame_ = false;
    blitLooked_ = false;
    batch_.clear();
    batchTexture_ = 0;
    batchPicture_ = nullptr;
    uploads_ = 0;
}

void GlesRenderer::setDrawingState() {
    if (copiesScaled_ < 0) {
        const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        copiesScaled_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                        name.find("SwiftShader") != std::string::npos;
    }
    if (!blitLooked_) {
        blitLooked_ = true;
        blit_ = FramebufferBlit::forCurrentContext();
    }
    glViewport(drawX_, drawY_, outputWidth_, outputHeight_);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied colour
    glActiveTexture(GL_TEXTURE0);
    batch_.clear();
    batchTexture_ = 0;
    batchPicture_ = nullptr;
}

void GlesRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    cleared_ = true;
    // The clear covers the whole rectangle drawn in, whatever clip the first sprite has.
    glScissor(drawingIn_.x + drawX_, drawingIn_.y + drawY_, drawingIn_.width, drawingIn_.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
}

bool GlesRenderer::useScaledCopy(Picture& p, const ScaledCopy::Quad& quad) {
    // Standing on its copy alone, a picture drawn anywhere else is read again by the caller.
    if (p.copyOnly) return p.copy.holds(quad, p.copiedFrom, outputWidth_, outputHeight_);
    if (p.copy.holds(quad, p.texture, outputWidth_, outputHeight_)) return true;
    // A place seen once may be passing (a picture sliding in): it is copied when seen again.
    if (!p.copySeen || std::memcmp(p.copyCandidate.data(), quad.data(), sizeof quad) != 0) {
        p.copyCandidate = quad;
        p.copySeen = true;
        return false;
    }
    flush();  // what came before goes to the output before the copy's framebuffer is bound
    glBindTexture(GL_TEXTURE_2D, p.texture);
    if (!p.smooth) {
        p.smooth = true;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    const bool made = p.copy.make(fullOpacityProgram_, quad, p.texture, outputWidth_, outputHeight_);
    if (made) p.copiedFrom = p.texture;
    p.copyServed = 0;
    applyClip();
    return made;
}

void GlesRenderer::flush() {
    if (batch_.empty()) return;
    // The first frame builds one program only, the one that can draw every batch: the time to the
    // first frame waits for each program built. The one without the product comes with the next.
    const bool unscaled = unscaledAtFullOpacity_ && !batch_.hasPartOpacity() && frames_ > 0;
    ShaderProgram& program = unscaled ? fullOpacityProgram_ : program_;
    if (program.use()) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        if (batchPicture_ != nullptr && batchPicture_->smooth != batchSmooth_) {
            batchPicture_->smooth = batchSmooth_;
            const GLint filter = batchSmooth_ ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        // Blending reads the framebuffer back for every pixel: an opaque picture at full opacity
        // (the forge's backdrop) is cheaper written over it.
        if (batchBlends_) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        program.draw(batch_);
        ++drawCalls_;
        if (&program == &fullOpacityProgram_) ++unscaledDrawCalls_;
    }
    batch_.clear();
}

void GlesRenderer::applyClip() {
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor_.x + drawX_, scissor_.y + drawY_, scissor_.width, scissor_.height);
}

void GlesRenderer::drawRecorded(const RecordedSprite& recorded) {
    const SpriteDraw& sprite = recorded.look;
    Picture& p = *static_cast<Picture*>(recorded.picture);
    const std::string* const image = &recorded.image;

    // The part of the picture shown, in picture pixels (origin top left); its size is the header's
    // until the picture is decoded, and decoding gives the same.
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    float sx = 0, sy = 0, sw = w, sh = h;
    if (sprite.hasCrop) {
        sx = std::clamp(sprite.crop.x, 0.0f, w);
        sy = std::clamp(sprite.crop.y, 0.0f, h);
        sw = std::clamp(sprite.crop.width, 0.0f, w - sx);
        sh = std::clamp(sprite.crop.height, 0.0f, h - sy);
    }
    // Uploading needs no flush: the batch binds its texture when it is drawn, and its quads never
    // lie in the part of an atlas page that a new picture fills.
    if (p.texture == 0 && !p.copyOnly && !upload(*image, p)) return;

    const SpriteFootprint footprint = SpriteFootprint::of(sprite, {sw, sh}, design_, outputWidth_, outputHeight_);
    const bool opaqueHere = p.opaque && sprite.opacity == 255;
    if (clearPending_) {
        // What the clear would leave is drawn over, pixel for pixel, by an opaque picture.
        if (opaqueHere && footprint.coversOutput && !recorded.clipped) {
            clearPending_ = false;
        } else {
            clearIfPending();
        }
    }
    // Small pictures always blend and sample smoothly: switching the state between neighbours
    // of one atlas page would split their batch, and they cost little to fill. A texture of its
    // own samples the nearest pixel where that reads what smooth sampling would.
    const bool blends = !(opaqueHere && p.ownsTexture);
    bool smooth = p.ownsTexture ? p.textureWidth > 1 && !footprint.pixelExact : true;
    // The shown part within the picture's place in its texture.
    const float du = p.u1 - p.u0, dv = p.v1 - p.v0;
    float u0 = p.u0 + du * sx / w, u1 = p.u0 + du * (sx + sw) / w;
    const float v0 = p.v0 + dv * sy / h, v1 = p.v0 + dv * (sy + sh) / h;
    if (sprite.flipX) std::swap(u0, u1);
    const float opacity = sprite.opacity / 255.0f;
    const float cw = sprite.contentSize.width, ch = sprite.contentSize.height;
    const float toClipX = design_.width > 0 ? 2.0f / design_.width : 1.0f;
    const float toClipY = design_.height > 0 ? 2.0f / design_.height : 1.0f;
    const auto corner = [&](float lx, float ly, float u, float v) {
        const Vec2 d = sprite.transform.apply({lx, ly});
        return QuadBatch::Vertex{d.x * toClipX - 1.0f, d.y * toClipY - 1.0f, u, v, opacity};
    };
    // Local y runs up, the picture's rows down: the picture's top row sits at local y = height.
    ScaledCopy::Quad quad{corner(0, ch, u0, v0), corner(cw, ch, u1, v0), corner(0, 0, u0, v1), corner(cw, 0, u1, v1)};

    unsigned texture = p.texture;
    Picture* own = p.ownsTexture ? &p : nullptr;  // whose sampling the batch sets
    if (copiesScaled_ == 1 && opaqueHere && p.ownsTexture && smooth && useScaledCopy(p, quad)) {
        if (!p.copyOnly && ++p.copyServed >= kFramesBeforeCopyAlone) keepOnlyCopy(p);
        // A copy over the whole output, nothing clipped, is copied there without shading a pixel:
        // every pixel of it lies under the quad and would read its own texel.
        if (footprint.coversOutput && !recorded.clipped && blitsCopies_ && blit_.available()) {
            flush();  // what came before is drawn before the copy lands over it
            p.copy.copyTo(blit_, drawX_, drawY_, drawingIn_);
            applyClip();
            ++blits_;
            ++sprites_;
            return;
        }
        texture = p.copy.texture();
        quad = ScaledCopy::onCopy(quad);
        smooth = false;  // the copy is made for nearest sampling
        own = nullptr;
    } else {
        p.copyServed = 0;
        // Drawn otherwise than as its copy (faded, or not opaque here): the picture itself again.
        if (p.copyOnly && !uploadAgainForCopy(*image, p)) return;
        texture = p.texture;
    }
    if (texture != batchTexture_ || blends != batchBlends_ || smooth != batchSmooth_ || batch_.full()) {
        flush();
        batchTexture_ = texture;
        batchBlends_ = blends;
        batchSmooth_ = smooth;
        batchPicture_ = own;
    }
    batch_.add(quad[0], quad[1], quad[2], quad[3]);
    ++sprites_;
}

}  // namespace engine
