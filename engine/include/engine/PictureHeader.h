#pragma once

#include <cstddef>
#include <span>

namespace engine {

// The largest picture side the engine decodes: the game's biggest picture is a few hundred pixels
// wide, and a header may claim 100000 x 100000, for which a decoder would ask for 40 GB.
inline constexpr int kMaxPictureSide = 8192;

// What a picture's header says, read before anything is decoded.
struct PictureHeader {
    enum class Verdict {
        fits,        // a PNG of at most kMaxPictureSide on each side
        tooLarge,    // a PNG header claiming more
        unreadable,  // not the start of a PNG (corrupt, cut short, another format)
    };
    Verdict verdict = Verdict::unreadable;
    int width = 0;  // as the header says, also when too large (clamped to INT_MAX)
    int height = 0;
};

// The bytes needed: the 8-byte signature, then the IHDR chunk's length, type, width and height.
inline constexpr std::size_t kPictureHeaderBytes = 24;

// Reads the size from the first kPictureHeaderBytes of a PNG (more may be given).
PictureHeader readPictureHeader(std::span<const unsigned char> bytes);

}  // namespace engine
