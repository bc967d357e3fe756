#include "SmallestForm.h"

#include <array>

#include "DrawnColours.h"
#include "PngEncoder.h"
#include "Quantiser.h"

namespace art {

namespace {

struct Candidate {
    std::vector<std::uint8_t> rgba;
    int largestDifference = 0;
};

}  // namespace

PictureForm smallestForm(std::vector<std::uint8_t> rgba, int width, int height, int largestInvisibleDifference) {
    // What is drawn stays exactly the same, and the palette it needs shrinks.
    settleDrawnColours(rgba);
    // A picture drawn in no more than 256 colours is kept exactly, as a palette of those colours:
    // only a picture that cannot be a palette as it is trades an invisible difference for bytes.
    const std::size_t drawnColours = countColours(rgba, 256);
    if (drawnColours <= 256) return {encodePng(rgba, width, height, Effort::Strongest), 0, static_cast<int>(drawnColours)};
    std::vector<Candidate> candidates;
    // The palettes tried hold as many entries as 2, 4 and 8 bits a pixel index, and some between
    // (a shorter palette deflates better): the fewest entries within the bound are nearly always
    // the smallest file, undithered where that stays within it (a smooth gradient remapped without
    // noise deflates far better), dithered where only that does (a gradient of one hue over a wide
    // area: the noise hides the bands).
    // Once the undithered remap is within the bound, more entries only add bytes.
    constexpr std::array<int, 6> kPaletteSizes{4, 16, 32, 64, 128, 256};
    for (const int colours : kPaletteSizes) {
        std::vector<QuantisedPicture> ways = quantiseBothWays(rgba, width, height, colours);
        if (ways.empty()) break;  // the quantiser failed: the picture keeps its own colours
        bool undithered = false;
        for (std::size_t way = 0; way < ways.size(); ++way) {
            if (ways[way].largestDifference > largestInvisibleDifference) continue;
            undithered = undithered || way == 0;
            candidates.push_back({std::move(ways[way].rgba), ways[way].largestDifference});
        }
        if (undithered) break;
    }
    candidates.push_back({std::move(rgba), 0});
    std::size_t smallest = candidates.size();
    std::size_t smallestBytes = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::size_t bytes = encodePng(candidates[i].rgba, width, height, Effort::Quick).size();
        if (bytes > 0 && (smallest == candidates.size() || bytes < smallestBytes)) {
            smallest = i;
            smallestBytes = bytes;
        }
    }
    if (smallest == candidates.size()) return {};
    const Candidate& chosen = candidates[smallest];
    const std::size_t colours = countColours(chosen.rgba, 256);
    return {encodePng(chosen.rgba, width, height, Effort::Strongest), chosen.largestDifference,
            colours <= 256 ? static_cast<int>(colours) : 0};
}

}  // namespace art
