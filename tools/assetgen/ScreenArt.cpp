/*
 * Paints whole backdrops onto a canvas from back to front, so each later shape covers what lies
 * under it and the order of the calls decides what shows. The painters keep no state between
 * calls, and the two that print words pass them to the context's text renderer with the asset
 * file's language. Positions follow the canvas size, except in the forge, which is laid out for a
 * width of 640 and counts its heights from the bottom edge.
 */
#include "ScreenArt.h"

#include <cmath>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

// A small deterministic noise, so that the same build draws the same pictures.
float hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow by definition, so large or negative coordinates still
    // give a repeatable result.
    unsigned n = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    // Keeps 16 bits, so the result runs from 0 to 1 with both ends possible; hash(0, 0) is exactly
    // 0.
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0f;
}

}  // namespace

void paintForgeBackground(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    const float H = static_cast<float>(cv.height());
    const ScreenFrame f{0, 0, H};
    // The anvil floor, y 0 to 935: stone tiles.
    cv.rect(0, f.top(935), 640, 936, Paint::solid(Color::rgb(62, 50, 44)));
    const float tile = 80;
    for (int row = 0; row * tile < 936; ++row) {
        for (int col = 0; col * tile < 640 + tile; ++col) {
            const float shade = 0.08f * hash(col, row);
            // Odd rows shift by half a tile, like brickwork: even rows start at -40 and odd rows
            // at 0. The loop's ninth column is needed because eight tiles from -40 would end at
            // 600 and leave a gap on the right.
            const float x = col * tile + (row % 2) * tile / 2 - tile / 2;
            cv.roundRect(x + 3, f.top(935) + row * tile + 3, tile - 6, tile - 6, 8,
                         Paint::solid(Color::rgb(88, 72, 62).darker(shade)));
        }
    }
    // The top bar: dark wood, from the gold line up.
    cv.rect(0, 0, 640, f.top(900), Paint::linear({0, 0}, Color::rgb(70, 44, 28), {0, f.top(900)}, Color::rgb(48, 30, 20)));
    // The bar overlaps the topmost 35 units of the floor, so it must come after the tiles. The
    // seams climb from its lower edge in steps of 40.
    for (int plank = 0; plank < 6; ++plank) {
        cv.rect(0, f.top(900) - 40 * plank - 2, 640, 2, Paint::solid(Color::rgb(36, 22, 14)));
    }
    // Gold line and stamina frame.
    cv.roundRect(300, f.top(952), 336, 48, 12, Paint::solid(Color::rgb(30, 20, 14, 220)));
    cv.roundRect(6, f.top(1030), 196, 72, 10, Paint::solid(Color::rgb(24, 16, 12)));
    cv.roundRect(12, f.top(1024), 184, 60, 6, Paint::solid(Color::rgb(56, 40, 32)));
    // The painted buttons: market, book, settings (their labels in the picture's language).
    const std::vector<std::string> labels = textParts(file.text);
    const Color bodies[3] = {Color::rgb(70, 160, 80), Color::rgb(70, 120, 200), Color::rgb(150, 110, 180)};
    for (int i = 0; i < 3; ++i) {
        // The buttons start at 208, 352 and 496; each is 136 wide with a gap of 8, so the last
        // ends at 632.
        const float x0 = 208.0f + 144.0f * i;
        drawButton(cv, x0, f.top(1028), 136, 68, bodies[i]);
        TextStyle style;
        style.size = 30;
        style.outline = Color::rgb(0, 0, 0, 160);
        style.outlineWidth = 1.5f;
        // A file with fewer than three label parts leaves the remaining buttons blank instead of
        // reading past the end of the list.
        ctx.text.draw(cv, i < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(i)] : "", file.language,
                      x0 + 6, f.top(1028) + 8, 124, 52, style);
    }
    // The make button's bed.
    cv.roundRect(164, f.top(117), 312, 114, 18, Paint::solid(Color::rgb(30, 22, 18)));
}

void paintTitleBackground(Canvas& cv) {
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    cv.rect(0, 0, W, H, Paint::linear({0, 0}, Color::rgb(40, 30, 90), {0, H * 0.7f}, Color::rgb(250, 140, 70)));
    const auto mountains = [&](float base, float height, float period, Color c, int seed) {
        Contour ridge{{0, H}};
        for (float x = 0; x <= W; x += 8) {
            // The product of sine and cosine stays within -1 and 1, so the bracket stays within 0
            // and 1 and the ridge lies between base - height and base. The 0.37 gives the second
            // wave a shorter period, which makes the peaks uneven.
            const float y = base - height * (0.5f + 0.5f * std::sin(x / period + seed) * std::cos(x / (period * 0.37f) + seed));
            ridge.push_back({x, y});
        }
        // The two bottom corners close the ridge line into a filled area that reaches the canvas
        // edge.
        ridge.push_back({W, H});
        cv.fill(ridge, Paint::solid(c));
    };
    // The far range goes first, so that the nearer, darker one overlaps its foot.
    mountains(H * 0.62f, 160, 90, Color::rgb(90, 50, 90), 1);
    mountains(H * 0.72f, 120, 60, Color::rgb(60, 34, 60), 3);
    cv.rect(0, H * 0.8f, W, H * 0.2f, Paint::solid(Color::rgb(40, 24, 34)));
    // The gradient reaches zero alpha at the circle's own radius, so the glow ends without a
    // visible rim.
    cv.circle(W / 2, H * 0.84f, 120, Paint::radial({W / 2, H * 0.84f}, 120, Color::rgb(255, 170, 60, 200), Color::rgb(255, 120, 40, 0)));
}

void paintLogo(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    cv.rect(0, 0, W, H, Paint::radial({W / 2, H * 0.45f}, H * 0.6f, Color::rgb(30, 50, 90), Color::rgb(8, 12, 24)));
    // An anvil emblem.
    const float cx = W / 2, cy = H * 0.38f;
    cv.circle(cx, cy, 150, Paint::solid(Color::rgb(240, 180, 60)));
    // Covers all but the outer 12 units of the gold disc, which leaves a ring.
    cv.circle(cx, cy, 138, Paint::solid(Color::rgb(20, 30, 56)));
    cv.fill(Contour{{cx - 100, cy - 30}, {cx + 110, cy - 30}, {cx + 60, cy + 10}, {cx + 30, cy + 10}, {cx + 40, cy + 60},
                    {cx - 40, cy + 60}, {cx - 30, cy + 10}, {cx - 60, cy + 10}},
            Paint::solid(Color::rgb(240, 180, 60)));
    TextStyle style;
    style.size = 80;
    style.fill = Color::rgb(240, 220, 190);
    ctx.text.draw(cv, file.text, file.language, 40, H * 0.55f, W - 80, 240, style);
}

void paintRays(Canvas& cv, Color centre, Color rays, Color outer, int count) {
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    const float cx = W / 2, cy = H / 2;
    cv.rect(0, 0, W, H, Paint::radial({cx, cy}, H * 0.7f, centre, outer));
    const float reach = H;
    for (int i = 0; i < count; ++i) {
        // A ray takes half of its step, so rays and gaps are equally wide: with a count of 12,
        // each ray spans 15 degrees out of 30. A count of 0 skips the loop, so nothing is divided
        // by it.
        const float a0 = 2 * kPi * i / count, a1 = a0 + kPi / count;
        cv.fill(Contour{{cx, cy}, {cx + reach * std::cos(a0), cy + reach * std::sin(a0)}, {cx + reach * std::cos(a1), cy + reach * std::sin(a1)}},
                Paint::radial({cx, cy}, reach * 0.7f, rays, rays.withAlpha(0)));
    }
}

void paintBookBackground(Canvas& cv) {
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    cv.rect(0, 0, W, H, Paint::linear({0, 0}, Color::rgb(16, 20, 50), {0, H}, Color::rgb(40, 30, 80)));
    for (int i = 0; i < 90; ++i) {
        // The second argument differs for each value, so a star's position and radius are
        // unrelated. The radius runs from 1 to 3.5.
        const float x = hash(i, 7) * W, y = hash(i, 13) * H, r = 1 + 2.5f * hash(i, 29);
        cv.circle(x, y, r, Paint::solid(Color::rgb(255, 255, 230, 180)));
    }
}

void paintMoonPicture(Canvas& cv, bool flash) {
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    if (flash) {
        cv.rect(0, 0, W, H, Paint::radial({W / 2, H * 0.3f}, H * 0.8f, Color::rgb(255, 255, 255), Color::rgb(120, 160, 255)));
        return;
    }
    cv.rect(0, 0, W, H, Paint::linear({0, 0}, Color::rgb(10, 14, 40), {0, H}, Color::rgb(30, 40, 90)));
    cv.circle(W / 2, H * 0.25f, 150, Paint::radial({W / 2, H * 0.25f}, 220, Color::rgb(255, 250, 220), Color::rgb(255, 250, 220, 0)));
    cv.circle(W / 2, H * 0.25f, 110, Paint::solid(Color::rgb(250, 246, 220)));
    // Half of the width 230 is 115, which centres the weapon under the moon.
    drawWeapon(cv, 29, W / 2 - 115, H * 0.45f, 230, 332, false);
}

}  // namespace art
