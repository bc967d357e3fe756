#include "engine/PictureDecoding.h"

#include <climits>
#include <cstdint>
#include <cstring>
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

std::uint32_t bigEndian32(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | std::uint32_t{at[3]};
}

// What the decoder is given. It sets aside the size an image data chunk claims before it reads the
// chunk, so a few bytes claiming 2 GB would get 2 GB: a file whose chunks claim more than it holds,
// or that stops before its end chunk, is cut short or corrupt and is refused before the decoder sees
// it (the decoder turns such a file down too, but only after reading what is not there as zeros).
// An image data chunk of no bytes adds nothing to the picture, but the decoder copies its zero bytes
// into a buffer it has not made yet (a null pointer, which the compiler may then take as never null):
// such chunks are left out. Anything after the end chunk is the decoder's to judge.
struct DecoderInput {
    bool refused = false;
    std::optional<std::vector<unsigned char>> cleaned;  // set only when a chunk was left out
};

DecoderInput prepareForDecoder(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kSignature = 8, kChunkFrame = 12;  // length and type before, CRC after
    DecoderInput input;
    std::size_t at = kSignature;
    bool ended = false;
    while (!ended) {
        if (at + kChunkFrame > bytes.size()) return DecoderInput{true, std::nullopt};
        const std::uint32_t length = bigEndian32(&bytes[at]);
        if (length > bytes.size() - at - kChunkFrame) return DecoderInput{true, std::nullopt};
        const std::size_t next = at + kChunkFrame + length;
        const bool emptyData = length == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
        auto& kept = input.cleaned;
        if (emptyData && !kept) kept.emplace(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        if (!emptyData && kept) kept->insert(kept->end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(next));
        ended = std::memcmp(&bytes[at + 4], "IEND", 4) == 0;
        at = next;
    }
    if (input.cleaned) {
        input.cleaned->insert(input.cleaned->end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    }
    return input;
}

}  // namespace

void premultiplyAlpha(unsigned char* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Most pixels of a picture are opaque or clear, and the product rounded gives those their
        // colour unchanged or black: only the edges between need it worked out.
        if (alpha == 255) continue;
        // Rounded, so that a full alpha keeps the colour exactly.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * alpha + 127) / 255);
    }
}

std::optional<DecodedPicture> decodePicture(const std::vector<unsigned char>& given) {
    if (!fitsDecoder(given)) return std::nullopt;
    if (readPictureHeader(given).verdict != PictureHeader::Verdict::fits) return std::nullopt;
    const DecoderInput input = prepareForDecoder(given);
    if (input.refused) return std::nullopt;
    const std::vector<unsigned char>& bytes = input.cleaned ? *input.cleaned : given;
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
