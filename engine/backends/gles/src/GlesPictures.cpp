#include "engine/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/AssetSource.h"
#include "engine/Log.h"
#include "engine/PictureDecoding.h"
#include "engine/PictureHeader.h"
#include "engine/gles/Texture.h"

// The renderer's pictures: sized from their headers, uploaded when first drawn (into the atlas, or
// a texture of their own when large), and given back when no screen has drawn them for a while.

namespace engine {

namespace {

// Every sweep for pictures no longer drawn looks at each picture once: not every frame.
constexpr std::size_t kFramesBetweenSweeps = 30;

bool oneColour(const std::vector<unsigned char>& rgba) {
    for (std::size_t at = 4; at < rgba.size(); at += 4) {
        if (std::memcmp(&rgba[at], rgba.data(), 4) != 0) return false;
    }
    return !rgba.empty();
}

}  // namespace

void GlesRenderer::givePrepared(const std::string& image, DecodedPicture decoded) {
    Picture& p = pictures_[image];
    if (p.texture != 0 || p.copyOnly || (p.sized && p.unreadable)) return;
    p.sized = true;
    p.width = decoded.width;
    p.height = decoded.height;
    if (!p.prepared) ++preparedHeld_;
    p.prepared = std::move(decoded);
}

GlesRenderer::Picture& GlesRenderer::picture(const std::string& image) {
    Picture& p = pictures_[image];
    if (!p.sized) {
        p.sized = true;
        const auto bytes = assets_.read(image);
        const PictureHeader header = bytes ? readPictureHeader(*bytes) : PictureHeader{};
        p.unreadable = header.verdict != PictureHeader::Verdict::fits;
        if (!bytes) {
            if (!picturesStreaming_) log("missing picture %s", image.c_str());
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

void GlesRenderer::forgetMissingPictures() {
    std::erase_if(pictures_, [](const auto& entry) {
        const Picture& p = entry.second;
        return p.sized && p.unreadable && p.texture == 0 && !p.copyOnly && !p.prepared;
    });
}

// Read and decoded again, not kept from the sizing: most pictures are sized long before they are
// drawn, and a decoded copy in memory beside the texture is exactly what this renderer avoids.
bool GlesRenderer::upload(const std::string& image, Picture& p) {
    releaseNotDrawnLately(p);
    std::optional<DecodedPicture> decoded = std::exchange(p.prepared, std::nullopt);
    if (decoded) {
        --preparedHeld_;
    } else {
        const auto bytes = assets_.read(image);  // the file goes once it is decoded
        decoded = bytes ? decodePicture(*bytes) : std::nullopt;
    }
    if (!decoded) {
        p.unreadable = true;
        log("unreadable picture %s", image.c_str());
        return false;
    }
    const std::vector<unsigned char>& rgba = decoded->premultipliedRgba;
    p.width = decoded->width;
    p.height = decoded->height;
    p.opaque = true;
    for (std::size_t alpha = 3; alpha < rgba.size() && p.opaque; alpha += 4) p.opaque = rgba[alpha] == 255;
    p.smooth = true;
    if (oneColour(rgba)) {
        // One pixel stretched shows the same colour everywhere, however it is sampled.
        p.texture = createTexture(1, 1, rgba.data(), false);
        p.ownsTexture = true;
        p.smooth = false;
        p.textureWidth = p.textureHeight = 1;
        p.u0 = p.v0 = 0;
        p.u1 = p.v1 = 1;
    } else if (p.placement) {
        p.texture = atlas_.restore(*p.placement, p.width, p.height, rgba);
        p.ownsTexture = false;
    } else if ((p.placement = atlas_.add(decoded->width, decoded->height, rgba))) {
        p.texture = p.placement->texture;
        p.ownsTexture = false;
        p.textureWidth = p.width;
        p.textureHeight = p.height;
        p.u0 = p.placement->u0;
        p.v0 = p.placement->v0;
        p.u1 = p.placement->u1;
        p.v1 = p.placement->v1;
    } else {
        p.texture = createTexture(decoded->width, decoded->height, rgba.data(), true);
        p.ownsTexture = true;
        p.textureWidth = p.width;
        p.textureHeight = p.height;
        p.u0 = p.v0 = 0;
        p.u1 = p.v1 = 1;
    }
    ++uploads_;
    return true;
}

// The copy no longer serves alone: the picture is read again, and the copy made from the texture
// that went is let go with it (made again from the new one where it is needed).
bool GlesRenderer::uploadAgainForCopy(const std::string& image, Picture& p) {
    if (batchTexture_ == p.copy.texture()) flush();  // a batch of this frame still draws from the copy
    p.copy.release();
    p.holdsNothing();
    return upload(image, p);
}

void GlesRenderer::keepOnlyCopy(Picture& p) {
    if (batchTexture_ == p.texture) flush();  // a batch of this frame still draws from it
    glDeleteTextures(1, &p.texture);
    p.texture = 0;
    p.copyOnly = true;  // ownsTexture stays: the picture is drawn as one of its own
    freed_ = true;
}

void GlesRenderer::release(Picture& p) {
    if (p.texture == 0 && !p.copyOnly) return;
    if (p.copyOnly) {
        // nothing but the copy is held
    } else if (p.ownsTexture) {
        glDeleteTextures(1, &p.texture);
    } else {
        atlas_.release(p.placement->page);
    }
    p.copy.release();
    p.holdsNothing();
    freed_ = true;
}

// A screen that went leaves its pictures behind for a while: before another picture is decoded,
// the large ones the last frame did not draw give their textures back, and in the first frame of
// another screen (its first picture is not the last frame's) every one this frame has not drawn
// yet, so that the next screen's pictures are not decoded and uploaded beside them, nor put in
// a second atlas page while the last screen's fill the first. Guessed wrong, a picture is only
// read again.
void GlesRenderer::releaseNotDrawnLately(const Picture& coming) {
    for (auto& [name, p] : pictures_) {
        if (&p == &coming || (p.texture == 0 && !p.copyOnly) || holdsOnePixel(p)) continue;
        const bool large = p.copyOnly || p.ownsTexture;
        if ((large && p.lastDrawn + 1 < frames_) || (anotherScreen_ && p.lastDrawn < frames_)) release(p);
    }
}

// A picture of one colour holds one pixel: it stays, or a fade over the whole screen (a black
// picture of the screen's size) would be decoded again at every change of screen.
bool GlesRenderer::holdsOnePixel(const Picture& p) { return p.ownsTexture && p.textureWidth * p.textureHeight == 1; }

void GlesRenderer::releaseUnused() {
    if ((releaseAfter_ == 0 && releaseOwnAfter_ == 0) || frames_ % kFramesBetweenSweeps != 0) return;
    for (auto& [name, p] : pictures_) {
        const std::size_t after = p.ownsTexture ? releaseOwnAfter_ : releaseAfter_;
        if ((p.texture != 0 || p.copyOnly) && !holdsOnePixel(p) && after != 0 && frames_ - p.lastDrawn > after) release(p);
    }
#if defined(__GLIBC__)
    // The driver keeps a texture's pixels in the process's heap: hand the freed pages back, or
    // the memory stays the process's though no picture uses it.
    if (freed_) malloc_trim(0);
#endif
    freed_ = false;
}

std::size_t GlesRenderer::texturesResident() const {
    return static_cast<std::size_t>(
        std::count_if(pictures_.begin(), pictures_.end(), [](const auto& entry) {
            return entry.second.texture != 0 || entry.second.copyOnly;
        }));
}

std::size_t GlesRenderer::textureBytesResident() const {
    std::size_t bytes = atlas_.pages() * TextureAtlas::kPageSize * TextureAtlas::kPageSize * 4;
    for (const auto& [name, p] : pictures_) {
        if (p.texture != 0 && p.ownsTexture) bytes += static_cast<std::size_t>(p.textureWidth) * p.textureHeight * 4;
        bytes += p.copy.bytes();
    }
    return bytes;
}

Size GlesRenderer::imageSize(const std::string& image) {
    if (image.empty()) return {};
    const Picture& p = picture(image);
    return {static_cast<float>(p.width), static_cast<float>(p.height)};
}

}  // namespace engine
