#include "DrawnColours.h"

#include <algorithm>

namespace art {

void settleDrawnColours(std::vector<std::uint8_t>& rgba) {
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
        const unsigned alpha = rgba[at + 3];
        if (alpha == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            if (alpha == 0) {
                rgba[at + c] = 0;
                continue;
            }
            // Premultiplied as the engine's decoder does, then the straight value nearest to
            // that drawn one: it premultiplies back to it, as the encoder's tests check for every
            // alpha and value.
            const unsigned drawn = (rgba[at + c] * alpha + 127) / 255;
            rgba[at + c] = static_cast<std::uint8_t>(std::min(255u, (drawn * 255 + alpha / 2) / alpha));
        }
    }
}

}  // namespace art
