#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {
class Sprite;
}
class SaveData;

// The market's and the advertisement gold popup's numbers: one image node per decimal place,
// each showing the glyph of its digit from a family of ten pictures ("number/market%i.png").
namespace digitglyphs {

// The picture of one digit of a family whose name holds one %i.
std::string glyph(const char* family, std::int32_t digit);

// Where node `index` (0 = ones) of a display of up to nine places sits when its digits come in
// groups of three with an extra gap at each thousands separator.
float groupedX(float onesX, float pitch, float gap, std::int32_t index);

// Gives nodes 0 .. n − 1 the glyphs of value's places (node 0 the ones), anchor (0, 0) (a new
// picture puts the anchor back to the centre), and shows them. The other nodes are left alone.
void draw(std::span<engine::Sprite* const> nodes, const char* family, std::int32_t value, std::int32_t n,
          const SaveData& savedata);

}  // namespace digitglyphs
