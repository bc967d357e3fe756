/*
 * Turns sprites placed in design units, y up, into output pixels, y down, and draws them from
 * textures cached by picture name. beginFrame() fixes the scale that pushClip() and drawSprite()
 * work with, so it comes before them in a frame. drawSprite() then copies an unturned sprite, has
 * SDL rotate a quarter turn, and draws other sprites as two triangles. A software renderer gets
 * two further caches, of resampled and of turned pictures, which hold for one scale and are
 * dropped when beginFrame() finds another.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

bool isOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    SDL_Surface* const argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Without the converted copy the picture counts as not opaque, which costs only the blending.
    if (argb == nullptr) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found on a byte
        // pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetRoot)
    : SdlRenderer(renderer, nullptr, std::move(assetRoot)) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownSurface, std::string assetRoot)
    : renderer_(renderer), ownSurface_(ownSurface), root_(std::move(assetRoot)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer it counts as not software, and the resampled and turned
    // caches stay unused.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string assetRoot) {
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        std::cerr << "ironvale: cannot make an off-screen surface: " << SDL_GetError() << '\n';
        return nullptr;
    }
    SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        std::cerr << "ironvale: cannot draw off-screen: " << SDL_GetError() << '\n';
        // No SdlRenderer exists yet to own the surface, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Passing the surface as owned is what makes the destructor destroy both it and the renderer.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, std::move(assetRoot)));
}

// Textures belong to the renderer and go first, then the renderer, then the surface it draws into.
// A renderer passed in from outside must therefore still be alive when this runs.
SdlRenderer::~SdlRenderer() {
    for (auto& [name, picture] : pictures_) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
        if (picture.mirrored != nullptr) SDL_DestroyTexture(picture.mirrored);
        for (SDL_Texture* t : picture.scaled) {
            if (t != nullptr) SDL_DestroyTexture(t);
        }
    }
    dropTurned();
    if (ownSurface_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(ownSurface_);
    }
}

// The reference stays good while other pictures are added: an unordered_map does not move its
// elements, and entries leave pictures_ only with the renderer. drawSprite() relies on this while
// it holds one.
SdlRenderer::Picture& SdlRenderer::picture(const std::string& image) {
    if (const auto cached = pictures_.find(image); cached != pictures_.end()) return cached->second;
    Picture loaded;
    const std::string path = root_.empty() ? image : root_ + "/" + image;
    if (SDL_Surface* const surface = IMG_Load(path.c_str())) {
        loaded.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        loaded.width = surface->w;
        loaded.height = surface->h;
        loaded.opaque = isOpaque(surface);
        SDL_FreeSurface(surface);
        if (loaded.texture == nullptr) {
            std::cerr << "ironvale: cannot use the picture " << image << ": " << SDL_GetError() << '\n';
            // The size is reset along with the texture, so imageSize() gives 0 x 0, as for a
            // missing file.
            loaded = {};
        } else {
            SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
        }
    } else {
        // Reported once: the failure is cached with the name, so the node just draws nothing.
        std::cerr << "ironvale: missing picture " << image << ": " << IMG_GetError() << '\n';
    }
    return pictures_.emplace(image, loaded).first->second;
}

// The picture read again from its file as ARGB pixels, mirrored if asked: for the mirrored and
// resampled copies, made once each.
SDL_Surface* SdlRenderer::loadSurface(const std::string& image, bool mirror) const {
    const std::string path = root_.empty() ? image : root_ + "/" + image;
    SDL_Surface* const loaded = IMG_Load(path.c_str());
    SDL_Surface* const surface = loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    // Null here covers both a file that could not be read and a failed conversion.
    if (surface == nullptr || !mirror) return surface;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* const row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // Whole 32-bit pixels change places, which is why the surface was converted to ARGB first.
        std::reverse(row, row + surface->w);
    }
    SDL_UnlockSurface(surface);
    return surface;
}

// A plain copy of a mirrored picture is far cheaper to draw than a flipped one, and half of the
// anvil's weapons are mirrored.
SDL_Texture* SdlRenderer::mirrored(const std::string& image, Picture& p) {
    if (p.mirrored != nullptr) return p.mirrored;
    SDL_Surface* const surface = loadSurface(image, true);
    if (surface == nullptr) return nullptr;
    p.mirrored = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (p.mirrored != nullptr) SDL_SetTextureBlendMode(p.mirrored, SDL_BLENDMODE_BLEND);
    return p.mirrored;
}

// The copy is made from the file at the current scale and kept in one slot for plain and one for
// mirrored. Both have the same size, so one scaledWidth and scaledHeight serve the two. Null when
// a step fails, and drawSprite() then draws nothing.
SDL_Texture* SdlRenderer::scaled(const std::string& image, Picture& p, bool mirror) {
    SDL_Texture*& slot = p.scaled[mirror ? 1 : 0];
    if (slot != nullptr) return slot;
    // At a scale of 0.5 a picture 101 pixels wide becomes lround(50.5) = 51. One that would round
    // to 0 keeps a single pixel, since a surface needs some size to be stretched into.
    const int w = std::max(1, static_cast<int>(std::lround(p.width * scaleX_)));
    const int h = std::max(1, static_cast<int>(std::lround(p.height * scaleY_)));
    SDL_Surface* const source = loadSurface(image, mirror);
    if (source == nullptr) return nullptr;
    SDL_Surface* const target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL's linear stretch takes 32-bit surfaces of one format, and both are ARGB8888 here.
    if (target != nullptr && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0) {
        slot = SDL_CreateTextureFromSurface(renderer_, target);
        if (slot != nullptr) SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        p.scaledWidth = w;
        p.scaledHeight = h;
    }
    if (target != nullptr) SDL_FreeSurface(target);
    SDL_FreeSurface(source);
    return slot;
}

// The map is emptied together with its textures, so that no later lookup finds a destroyed one.
void SdlRenderer::dropTurned() {
    for (auto& [key, t] : turned_) SDL_DestroyTexture(t.texture);
    turned_.clear();
}

// The corners come as top left, top right, bottom left, bottom right, in output pixels. On the
// first use the quad is drawn into a texture of its own, and from then on that texture is copied
// to the quad's centre. False means nothing was drawn, and drawSprite() then draws the triangles
// directly.
bool SdlRenderer::drawTurnedFromCache(const std::string& image, Picture& p, const SDL_Vertex* corners, bool flipX,
                                      unsigned char opacity) {
    constexpr std::size_t kMostTurned = 600;  // about 20 MB of small pictures at most
    const SDL_FPoint& tl = corners[0].position;
    const SDL_FPoint& tr = corners[1].position;
    const SDL_FPoint& bl = corners[2].position;
    const SDL_FPoint& br = corners[3].position;
    const float cx = (tl.x + br.x) / 2, cy = (tl.y + br.y) / 2;
    // The same turn and size always give the same picture: the key holds them, a tenth of a
    // degree and a pixel apart.
    const double degrees = std::atan2(tr.y - tl.y, tr.x - tl.x) * 180.0 / 3.14159265358979;
    const long w = std::lround(std::hypot(tr.x - tl.x, tr.y - tl.y)), h = std::lround(std::hypot(bl.x - tl.x, bl.y - tl.y));
    // The whole of a.png, plain, turned 12.34 degrees and 40.3 by 20.6 pixels large gives
    // "a.png|p|123|40x21|0,0,1000,1000". The last four numbers are the texture coordinates in
    // thousandths, which tell crops of one picture apart. Opacity is left out, as it is applied at
    // the copy.
    const std::string key = image + (flipX ? "|m|" : "|p|") + std::to_string(std::lround(degrees * 10)) + "|" +
                            std::to_string(w) + "x" + std::to_string(h) + "|" +
                            std::to_string(std::lround(corners[0].tex_coord.x * 1000)) + "," +
                            std::to_string(std::lround(corners[0].tex_coord.y * 1000)) + "," +
                            std::to_string(std::lround(corners[3].tex_coord.x * 1000)) + "," +
                            std::to_string(std::lround(corners[3].tex_coord.y * 1000));
    auto found = turned_.find(key);
    if (found == turned_.end()) {
        // A full cache is dropped whole and fills again with what is still drawn. `found` is the
        // end iterator at this point and is set anew by the emplace below.
        if (turned_.size() >= kMostTurned) dropTurned();
        const float minX = std::min({tl.x, tr.x, bl.x, br.x}), maxX = std::max({tl.x, tr.x, bl.x, br.x});
        const float minY = std::min({tl.y, tr.y, bl.y, br.y}), maxY = std::max({tl.y, tr.y, bl.y, br.y});
        Turned t;
        // The box around the turned corners, rounded up, plus two: at least one clear pixel
        // remains on each side of the quad.
        t.width = static_cast<int>(std::ceil(maxX - minX)) + 2;
        t.height = static_cast<int>(std::ceil(maxY - minY)) + 2;
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.width, t.height);
        if (t.texture == nullptr) return false;
        SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, t.texture) != 0) {
            SDL_DestroyTexture(t.texture);
            return false;
        }
        // The whole texture is copied later, so what lies outside the quad has to be fully
        // transparent.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_Vertex local[4];
        for (int i = 0; i < 4; ++i) {
            local[i] = corners[i];
            // Moves the quad's centre to the texture's. A box from x = 180 to 220 gets a texture
            // 42 wide, and its edges land at 1 and 41.
            local[i].position.x += t.width / 2.0f - cx;
            local[i].position.y += t.height / 2.0f - cy;
            // Full opacity, so that one cached copy serves every opacity the sprite is later drawn
            // with.
            local[i].color = {255, 255, 255, 255};
        }
        // Copied as they are, transparent pixels included: blended only when used.
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(p.texture, 255);
        // The two triangles share the edge from top right to bottom left.
        static const int kTriangles[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(renderer_, p.texture, local, 4, kTriangles, 6);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        // The target has changed twice, so the frame's own clip is set again before the copy
        // below.
        applyClip();
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        found = turned_.emplace(key, t).first;
    }
    const Turned& t = found->second;
    SDL_SetTextureAlphaMod(t.texture, opacity);
    // A whole-pixel position and the texture's own size keep the copy free of scaling: 43 pixels
    // centred at x = 200 start at round(178.5) = 179.
    const SDL_FRect dst{std::round(cx - t.width / 2.0f), std::round(cy - t.height / 2.0f), static_cast<float>(t.width),
                        static_cast<float>(t.height)};
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    return true;
}

// Only the resampled copies depend on the scale; the plain and mirrored textures have the
// picture's own size and stay. Each slot is nulled so that scaled() makes it again on the next
// draw.
void SdlRenderer::dropScaled() {
    for (auto& [name, picture] : pictures_) {
        for (SDL_Texture*& t : picture.scaled) {
            if (t != nullptr) SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
}

// The size is in the picture's own pixels, unscaled, and asking for it loads the picture. An empty
// name is answered before picture() could report it as missing.
Size SdlRenderer::imageSize(const std::string& image) {
    if (image.empty()) return {};
    const Picture& p = picture(image);
    return {static_cast<float>(p.width), static_cast<float>(p.height)};
}

void SdlRenderer::beginFrame(Size designSize) {
    design_ = designSize;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The axes scale apart: a 480 x 320 design on a 960 x 480 output gives 2 and 1.5. A design
    // side that is not positive gives 1 instead of a division by zero.
    scaleX_ = design_.width > 0 ? static_cast<float>(w) / design_.width : 1.0f;
    scaleY_ = design_.height > 0 ? static_cast<float>(h) / design_.height : 1.0f;
    // Comparing floats exactly works here, as the same output and design size always give the same
    // quotient.
    if (scaleX_ != scaledX_ || scaleY_ != scaledY_) {
        dropScaled();
        dropTurned();
        scaledX_ = scaleX_;
        scaledY_ = scaleY_;
    }
    // A clip left pushed by the previous frame does not carry over into this one.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// The last entry is already cut to those around it, so it alone decides what SDL clips to.
void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::pushClip(const Rect& r) {
    // Design units (y up) to output pixels (y down), rounded outwards.
    int x0 = static_cast<int>(std::floor(r.x * scaleX_));
    // The rectangle's upper edge gives the smaller pixel row. With a design height of 320 and a
    // scale of 1.5, y = 10 and height = 20 give rows from (320 - 30) * 1.5 = 435 to (320 - 10) *
    // 1.5 = 465.
    int y0 = static_cast<int>(std::floor((design_.height - (r.y + r.height)) * scaleY_));
    int x1 = static_cast<int>(std::ceil((r.x + r.width) * scaleX_));
    int y1 = static_cast<int>(std::ceil((design_.height - r.y) * scaleY_));
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // Clips that do not meet would give a negative size: an outer one ending at 100 and a new one
    // starting at 120 make -20, stored as 0. The empty clip is still pushed, so that each
    // popClip() matches its push.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

// A pop too many leaves the stack empty, which means no clipping.
void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// The corners come from contentSize through the transform, and the shown part of the picture fills
// that box whatever the crop's own size.
void SdlRenderer::drawSprite(const SpriteDraw& sprite) {
    if (sprite.image == nullptr || sprite.opacity == 0) return;
    // Nothing can show through an empty clip, so the picture is not even loaded.
    if (!clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0)) return;
    Picture& p = picture(*sprite.image);
    if (p.texture == nullptr) return;

    // The part of the picture shown, in picture pixels (origin top left).
    float sx = 0, sy = 0, sw = static_cast<float>(p.width), sh = static_cast<float>(p.height);
    if (sprite.hasCrop) {
        // The crop is cut to the picture: on one 100 pixels wide, x = 80 and width = 50 leave 20
        // pixels from 80 on.
        sx = std::clamp(sprite.crop.x, 0.0f, sw);
        sy = std::clamp(sprite.crop.y, 0.0f, sh);
        sw = std::clamp(sprite.crop.width, 0.0f, sw - sx);
        sh = std::clamp(sprite.crop.height, 0.0f, sh - sy);
    }
    if (sw <= 0 || sh <= 0) return;

    const float cw = sprite.contentSize.width, ch = sprite.contentSize.height;
    const AffineTransform& t = sprite.transform;
    const auto toPixels = [&](float lx, float ly) {
        const Vec2 d = t.apply({lx, ly});
        return SDL_FPoint{d.x * scaleX_, (design_.height - d.y) * scaleY_};
    };
    // Local y runs up, the picture's rows down: the picture's top row sits at local y = height.
    const SDL_FPoint topLeft = toPixels(0, ch), topRight = toPixels(cw, ch);
    const SDL_FPoint bottomLeft = toPixels(0, 0), bottomRight = toPixels(cw, 0);

    // Only positive scales without turn or skew fit a plain copy. A sprite turned over by a
    // negative scale goes on to the triangles, which take the corners in any arrangement.
    if (t.b == 0.0f && t.c == 0.0f && t.a > 0.0f && t.d > 0.0f) {
        // Not turned: one copy, of the mirrored picture where the sprite is mirrored.
        if (sprite.flipX) sx = static_cast<float>(p.width) - sx - sw;
        // For a mirrored sprite sx now counts from the mirrored picture's left edge: on 100
        // pixels, a crop of 30 from x = 10 starts at 100 - 10 - 30 = 60.
        SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        const float atScaleX = dst.w / sw, atScaleY = dst.h / sh;
        // One percent of leeway: at an output scale of 1.5, 100 picture pixels drawn 151 wide
        // (1.51) still use the resampled copy, while 153 (1.53) do not.
        if (software_ && std::fabs(atScaleX - scaleX_) < 0.01f * scaleX_ && std::fabs(atScaleY - scaleY_) < 0.01f * scaleY_) {
            // Drawn at the output's own scale: blit the resampled copy pixel for pixel.
            texture = scaled(*sprite.image, p, sprite.flipX);
            if (texture == nullptr) return;
            // The ratio is taken from the copy's real size, since rounding moves it off the scale:
            // 101 pixels made into 51 give about 0.505, not 0.5.
            const float kx = static_cast<float>(p.scaledWidth) / p.width, ky = static_cast<float>(p.scaledHeight) / p.height;
            const int x0 = static_cast<int>(std::lround(sx * kx)), y0 = static_cast<int>(std::lround(sy * ky));
            // The width is the distance between two rounded edges, so neighbouring crops meet
            // without gap or overlap. At a ratio of 0.5, crops 0 to 5 and 5 to 10 become 0 to 3
            // and 3 to 5.
            src = {x0, y0, std::max(1, static_cast<int>(std::lround((sx + sw) * kx)) - x0),
                   std::max(1, static_cast<int>(std::lround((sy + sh) * ky)) - y0)};
            dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
        } else {
            texture = sprite.flipX ? mirrored(*sprite.image, p) : p.texture;
            if (texture == nullptr) return;
            src = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
        }
        // Blending is skipped only if neither the picture nor the sprite lets anything through.
        // Mode and opacity stay with the shared texture, so both are set again for each copy.
        const bool blend = !(p.opaque && sprite.opacity == 255);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, sprite.opacity);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // The sine and cosine of a quarter turn are rarely exact in floats, hence the small tolerance.
    // The positive determinant keeps mirrored transforms out, which a rotation alone cannot
    // produce.
    if (std::fabs(t.a) < 1e-6f && std::fabs(t.d) < 1e-6f && t.a * t.d - t.b * t.c > 0) {
        // A quarter turn: SDL's software renderer takes such a quad for an unturned copy, so it
        // is drawn as a turned copy instead.
        const float w = std::hypot(topRight.x - topLeft.x, topRight.y - topLeft.y);
        // Width and height are measured along the turned edges, which gives the sprite's size
        // before the turn.
        const float h = std::hypot(bottomLeft.x - topLeft.x, bottomLeft.y - topLeft.y);
        const float cx = (topLeft.x + bottomRight.x) / 2, cy = (topLeft.y + bottomRight.y) / 2;
        // With y running down, this angle is clockwise as SDL wants it: a top edge that runs
        // straight down the screen gives 90.
        const double degrees = std::atan2(topRight.y - topLeft.y, topRight.x - topLeft.x) * 180.0 / 3.14159265358979;
        const SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
        // The box is laid unturned around the centre; SDL rotates it about its middle, as no other
        // point is given.
        const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(p.texture, sprite.opacity);
        SDL_RenderCopyExF(renderer_, p.texture, &src, &dst, degrees, nullptr, sprite.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Turned (a working hammer): two textured triangles through the four corners.
    SDL_SetTextureAlphaMod(p.texture, 255);
    // Texture coordinates run from 0 to 1 over the picture: on 200 pixels, a crop of 100 from x =
    // 50 gives 0.25 and 0.75. A mirrored sprite just swaps the two, so it needs no mirrored
    // texture.
    float u0 = sx / p.width, u1 = (sx + sw) / p.width;
    const float v0 = sy / p.height, v1 = (sy + sh) / p.height;
    if (sprite.flipX) std::swap(u0, u1);
    const SDL_Color tint{255, 255, 255, sprite.opacity};
    // The order of the corners matters: kTriangles and drawTurnedFromCache() both pick them by
    // index.
    const SDL_Vertex corners[4] = {{topLeft, tint, {u0, v0}},
                                   {topRight, tint, {u1, v0}},
                                   {bottomLeft, tint, {u0, v1}},
                                   {bottomRight, tint, {u1, v1}}};
    if (software_ && drawTurnedFromCache(*sprite.image, p, corners, sprite.flipX, sprite.opacity)) return;
    static const int kTriangles[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, p.texture, corners, 4, kTriangles, 6);
}

// Counts the frame and presents nothing.
void SdlRenderer::endFrame() { ++frames_; }

bool SdlRenderer::savePng(const std::string& path) const {
    SDL_Surface* shot = ownSurface_;
    // Set only when the pixels are read back from a window's renderer, so freeing it at the end
    // never touches the off-screen surface, which is saved directly.
    SDL_Surface* read = nullptr;
    if (shot == nullptr) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (read == nullptr || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
            std::cerr << "ironvale: cannot read the window's pixels: " << SDL_GetError() << '\n';
            if (read != nullptr) SDL_FreeSurface(read);
            return false;
        }
        shot = read;
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) std::cerr << "ironvale: cannot write " << path << ": " << IMG_GetError() << '\n';
    if (read != nullptr) SDL_FreeSurface(read);
    return ok;
}

}  // namespace engine
