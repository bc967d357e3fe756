// Weapons, hammers and coins: the pictures of the forge board.

#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace art {

namespace {

// The shape families that drawWeapon switches on. Several share one case there: Dagger, Sword,
// Rapier and Wing are built from blade, guard and grip, while Spear, Lance, Glaive and Halberd are
// pole weapons.
enum class Shape { Dagger, Sword, Axe, Rapier, Spear, WarHammer, Halberd, Twin, Mace, Wing, Glaive, Crossbow, Lance };

// What each level is, as its name in weapons.tsv says.
Shape shapeOf(int level) {
    // Levels without a case of their own become swords, for example 3, 6 and 33. So does a number
    // outside the table, so every level yields some shape.
    switch (level) {
        case 1: case 2: return Shape::Dagger;
        case 4: case 5: case 15: case 18: return Shape::Axe;
        case 9: return Shape::Rapier;
        case 10: case 20: return Shape::Spear;
        case 12: return Shape::WarHammer;
        case 16: return Shape::Halberd;
        case 17: return Shape::Twin;
        case 24: return Shape::Mace;
        case 26: return Shape::Wing;
        case 27: return Shape::Glaive;
        case 30: return Shape::Crossbow;
        case 31: return Shape::Lance;
        default: return Shape::Sword;
    }
}

const Color kGrip = Color::rgb(92, 56, 30);
// Outlines are made by painting a slightly larger shape in this colour first and the real shape
// over it. Swapping the two calls would hide the body.
const Color kOutline = Color::rgb(30, 22, 18);

// The gradient runs sideways from light at x to dark at x + w. w may be negative: axeHead passes a
// negative one for its left half, which puts the light end at the shaft and the dark end at the
// cutting edge.
Paint metal(const Color& c, float x, float w) {
    return Paint::linear({x, 0}, c.lighter(0.45f), {x + w, 0}, c.darker(0.25f));
}

// A blade pointing up: from its base at y0 to its tip at y1 (y1 < y0), centred on cx.
void blade(Canvas& cv, float cx, float y0, float y1, float halfWidth, const Color& c) {
    // The point is 2.2 half-widths long but takes at most 30% of the blade, so a short, wide blade
    // keeps some straight edge. A half-width of 15 on a blade 134 long gives min(33, 40.2) = 33; a
    // half-width of 17 on one 59 long gives min(37.4, 17.7) = 17.7.
    const float tip = std::min(halfWidth * 2.2f, (y0 - y1) * 0.3f);
    const Contour outline{{cx - halfWidth - 1.5f, y0 + 1}, {cx + halfWidth + 1.5f, y0 + 1}, {cx + halfWidth + 1.5f, y1 + tip},
                          {cx, y1 - 2}, {cx - halfWidth - 1.5f, y1 + tip}};
    cv.fill(outline, Paint::solid(kOutline));
    const Contour body{{cx - halfWidth, y0}, {cx + halfWidth, y0}, {cx + halfWidth, y1 + tip}, {cx, y1}, {cx - halfWidth, y1 + tip}};
    cv.fill(body, metal(c, cx - halfWidth, 2 * halfWidth));
    // The bright ridge is at least one pixel wide, so it survives on small pictures, and it ends
    // 0.6 of the point's length below the tip, before the blade gets too narrow for it.
    cv.line({cx, y0}, {cx, y1 + tip * 0.6f}, std::max(1.0f, halfWidth * 0.18f), Paint::solid(c.lighter(0.7f)));
}

void shaft(Canvas& cv, float cx, float y0, float y1, float halfWidth) {
    // min and fabs let the two ends come in either order, unlike in blade, where y1 must be above
    // y0.
    cv.rect(cx - halfWidth - 1, std::min(y0, y1) - 1, 2 * halfWidth + 2, std::fabs(y1 - y0) + 2, Paint::solid(kOutline));
    cv.rect(cx - halfWidth, std::min(y0, y1), 2 * halfWidth, std::fabs(y1 - y0),
            Paint::linear({cx - halfWidth, 0}, kGrip.lighter(0.3f), {cx + halfWidth, 0}, kGrip.darker(0.3f)));
}

void guard(Canvas& cv, float cx, float cy, float halfWidth, float thickness, const Color& c, int level) {
    // A corner radius of half the thickness turns the bar's ends into half circles.
    cv.roundRect(cx - halfWidth - 1, cy - thickness / 2 - 1, 2 * halfWidth + 2, thickness + 2, thickness / 2, Paint::solid(kOutline));
    cv.roundRect(cx - halfWidth, cy - thickness / 2, 2 * halfWidth, thickness, thickness / 2, metal(c.mix(Color::rgb(240, 200, 80), 0.5f), cx - halfWidth, 2 * halfWidth));
    // From level 6 the guard carries a gem. Its radius of 0.45 thicknesses makes it 90% as high as
    // the bar, so a thin metal edge stays visible around it.
    if (level >= 6) cv.circle(cx, cy, thickness * 0.45f, Paint::solid(Color::rgb(220, 40, 60).mix(tierColor(level), 0.3f)));
}

void axeHead(Canvas& cv, float cx, float top, float w, float h, const Color& c, bool doubleSided) {
    // dir is -1 for the left half and 1 for the right; it mirrors every x offset from cx, so one
    // contour serves both.
    const auto side = [&](float dir) {
        const Contour head{{cx, top + h * 0.15f}, {cx + dir * w * 0.5f, top}, {cx + dir * w * 0.58f, top + h * 0.5f},
                           {cx + dir * w * 0.5f, top + h}, {cx, top + h * 0.85f}};
        Contour outline;
        // The outline is the head scaled by 6% about the middle of its shaft side. Points at x =
        // cx keep their x, and with w = 100 the cutting edge moves from 58 to 61.48 pixels away
        // from the shaft.
        for (const Point& p : head) outline.push_back({cx + (p.x - cx) * 1.06f, top + h / 2 + (p.y - top - h / 2) * 1.06f});
        cv.fill(outline, Paint::solid(kOutline));
        cv.fill(head, metal(c, cx, dir * w * 0.58f));
    };
    side(-1);
    if (doubleSided) side(1);
}

void sparkle(Canvas& cv, float x, float y, float r) {
    cv.star(x, y, r, r * 0.3f, 4, 0, Paint::solid(Color::rgb(255, 255, 230, 230)));
}

}  // namespace

Color tierColor(int level) {
    // One colour for each block of five levels; the last one serves everything from level 31 up.
    static const Color tiers[7] = {Color::rgb(196, 128, 64),  Color::rgb(150, 158, 170), Color::rgb(110, 170, 230),
                                   Color::rgb(245, 200, 50),  Color::rgb(225, 60, 75),   Color::rgb(165, 95, 235),
                                   Color::rgb(90, 235, 215)};
    // Integer division groups the levels: 1 to 5 give 0, 6 to 10 give 1, 31 and up give 6. The
    // clamp keeps the index inside the table for levels beyond the seven blocks.
    const int tier = std::clamp((level - 1) / 5, 0, 6);
    // Within a block each level is 0.07 darker than the one before. Level 8 has tier 1 and
    // remainder 2, so it is the second colour darkened by 0.14.
    const float shade = ((level - 1) % 5) * 0.07f;
    return tiers[tier].darker(shade);
}

Color hammerColor(int tier) {
    static const Color colors[5] = {Color::rgb(160, 104, 52), Color::rgb(128, 134, 146), Color::rgb(214, 220, 232),
                                    Color::rgb(246, 196, 40), Color::rgb(110, 226, 255)};
    // Tiers count from 1 and the table from 0. A tier outside 1 to 5 takes the nearest colour
    // instead of reading past the table.
    return colors[std::clamp(tier, 1, 5) - 1];
}

// Paints back to front: glow, weapon, sparkles, pips, each over what came before. Positions are
// fractions of the box, so the weapon scales with it, while the max calls keep thin parts from
// vanishing in small boxes.
void drawWeapon(Canvas& cv, int level, float x, float y, float w, float h, bool pips) {
    const Color c = tierColor(level);
    const float cx = x + w / 2;
    // Sparkles and pips are sized by the shorter side, so they don't grow out of proportion in a
    // long, narrow box.
    const float unit = std::min(w, h);

    // A glow behind the stronger weapons.
    if (level >= 11) {
        // The gradient fades to nothing at half the longer side, but the ellipse ends at the box.
        // In a box that isn't square the glow is therefore still partly visible where the ellipse
        // cuts it off at the narrow sides.
        cv.ellipse(cx, y + h / 2, w * 0.5f, h * 0.5f, Paint::radial({cx, y + h / 2}, std::max(w, h) * 0.5f, c.withAlpha(0.45f), c.withAlpha(0)));
    }

    switch (shapeOf(level)) {
        case Shape::Dagger:
        case Shape::Sword:
        case Shape::Rapier:
        case Shape::Wing: {
            const bool dagger = shapeOf(level) == Shape::Dagger;
            const bool rapier = shapeOf(level) == Shape::Rapier;
            // A dagger's guard sits higher, so its blade covers 59% of the height from the tip at
            // 3%, against 67% for the others.
            const float guardY = y + h * (dagger ? 0.62f : 0.70f);
            // Level 20 and up adds 2% of the width: with w = 100 a level 21 sword has a half-width
            // of 17 instead of 15.
            const float halfBlade = w * (rapier ? 0.09f : dagger ? 0.17f : 0.15f) + (level >= 20 ? w * 0.02f : 0);
            if (shapeOf(level) == Shape::Wing) {
                // Four feathers on each side, drawn before the blade so that it covers their
                // roots. Offset and radius shrink together, so every feather starts 0.06w from the
                // centre, inside the blade's half-width of 0.17w.
                for (const float dir : {-1.0f, 1.0f}) {
                    for (int f = 0; f < 4; ++f) {
                        const float fy = y + h * (0.25f + f * 0.09f);
                        // The green part falls from 150 to 90 over the four feathers, turning them
                        // from orange towards red.
                        cv.ellipse(cx + dir * w * (0.28f - f * 0.02f), fy, w * (0.22f - f * 0.02f), h * 0.05f,
                                   Paint::solid(Color::rgb(255, 150 - f * 20, 40, 230)));
                    }
                }
            }
            // The guard comes after the blade to hide its flat base. The shaft starts 0.02h below
            // the guard's centre, which is less than half the guard's thickness, so no gap shows
            // between them.
            blade(cv, cx, guardY, y + h * 0.03f, halfBlade, c);
            guard(cv, cx, guardY, w * (rapier ? 0.3f : 0.42f), std::max(4.0f, h * 0.05f), c, level);
            shaft(cv, cx, guardY + h * 0.02f, y + h * 0.93f, std::max(3.0f, w * 0.07f));
            cv.circle(cx, y + h * 0.94f, std::max(3.5f, w * 0.09f), metal(c.mix(Color::rgb(240, 200, 80), 0.5f), cx - w * 0.09f, w * 0.18f));
            break;
        }
        case Shape::Axe: {
            shaft(cv, cx, y + h * 0.06f, y + h * 0.97f, std::max(4.0f, w * 0.08f));
            // Of the axe levels only 4 has a single edge; 5, 15 and 18 get both halves, and the
            // last two a wider head.
            axeHead(cv, cx, y + h * 0.04f, w * (level >= 15 ? 0.95f : 0.85f), h * 0.42f, c, level >= 5);
            break;
        }
        case Shape::Spear:
        case Shape::Lance:
        case Shape::Glaive:
        case Shape::Halberd: {
            const bool horizontal = shapeOf(level) == Shape::Lance;
            // The lance is the one weapon lying on its side, pointing right. It leaves the switch
            // early because the upright shaft below is meant for the other three.
            if (horizontal) {
                const float cy = y + h / 2;
                cv.rect(x + w * 0.04f, cy - h * 0.07f, w * 0.6f, h * 0.14f, Paint::solid(kGrip));
                const Contour head{{x + w * 0.55f, cy - h * 0.3f}, {x + w, cy}, {x + w * 0.55f, cy + h * 0.3f}, {x + w * 0.5f, cy}};
                cv.fill(head, metal(c, x + w * 0.5f, w * 0.5f));
                cv.circle(x + w * 0.2f, cy, h * 0.22f, Paint::solid(c.darker(0.2f)));
                // Painting the pole's rectangle again in a lighter brown brings it in front of the
                // disc and the rear of the head, which were drawn over the first one.
                cv.rect(x + w * 0.04f, cy - h * 0.07f, w * 0.6f, h * 0.14f, Paint::solid(kGrip.lighter(0.2f)));
                break;
            }
            // The shaft's top at 0.2h lies above the lower end of each head drawn next (0.3h,
            // 0.36h and 0.25h), so head and shaft overlap and stay joined.
            shaft(cv, cx, y + h * 0.2f, y + h * 0.98f, std::max(3.5f, w * 0.07f));
            if (shapeOf(level) == Shape::Spear) {
                blade(cv, cx, y + h * 0.3f, y + h * 0.01f, w * 0.16f, c);
                guard(cv, cx, y + h * 0.3f, w * 0.3f, std::max(4.0f, h * 0.035f), c, level);
            } else if (shapeOf(level) == Shape::Glaive) {
                const Contour curve{{cx - w * 0.05f, y + h * 0.36f}, {cx - w * 0.1f, y + h * 0.18f}, {cx + w * 0.05f, y},
                                    {cx + w * 0.42f, y + h * 0.08f}, {cx + w * 0.12f, y + h * 0.18f}, {cx + w * 0.08f, y + h * 0.36f}};
                cv.fill(curve, metal(c, cx - w * 0.1f, w * 0.5f));
            } else {
                // The halberd is a thin spike with a one-sided axe head, which axeHead puts on the
                // left.
                blade(cv, cx, y + h * 0.25f, y + h * 0.01f, w * 0.05f, c);
                axeHead(cv, cx, y + h * 0.12f, w * 0.9f, h * 0.3f, c, false);
            }
            break;
        }
        case Shape::WarHammer:
        case Shape::Mace: {
            shaft(cv, cx, y + h * 0.25f, y + h * 0.97f, std::max(4.0f, w * 0.08f));
            if (shapeOf(level) == Shape::WarHammer) {
                cv.roundRect(x + w * 0.1f - 1, y + h * 0.03f - 1, w * 0.8f + 2, h * 0.3f + 2, 5, Paint::solid(kOutline));
                cv.roundRect(x + w * 0.1f, y + h * 0.03f, w * 0.8f, h * 0.3f, 5, metal(c, x + w * 0.1f, w * 0.8f));
            } else {
                // The spiked star reaches 1.25r from its centre, and the centre lies 1.25r below
                // the top, so the spikes just touch the box. With a box of 100 by 100, r is 30 and
                // the star spans 0 to 75.
                const float r = std::min(w, h) * 0.3f;
                cv.star(cx, y + r * 1.25f, r * 1.25f, r * 0.95f, 10, 0, Paint::solid(c.darker(0.3f)));
                // The ball hides the star's middle and leaves the spikes showing. Its gradient
                // starts up and to the left of the centre, which makes it look round.
                cv.circle(cx, y + r * 1.25f, r, Paint::radial({cx - r * 0.3f, y + r}, r * 1.3f, c.lighter(0.5f), c.darker(0.3f)));
            }
            cv.rect(cx - w * 0.08f, y + h * 0.45f, w * 0.16f, h * 0.1f, Paint::solid(c.darker(0.2f)));
            break;
        }
        case Shape::Twin: {
            for (const float dir : {-1.0f, 1.0f}) {
                // Base and tip lie on opposite sides of cx, so the two blades cross. They meet 0.3
                // / 0.66 = 45% of the way up, at about y + 0.53h, near the disc drawn last.
                const Point base{cx + dir * w * 0.3f, y + h * 0.92f};
                const Point tip{cx - dir * w * 0.36f, y + h * 0.06f};
                cv.line(base, tip, w * 0.11f, Paint::solid(kOutline));
                cv.line(base, tip, w * 0.08f, metal(c, x, w));
                // The grip covers the lowest 20% of the line from base to tip.
                cv.line(base, {base.x + (tip.x - base.x) * 0.2f, base.y + (tip.y - base.y) * 0.2f}, w * 0.09f, Paint::solid(kGrip));
            }
            cv.circle(cx, y + h / 2, w * 0.08f, Paint::solid(c.mix(Color::rgb(240, 200, 80), 0.6f)));
            break;
        }
        case Shape::Crossbow: {
            const float cy = y + h * 0.45f;
            // The bow across, the stock along the middle.
            const Contour bow{{x + w * 0.02f, cy + h * 0.1f}, {cx, cy - h * 0.28f}, {x + w * 0.98f, cy + h * 0.1f},
                              {cx, cy - h * 0.12f}};
            cv.fill(bow, metal(c, x, w));
            // The string joins the two ends of the bow at cy + 0.1h. The stock is drawn after it
            // and covers its middle.
            cv.line({x + w * 0.03f, cy + h * 0.1f}, {x + w * 0.97f, cy + h * 0.1f}, 2, Paint::solid(Color::rgb(240, 240, 240)));
            cv.rect(cx - w * 0.07f, y + h * 0.12f, w * 0.14f, h * 0.84f, Paint::solid(kOutline));
            cv.rect(cx - w * 0.06f, y + h * 0.12f, w * 0.12f, h * 0.83f, Paint::solid(kGrip.lighter(0.15f)));
            cv.rect(cx - w * 0.08f, cy - h * 0.04f, w * 0.16f, h * 0.1f, Paint::solid(c.darker(0.2f)));
            break;
        }
    }

    // The finest weapons sparkle.
    if (level >= 21) {
        // Levels 21 to 23 get two sparkles, and one more comes with every three levels: 24 has
        // three and 33 has six.
        const int count = 2 + (level - 21) / 3;
        for (int i = 0; i < count; ++i) {
            const float t = (i + 0.5f) / count;
            // The height goes down in even steps while fmod scatters the x, with no random
            // numbers, so a level looks the same in each run. At level 21 the sparkles land at
            // (0.59w, 0.25h) and (0.48w, 0.55h).
            sparkle(cv, x + w * (0.15f + 0.7f * std::fmod(t * 1.7f + 0.2f, 1.0f)), y + h * (0.1f + 0.6f * t), unit * 0.07f);
        }
    }

    if (pips) {
        // The pips count the place within the same block of five that tierColor uses: level 8 is
        // the third of its block and shows three.
        const int within = (level - 1) % 5 + 1;
        const float r = std::max(2.5f, unit * 0.045f);
        const float gap = r * 2.6f;
        // The distance from the first pip's centre to the last one's. It is 0 for a single pip,
        // which then sits at cx.
        const float total = gap * (within - 1);
        const float py = y + h - r - 2;
        // The dark plate keeps the pips readable over whatever part of the weapon is behind them.
        // Its radius is half its height, so it has round ends.
        cv.roundRect(cx - total / 2 - r * 1.8f, py - r * 1.8f, total + r * 3.6f, r * 3.6f, r * 1.8f, Paint::solid(Color::rgb(20, 16, 14, 200)));
        for (int i = 0; i < within; ++i) cv.circle(cx - total / 2 + gap * i, py, r, Paint::solid(c.lighter(0.3f)));
    }
}

void drawHammer(Canvas& cv, int tier, float x, float y, float w, float h) {
    const Color head = hammerColor(tier);
    const float cx = x + w / 2;
    // The handle runs through the picture's centre, around which the hammer swings.
    const float half = w * 0.075f;
    const Color handle = tier >= 4 ? Color::rgb(70, 40, 24) : kGrip;
    cv.roundRect(cx - half - 1.5f, y + h * 0.28f, 2 * half + 3, h * 0.68f, half, Paint::solid(kOutline));
    cv.roundRect(cx - half, y + h * 0.3f, 2 * half, h * 0.65f, half,
                 Paint::linear({cx - half, 0}, handle.lighter(0.25f), {cx + half, 0}, handle.darker(0.25f)));
    cv.rect(cx - half - 1, y + h * 0.8f, 2 * half + 2, h * 0.06f, Paint::solid(head.darker(0.3f)));
    // The head is painted after the handle and reaches down to 0.36h, past the handle's top at
    // 0.3h, so the joint is hidden.
    cv.roundRect(x + w * 0.12f - 2, y + h * 0.06f - 2, w * 0.76f + 4, h * 0.3f + 4, 6, Paint::solid(kOutline));
    cv.roundRect(x + w * 0.12f, y + h * 0.06f, w * 0.76f, h * 0.3f, 5,
                 Paint::linear({0, y + h * 0.06f}, head.lighter(0.4f), {0, y + h * 0.36f}, head.darker(0.3f)));
    // Tier marks on the head.
    for (int i = 0; i < tier; ++i) {
        // Centres the row of marks: tier 4 gives offsets of -1.5, -0.5, 0.5 and 1.5 steps of
        // 0.12w. The loop uses the tier as passed, not the clamped one of hammerColor.
        const float mx = cx + (i - (tier - 1) / 2.0f) * w * 0.12f;
        cv.circle(mx, y + h * 0.21f, w * 0.035f, Paint::solid(head.darker(0.45f)));
    }
    if (tier == 5) sparkle(cv, x + w * 0.78f, y + h * 0.1f, w * 0.08f);
}

void drawCoin(Canvas& cv, float cx, float cy, float r) {
    cv.circle(cx, cy, r, Paint::solid(Color::rgb(150, 95, 10)));
    // The smaller disc leaves 12% of the radius as a dark rim, and the gradient's centre, moved up
    // and left, gives the coin its shine.
    cv.circle(cx, cy, r * 0.88f, Paint::radial({cx - r * 0.3f, cy - r * 0.3f}, r * 1.2f, Color::rgb(255, 238, 120), Color::rgb(222, 160, 20)));
    cv.ring(cx, cy, r * 0.7f, r * 0.58f, Paint::solid(Color::rgb(190, 125, 15)));
    cv.star(cx, cy, r * 0.45f, r * 0.2f, 5, 0, Paint::solid(Color::rgb(200, 135, 15)));
}

}  // namespace art
