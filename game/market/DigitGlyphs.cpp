/*
 * Turns a number into digit pictures, one decimal place per node, counting places from the ones
 * leftwards.
 */
#include "market/DigitGlyphs.h"

#include <cstdio>

#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace digitglyphs {

std::string glyph(const char* family, std::int32_t digit) {
    char name[64];
    std::snprintf(name, sizeof name, family, static_cast<int>(digit));
    return name;
}

float groupedX(float onesX, float pitch, float gap, std::int32_t index) {
    // Indices 0 to 2 cross no separator, 3 to 5 cross one and 6 to 8 two, so node 3 sits three
    // pitches and one gap left of the ones.
    const std::int32_t separatorsBetween = index / 3;
    return onesX - pitch * static_cast<float>(index) - gap * static_cast<float>(separatorsBetween);
}

void draw(std::span<engine::Sprite* const> nodes, const char* family, std::int32_t value, std::int32_t n,
          const SaveData& savedata) {
    // Places beyond the span are dropped, not written past its end.
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < nodes.size(); ++i) {
        engine::Sprite* const node = nodes[static_cast<std::size_t>(i)];
        // getnumber counts places from 1, nodes from 0.
        node->setImage(glyph(family, savedata.getnumber(value, i + 1)));
        node->setAnchorPoint({0.0f, 0.0f});
        node->setVisible(true);
    }
}

}  // namespace digitglyphs
