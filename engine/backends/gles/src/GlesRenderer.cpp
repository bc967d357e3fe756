#include "engine/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/AssetSource.h"
#include "engine/Log.h"
#include "engine/PictureDecoding.h"
#include "engine/PictureHeader.h"
#include "engine/gles/Texture.h"

namespace engine {

GlesRenderer::GlesRenderer(const AssetSource& assets) : assets_(assets) {}

GlesRenderer::~GlesRenderer() {
    // The context may already be gone (the window closed first): then there is nothing to free.
    for (auto& [name, p] : pictures_) {
        if (p.ownsTexture) glDeleteTextures(1, &p.texture);
    }
    program_.destroy();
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
        p.texture = 0;
        p.ownsTexture = false;
    }
    atlas_.forget();
    program_.forget();
    batch_.clear();
    batchTexture_ = 0;
    uploads_ = 0;
}

GlesRenderer::Picture& GlesRenderer::picture(const std::string& image) {
    Picture& p = pictures_[image];
    if (!p.sized) {
        p.sized = true;
        const auto bytes = assets_.read(image);
        const PictureHeader header = bytes ? readPictureHeader(*bytes) : PictureHeader{};
        p.unreadable = header.verdict != PictureHeader::Verdict::fits;
        if (!bytes) {
            log("missing picture %s", image.c_str());
        } else if (header.verdict == PictureHeader::Verdict::tooLarge) {
            log("picture %s is too large (%d x %d; at most %d x %d)", image.c_str(), header.width, header.height,
                kMaxPictureSide, kMaxPictureSide);
        } else if (header.verdict == PictureHeader::Verdict::unreadable) {
            log("unreadable picture %s", image.c_str());
        } else {
            p.width = header.width;
            p.height = header.height;
        }
    }
    return p;
}

// Read and decoded again, not kept from the sizing: most pictures are sized long before they are
// drawn, and a decoded copy in memory beside the texture is exactly what this renderer avoids.
bool GlesRenderer::upload(const std::string& image, Picture& p) {
    const auto bytes = assets_.read(image);
    const auto decoded = bytes ? decodePicture(*bytes) : std::nullopt;
    if (!decoded) {
        p.unreadable = true;
        log("unreadable picture %s", image.c_str());
        return false;
    }
    if (const auto placed = atlas_.add(decoded->width, decoded->height, decoded->premultipliedRgba)) {
        p.texture = placed->texture;
        p.ownsTexture = false;
        p.u0 = placed->u0;
        p.v0 = placed->v0;
        p.u1 = placed->u1;
        p.v1 = placed->v1;
    } else {
        p.texture = createTexture(decoded->width, decoded->height, decoded->premultipliedRgba.data(), true);
        p.ownsTexture = true;
        p.u0 = p.v0 = 0;
        p.u1 = p.v1 = 1;
    }
    p.width = decoded->width;
    p.height = decoded->height;
    p.opaque = true;
    for (std::size_t alpha = 3; alpha < decoded->premultipliedRgba.size() && p.opaque; alpha += 4) {
        p.opaque = decoded->premultipliedRgba[alpha] == 255;
    }
    ++uploads_;
    return true;
}

Size GlesRenderer::imageSize(const std::string& image) {
    if (image.empty()) return {};
    const Picture& p = picture(image);
    return {static_cast<float>(p.width), static_cast<float>(p.height)};
}

void GlesRenderer::beginFrame(Size designSize) {
    design_ = designSize;
    drawCalls_ = 0;
    sprites_ = 0;
    clips_.clear();
    batch_.clear();
    batchTexture_ = 0;
    // No context is current (a host that drives frames before its surface exists): the frame is
    // skipped whole rather than every picture failing to upload.
    hasContext_ = glGetString(GL_VERSION) != nullptr;
    if (!hasContext_) return;
    glViewport(outputX_, outputY_, outputWidth_, outputHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied colour
    glActiveTexture(GL_TEXTURE0);
}

void GlesRenderer::flush() {
    if (batch_.empty()) return;
    if (program_.use()) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        // Blending reads the framebuffer back for every pixel: an opaque picture at full opacity
        // (the forge's backdrop) is cheaper written over it.
        if (batchBlends_) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        program_.draw(batch_);
        ++drawCalls_;
    }
    batch_.clear();
}

void GlesRenderer::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& c = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x + outputX_, c.y + outputY_, c.width, c.height);
}

void GlesRenderer::pushClip(const Rect& r) {
    if (!hasContext_) return;
    flush();  // what came before is drawn under the clip it was given
    const float sx = design_.width > 0 ? outputWidth_ / design_.width : 1.0f;
    const float sy = design_.height > 0 ? outputHeight_ / design_.height : 1.0f;
    // Design units and GL's pixels both run up from the bottom left; rounded outwards.
    int x0 = static_cast<int>(std::floor(r.x * sx)), y0 = static_cast<int>(std::floor(r.y * sy));
    int x1 = static_cast<int>(std::ceil((r.x + r.width) * sx)), y1 = static_cast<int>(std::ceil((r.y + r.height) * sy));
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void GlesRenderer::popClip() {
    if (!hasContext_) return;
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void GlesRenderer::drawSprite(const SpriteDraw& sprite) {
    if (!hasContext_ || sprite.image == nullptr || sprite.opacity == 0) return;
    if (!clips_.empty() && (clips_.back().width == 0 || clips_.back().height == 0)) return;
    Picture& p = picture(*sprite.image);
    if (p.unreadable) return;
    // Uploading needs no flush: the batch binds its texture when it is drawn, and its quads never
    // lie in the part of an atlas page that a new picture fills.
    if (p.texture == 0 && !upload(*sprite.image, p)) return;

    // The part of the picture shown, in picture pixels (origin top left).
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    float sx = 0, sy = 0, sw = w, sh = h;
    if (sprite.hasCrop) {
        sx = std::clamp(sprite.crop.x, 0.0f, w);
        sy = std::clamp(sprite.crop.y, 0.0f, h);
        sw = std::clamp(sprite.crop.width, 0.0f, w - sx);
        sh = std::clamp(sprite.crop.height, 0.0f, h - sy);
    }
    if (sw <= 0 || sh <= 0) return;

    // Small pictures always blend: switching the state between neighbours of one atlas page would
    // split their batch, and they cost little to fill.
    const bool blends = !(p.opaque && p.ownsTexture && sprite.opacity == 255);
    if (p.texture != batchTexture_ || blends != batchBlends_ || batch_.full()) {
        flush();
        batchTexture_ = p.texture;
        batchBlends_ = blends;
    }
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
    batch_.add(corner(0, ch, u0, v0), corner(cw, ch, u1, v0), corner(0, 0, u0, v1), corner(cw, 0, u1, v1));
    ++sprites_;
}

void GlesRenderer::endFrame() {
    if (hasContext_) flush();
    drawCallsLastFrame_ = drawCalls_;
    spritesLastFrame_ = sprites_;
    ++frames_;
}

}  // namespace engine
