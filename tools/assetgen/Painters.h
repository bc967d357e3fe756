#pragma once

#include "Canvas.h"
#include "Manifest.h"
#include "Text.h"

// The drawings of the placeholder set, one painter per kind of the manifest.
namespace art {

struct Context {
    TextRenderer& text;
    const assets::Manifest& manifest;
    bool android = false;  // the set is for the Android app (its notices about uninstalling hold there only)
};

// Draws one picture of the manifest into a canvas of its size; false when its kind is unknown.
bool paint(const assets::AssetFile& file, Canvas& canvas, Context& context);

// --- shared by the painters ---

// The main colour of a weapon level (its blade or head): the glow and aura behind it take it too.
Color tierColor(int level);
Color hammerColor(int tier);

// A weapon of the given level drawn into the box; `pips` marks its level within its tier with
// dots along the bottom (mirror-proof, as anvil pictures are mirrored at random).
void drawWeapon(Canvas& canvas, int level, float x, float y, float w, float h, bool pips);
void drawHammer(Canvas& canvas, int tier, float x, float y, float w, float h);
void drawCoin(Canvas& canvas, float cx, float cy, float r);

// A framed panel, a button, the round close button, a text of the picture's language.
void drawPanel(Canvas& canvas, float x, float y, float w, float h, Color body);
void drawButton(Canvas& canvas, float x, float y, float w, float h, Color body);
void drawCloseButton(Canvas& canvas, float x, float y, float w, float h);

// The parts of a text separated by '|' (several labels of one picture).
std::vector<std::string> textParts(const std::string& text);

// A rectangle given on screen (inclusive bounds x0..x1, y0..y1, origin lower left) in the
// coordinates of a picture whose lower-left corner sits at (originX, originY).
struct ScreenFrame {
    float originX, originY, pictureHeight;
    float left(float x0) const { return x0 - originX; }
    float top(float y1) const { return pictureHeight - (y1 - originY); }
};

}  // namespace art
