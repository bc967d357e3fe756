#include "engine/PictureDecoding.h"

#include <climits>
#include <memory>

#include "engine/PictureHeader.h"

// The one translation unit that holds the decoder's code; PNG only, from memory only.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace engine {

namespace {

bool fitsDecoder(const std::vector<unsigned char>& bytes) { return !bytes.empty() && bytes.size() <= INT_MAX; }

}  // namespace

void premultiplyAlpha(unsigned char* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Rounded, so that a full alpha keeps the colour exactly.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255);
    }
}

std::optional<DecodedPicture> decodePicture(const std::vector<unsigned char>& bytes) {
    if (!fitsDecoder(bytes)) return std::nullopt;
    if (readPictureHeader(bytes).verdict != PictureHeader::Verdict::fits) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels || width <= 0 || height <= 0) return std::nullopt;
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    picture.premultipliedRgba.assign(pixels.get(), pixels.get() + size);
    premultiplyAlpha(picture.premultipliedRgba.data(), size / 4);
    return picture;
}

}  // namespace engine
