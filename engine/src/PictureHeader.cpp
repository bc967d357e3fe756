#include "engine/PictureHeader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace engine {

// Read here rather than through stb_image's stbi_info_from_memory, which the decoder's library
// offers: that needs the whole IHDR chunk (29 bytes, and for a paletted picture everything up to
// its image data), turns a header claiming more than 2^24 a side or 2^30 bytes down as "corrupt"
// without its size (so "too large (100000 x 100000)" could not be said, nor told from damage), and
// takes a CgBI chunk before IHDR, which the decoder is never given.
PictureHeader readPictureHeader(std::span<const unsigned char> bytes) {
    PictureHeader header;
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::array<unsigned char, 4> kFirstChunk{'I', 'H', 'D', 'R'};
    if (bytes.size() < kPictureHeaderBytes || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ||
        !std::equal(kFirstChunk.begin(), kFirstChunk.end(), bytes.begin() + 12)) {
        return header;
    }
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    header.width = static_cast<int>(std::min<std::uint32_t>(width, INT_MAX));
    header.height = static_cast<int>(std::min<std::uint32_t>(height, INT_MAX));
    if (width == 0 || height == 0) return header;  // PNG forbids an empty side: corrupt
    const bool fits = width <= kMaxPictureSide && height <= kMaxPictureSide;
    header.verdict = fits ? PictureHeader::Verdict::fits : PictureHeader::Verdict::tooLarge;
    return header;
}

}  // namespace engine
