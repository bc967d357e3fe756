// A picture's bytes, whatever they are, through the size check and the decoder the renderers use.
//
// Input: the bytes of the picture file. Decoding must never crash or ask for more than the largest
// picture allows, and what it gives back must agree with what the header says.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/PictureDecoding.h"
#include "engine/PictureHeader.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "picture fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const engine::PictureHeader header = engine::readPictureHeader(bytes);
    const std::optional<engine::DecodedPicture> picture = engine::decodePicture(bytes);
    if (!picture) return 0;
    if (header.verdict != engine::PictureHeader::Verdict::fits) fail("a picture the header turns down was decoded");
    if (picture->width != header.width || picture->height != header.height) {
        fail("the decoded size is not the size in the header");
    }
    if (picture->width < 1 || picture->height < 1 || picture->width > engine::kMaxPictureSide ||
        picture->height > engine::kMaxPictureSide) {
        fail("a decoded picture has a side out of bounds");
    }
    const std::size_t pixels = static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
    if (picture->premultipliedRgba.size() != pixels * 4) fail("the pixels do not fill the picture");
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        const unsigned char alpha = picture->premultipliedRgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            if (picture->premultipliedRgba[i + c] > alpha) fail("a colour is brighter than its alpha allows");
        }
    }
    return 0;
}
