#include "engine/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

// The renderer's frame: its sprites recorded as the director hands them over, compared with the
// last frame's, and only the damaged rectangles drawn where the output keeps its pixels.

namespace engine {

void GlesRenderer::setKeptPixels(KeptPixels kept) {
    if (kept == kept_) return;
    if (kept_ == KeptPixels::own && hasContext_) keptFrame_.release();
    kept_ = kept;
    outputKeepsLastFrame_ = false;
}

void GlesRenderer::beginFrame(Size designSize) {
    design_ = designSize;
    drawCalls_ = 0;
    unscaledDrawCalls_ = 0;
    blits_ = 0;
    sprites_ = 0;
    clips_.clear();
    recordedCount_ = 0;
    cleared_ = false;
    firstLastFrame_ = firstThisFrame_;
    firstThisFrame_ = nullptr;
    anotherScreen_ = false;
    // No context is current (a host that drives frames before its surface exists): the frame is
    // skipped whole rather than every picture failing to upload.
    hasContext_ = glGetString(GL_VERSION) != nullptr;
}

void GlesRenderer::pushClip(const Rect& r) {
    if (!hasContext_) return;
    const float sx = design_.width > 0 ? outputWidth_ / design_.width : 1.0f;
    const float sy = design_.height > 0 ? outputHeight_ / design_.height : 1.0f;
    // Design units and GL's pixels both run up from the bottom left; rounded outwards.
    const int x0 = static_cast<int>(std::floor(r.x * sx)), y0 = static_cast<int>(std::floor(r.y * sy));
    const int x1 = static_cast<int>(std::ceil((r.x + r.width) * sx)), y1 = static_cast<int>(std::ceil((r.y + r.height) * sy));
    PixelRect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) clip = clip.intersection(clips_.back());
    clips_.push_back(clip);
}

void GlesRenderer::popClip() {
    if (hasContext_ && !clips_.empty()) clips_.pop_back();
}

void GlesRenderer::drawSprite(const SpriteDraw& sprite) {
    if (!hasContext_ || sprite.image == nullptr || sprite.opacity == 0) return;
    if (!clips_.empty() && clips_.back().empty()) return;
    Picture& p = picture(*sprite.image);
    if (p.unreadable) return;
    if (sprite.hasCrop) {
        // Nothing of the picture shown: nothing drawn, nothing uploaded either.
        const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
        const float sx = std::clamp(sprite.crop.x, 0.0f, w), sy = std::clamp(sprite.crop.y, 0.0f, h);
        if (std::clamp(sprite.crop.width, 0.0f, w - sx) <= 0 || std::clamp(sprite.crop.height, 0.0f, h - sy) <= 0) return;
    } else if (p.width <= 0 || p.height <= 0) {
        return;
    }
    if (firstThisFrame_ == nullptr) {
        firstThisFrame_ = &p;
        anotherScreen_ = firstLastFrame_ != nullptr && firstLastFrame_ != &p;
    }
    // Uploaded in the order the frame shows its pictures, whether or not their pixels are drawn
    // again: a smoothly sampled picture comes out a step of colour apart at another place in an
    // atlas page, and the places are given in that order.
    if (p.texture == 0 && !p.copyOnly && !upload(*sprite.image, p)) return;
    p.lastDrawn = frames_;

    if (recordedCount_ == recorded_.size()) recorded_.emplace_back();
    RecordedSprite& r = recorded_[recordedCount_++];
    r.source = sprite.source;
    r.image = *sprite.image;
    r.look = sprite;
    r.look.image = nullptr;
    r.picture = &p;
    r.clipped = !clips_.empty();
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    r.clip = r.clipped ? clips_.back() : output;
    // Every pixel whose centre the quad may hold: its corners' bounds, rounded outwards.
    const float kx = design_.width > 0 ? outputWidth_ / design_.width : 1.0f;
    const float ky = design_.height > 0 ? outputHeight_ / design_.height : 1.0f;
    float left = 0, right = 0, bottom = 0, top = 0;
    const float cw = sprite.contentSize.width, ch = sprite.contentSize.height;
    const Vec2 corners[] = {{0, 0}, {cw, 0}, {0, ch}, {cw, ch}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 d = sprite.transform.apply(corners[i]);
        const float x = d.x * kx, y = d.y * ky;
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        bottom = i == 0 ? y : std::min(bottom, y);
        top = i == 0 ? y : std::max(top, y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top)) {
        r.bounds = r.clip;  // a transform gone wrong: where it lands is anyone's guess
        return;
    }
    // Far outside the output a float does not fit an int: bounded first.
    const auto pixel = [](float v, int most) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(most) + 1)); };
    const int x0 = pixel(std::floor(left), outputWidth_), x1 = pixel(std::ceil(right), outputWidth_);
    const int y0 = pixel(std::floor(bottom), outputHeight_), y1 = pixel(std::ceil(top), outputHeight_);
    r.bounds = PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(r.clip);
}

const std::vector<PixelRect>& GlesRenderer::damageThisFrame() {
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    bool kept = false;
    if (kept_ == KeptPixels::own) {
        kept = keptFrame_.holds(outputWidth_, outputHeight_) && outputKeepsLastFrame_;
    } else if (kept_ == KeptPixels::bound) {
        kept = outputKeepsLastFrame_ && keptX_ == outputX_ && keptY_ == outputY_;
    }
    // The same sprites land elsewhere on another output or over another design size.
    kept = kept && keptWidth_ == outputWidth_ && keptHeight_ == outputHeight_ && keptDesign_.width == design_.width &&
           keptDesign_.height == design_.height;
    if (!kept) return damage_.whole(output);
    const std::span<const RecordedSprite> before(recordedBefore_.data(), recordedBeforeCount_);
    const std::span<const RecordedSprite> now(recorded_.data(), recordedCount_);
    return damage_.between(before, now);
}

void GlesRenderer::drawDamage(const std::vector<PixelRect>& rects) {
    setDrawingState();
    for (const PixelRect& rect : rects) {
        drawingIn_ = rect;
        scissor_ = rect;
        applyClip();
        // Cleared when the first sprite shows whether it covers the whole output.
        clearPending_ = true;
        for (std::size_t i = 0; i < recordedCount_; ++i) {
            const RecordedSprite& r = recorded_[i];
            if (!r.bounds.intersects(rect)) continue;
            const PixelRect scissor = r.clip.intersection(rect);
            if (scissor != scissor_) {
                flush();  // what came before is drawn under the scissor it was given
                scissor_ = scissor;
                applyClip();
            }
            drawRecorded(r);
        }
        clearIfPending();  // a rectangle with no sprite is black
        flush();
    }
}

void GlesRenderer::endFrame() {
    presentedLastFrame_ = false;
    shareRedrawnLastFrame_ = 0;
    if (hasContext_) {
        const std::vector<PixelRect>& rects = damageThisFrame();
        // A frame with no change touches no GL state at all. One that cannot keep its frame in a
        // texture (none can be made) is drawn straight onto the output, whole.
        const bool intoKept = kept_ == KeptPixels::own && !rects.empty() && keptFrame_.bind(outputWidth_, outputHeight_);
        drawX_ = intoKept ? 0 : outputX_;
        drawY_ = intoKept ? 0 : outputY_;
        if (!rects.empty()) drawDamage(rects);
        if (intoKept) {
            keptFrame_.unbind();
            if (presentsChangedFrames_) presentKeptFrame();
        }
        presentedLastFrame_ = !rects.empty();
        shareRedrawnLastFrame_ = static_cast<double>(damage_.area()) / (static_cast<double>(outputWidth_) * outputHeight_);
        outputKeepsLastFrame_ = kept_ == KeptPixels::bound || (kept_ == KeptPixels::own && keptFrame_.made());
        keptDesign_ = design_;
        keptWidth_ = outputWidth_;
        keptHeight_ = outputHeight_;
        keptX_ = outputX_;
        keptY_ = outputY_;
        std::swap(recorded_, recordedBefore_);
        recordedBeforeCount_ = recordedCount_;
        // A window's swap hands the frame to the driver; off-screen nothing else would, and the
        // driver would keep every frame's commands queued.
        if (presentedLastFrame_) glFlush();
    } else {
        outputKeepsLastFrame_ = false;
    }
    drawCallsLastFrame_ = drawCalls_;
    blitsLastFrame_ = blits_;
    unscaledDrawCallsLastFrame_ = unscaledDrawCalls_;
    spritesLastFrame_ = sprites_;
    clearedLastFrame_ = cleared_;
    if (preparedHeld_ > 0) {
        for (auto& [name, p] : pictures_) p.prepared.reset();
        preparedHeld_ = 0;
    }
    ++frames_;
    if (hasContext_) releaseUnused();
}

bool GlesRenderer::keptFrameFitsOutput() const {
    return kept_ == KeptPixels::own && keptFrame_.holds(outputWidth_, outputHeight_);
}

void GlesRenderer::presentKeptFrame() {
    if (kept_ != KeptPixels::own || !hasContext_ || !keptFrame_.made()) return;
    keptFrame_.copyOut(blit_, fullOpacityProgram_, outputX_, outputY_);
    if (!blit_.available()) ++drawCalls_;
}

}  // namespace engine
