// Weapons, hammers and coins: the pictures of the forge board.

#include <algorithm>
#include <cmath>

#include "Painters.h"
#include "WeaponLooks.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

const Color kGrip = Color::rgb(92, 56, 30);
const Color kOutline = Color::rgb(30, 22, 18);

Paint metal(const Color& c, float x, float w) {
    return Paint::linear({x, 0}, c.lighter(0.45f), {x + w, 0}, c.darker(0.25f));
}

// A blade pointing up: from its base at y0 to its tip at y1 (y1 < y0), centred on cx, in the
// form its weapon has.
Contour bladeContour(Blade form, float cx, float y0, float y1, float hw) {
    const float len = y0 - y1;
    const float tip = std::min(hw * 2.2f, len * 0.3f);
    switch (form) {
        case Blade::Leaf:
            return {{cx - hw * 0.7f, y0}, {cx + hw * 0.7f, y0}, {cx + hw * 1.25f, y0 - len * 0.55f}, {cx, y1},
                    {cx - hw * 1.25f, y0 - len * 0.55f}};
        case Blade::Curved: {
            // Wide at the base, bending to one side and back to a point.
            Contour c;
            for (int i = 0; i <= 8; ++i) {
                const float t = i / 8.0f;
                c.push_back({cx + hw + std::sin(t * kPi) * hw * 0.9f - t * t * hw * 1.2f, y0 - len * t});
            }
            for (int i = 8; i >= 0; --i) {
                const float t = i / 8.0f;
                c.push_back({cx - hw + std::sin(t * kPi) * hw * 0.9f + t * t * hw * 0.8f, y0 - len * t * 0.97f});
            }
            return c;
        }
        case Blade::Flame: {
            Contour c{{cx - hw, y0}, {cx + hw, y0}};
            for (int i = 1; i <= 6; ++i) c.push_back({cx + hw * (i % 2 ? 1.35f : 0.8f) * (1 - i / 7.0f), y0 - len * i / 7.0f});
            c.push_back({cx, y1});
            for (int i = 6; i >= 1; --i) c.push_back({cx - hw * (i % 2 ? 0.8f : 1.35f) * (1 - i / 7.0f), y0 - len * i / 7.0f});
            return c;
        }
        case Blade::Crystal:
            return {{cx - hw * 0.6f, y0}, {cx + hw * 0.6f, y0}, {cx + hw * 1.3f, y0 - len * 0.3f}, {cx + hw * 0.8f, y0 - len * 0.45f},
                    {cx + hw * 1.1f, y0 - len * 0.7f}, {cx, y1}, {cx - hw * 1.1f, y0 - len * 0.7f}, {cx - hw * 0.8f, y0 - len * 0.45f},
                    {cx - hw * 1.3f, y0 - len * 0.3f}};
        case Blade::Serrated: {
            Contour c{{cx - hw, y0}, {cx + hw, y0}};
            for (int i = 1; i <= 5; ++i) {
                const float y = y0 - (len - tip) * i / 5.5f;
                c.push_back({cx + hw * 1.45f, y + len * 0.04f});
                c.push_back({cx + hw, y});
            }
            c.push_back({cx + hw, y1 + tip});
            c.push_back({cx, y1});
            c.push_back({cx - hw, y1 + tip});
            return c;
        }
        case Blade::Broad:
            return {{cx - hw * 1.25f, y0}, {cx + hw * 1.25f, y0}, {cx + hw * 1.25f, y1 + tip * 0.7f}, {cx, y1}, {cx - hw * 1.25f, y1 + tip * 0.7f}};
        case Blade::Long:
            return {{cx - hw * 0.8f, y0}, {cx + hw * 0.8f, y0}, {cx + hw * 0.8f, y1 + tip * 1.3f}, {cx, y1}, {cx - hw * 0.8f, y1 + tip * 1.3f}};
        case Blade::Straight:
        default:
            return {{cx - hw, y0}, {cx + hw, y0}, {cx + hw, y1 + tip}, {cx, y1}, {cx - hw, y1 + tip}};
    }
}

// The contour grown by `by` pixels about its centre line, for the dark outline behind a part.
Contour grown(const Contour& c, float cx, float cy, float by) {
    Contour out;
    for (const Point& p : c) {
        const float dx = p.x - cx, dy = p.y - cy, d = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
        out.push_back({p.x + dx / d * by, p.y + dy / d * by});
    }
    return out;
}

void blade(Canvas& cv, Blade form, float cx, float y0, float y1, float halfWidth, const Color& c) {
    const Contour body = bladeContour(form, cx, y0, y1, halfWidth);
    cv.fill(grown(body, cx, (y0 + y1) / 2, 2.0f), Paint::solid(kOutline));
    cv.fill(body, metal(c, cx - halfWidth, 2 * halfWidth));
    if (form == Blade::Crystal) {
        cv.line({cx, y0}, {cx, y1 + 3}, std::max(1.0f, halfWidth * 0.16f), Paint::solid(c.lighter(0.75f)));
        cv.line({cx - halfWidth * 0.8f, y0 - (y0 - y1) * 0.45f}, {cx, y0 - (y0 - y1) * 0.6f}, 1.2f, Paint::solid(c.lighter(0.6f)));
    } else if (form == Blade::Flame) {
        cv.fill(bladeContour(form, cx, y0, y1 + (y0 - y1) * 0.25f, halfWidth * 0.45f), Paint::solid(Color::rgb(255, 236, 120)));
    } else if (form != Blade::Curved) {
        cv.line({cx, y0}, {cx, y1 + (y0 - y1) * 0.15f}, std::max(1.0f, halfWidth * 0.18f), Paint::solid(c.lighter(0.7f)));
    }
}

void shaft(Canvas& cv, float cx, float y0, float y1, float halfWidth) {
    cv.rect(cx - halfWidth - 1, std::min(y0, y1) - 1, 2 * halfWidth + 2, std::fabs(y1 - y0) + 2, Paint::solid(kOutline));
    cv.rect(cx - halfWidth, std::min(y0, y1), 2 * halfWidth, std::fabs(y1 - y0),
            Paint::linear({cx - halfWidth, 0}, kGrip.lighter(0.3f), {cx + halfWidth, 0}, kGrip.darker(0.3f)));
}

void guard(Canvas& cv, Guard form, float cx, float cy, float halfWidth, float thickness, const WeaponLook& look) {
    const Color c = look.accent;
    const Paint face = metal(c, cx - halfWidth, 2 * halfWidth);
    switch (form) {
        case Guard::Wings:
            for (const float dir : {-1.0f, 1.0f}) {
                const Contour wing{{cx, cy + thickness * 0.5f}, {cx + dir * halfWidth * 1.15f, cy - thickness * 2.6f},
                                   {cx + dir * halfWidth * 0.8f, cy - thickness * 0.2f}, {cx + dir * halfWidth * 1.0f, cy + thickness * 0.3f},
                                   {cx + dir * halfWidth * 0.5f, cy + thickness * 0.8f}};
                cv.fill(grown(wing, cx + dir * halfWidth * 0.5f, cy, 1.5f), Paint::solid(kOutline));
                cv.fill(wing, face);
            }
            break;
        case Guard::Crescent: {
            const Contour moon{{cx - halfWidth, cy - thickness * 1.6f}, {cx - halfWidth * 0.5f, cy + thickness * 0.2f},
                               {cx, cy + thickness * 0.7f}, {cx + halfWidth * 0.5f, cy + thickness * 0.2f},
                               {cx + halfWidth, cy - thickness * 1.6f}, {cx + halfWidth * 0.55f, cy - thickness * 0.5f},
                               {cx, cy - thickness * 0.2f}, {cx - halfWidth * 0.55f, cy - thickness * 0.5f}};
            cv.fill(grown(moon, cx, cy, 1.5f), Paint::solid(kOutline));
            cv.fill(moon, face);
            break;
        }
        case Guard::Crown: {
            const float top = cy - thickness * 1.8f, bottom = cy + thickness * 0.6f;
            const Contour crown{{cx - halfWidth * 0.8f, bottom}, {cx + halfWidth * 0.8f, bottom}, {cx + halfWidth, top},
                                {cx + halfWidth * 0.45f, cy - thickness * 0.4f}, {cx, top - thickness * 0.4f},
                                {cx - halfWidth * 0.45f, cy - thickness * 0.4f}, {cx - halfWidth, top}};
            cv.fill(grown(crown, cx, cy, 1.5f), Paint::solid(kOutline));
            cv.fill(crown, face);
            break;
        }
        case Guard::Disc:
            cv.ellipse(cx, cy, halfWidth * 0.75f + 1.5f, thickness * 1.1f + 1.5f, Paint::solid(kOutline));
            cv.ellipse(cx, cy, halfWidth * 0.75f, thickness * 1.1f, face);
            break;
        case Guard::Cross:
            cv.roundRect(cx - halfWidth - 1, cy - thickness / 2 - 1, 2 * halfWidth + 2, thickness + 2, thickness / 2, Paint::solid(kOutline));
            cv.roundRect(cx - halfWidth, cy - thickness / 2, 2 * halfWidth, thickness, thickness / 2, face);
            for (const float dir : {-1.0f, 1.0f}) {
                cv.circle(cx + dir * halfWidth, cy, thickness * 0.8f + 1, Paint::solid(kOutline));
                cv.circle(cx + dir * halfWidth, cy, thickness * 0.8f, face);
            }
            break;
        case Guard::Bar:
        default:
            cv.roundRect(cx - halfWidth - 1, cy - thickness / 2 - 1, 2 * halfWidth + 2, thickness + 2, thickness / 2, Paint::solid(kOutline));
            cv.roundRect(cx - halfWidth, cy - thickness / 2, 2 * halfWidth, thickness, thickness / 2, face);
            break;
    }
    // A gem in the middle of the finer guards, in the blade's own colour.
    if (form != Guard::Bar) cv.circle(cx, cy, thickness * 0.45f, Paint::solid(look.metal.lighter(0.2f)));
}

void axeHead(Canvas& cv, float cx, float top, float w, float h, const Color& c, bool doubleSided) {
    const auto side = [&](float dir) {
        const Contour head{{cx, top + h * 0.15f}, {cx + dir * w * 0.5f, top}, {cx + dir * w * 0.58f, top + h * 0.5f},
                           {cx + dir * w * 0.5f, top + h}, {cx, top + h * 0.85f}};
        Contour outline;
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

Color tierColor(int level) { return weaponLook(level).metal; }

Color hammerColor(int tier) {
    static const Color colors[5] = {Color::rgb(160, 104, 52), Color::rgb(128, 134, 146), Color::rgb(214, 220, 232),
                                    Color::rgb(246, 196, 40), Color::rgb(110, 226, 255)};
    return colors[std::clamp(tier, 1, 5) - 1];
}

void drawWeapon(Canvas& cv, int level, float x, float y, float w, float h, bool pips) {
    const WeaponLook& look = weaponLook(level);
    const Color c = look.metal;
    const Color accent = look.accent;
    const float cx = x + w / 2;
    const float unit = std::min(w, h);

    // A faint, tight glow behind the finest weapons: enough to mark them, not so much that a
    // full board turns into a haze.
    if (level >= 21) {
        cv.ellipse(cx, y + h * 0.45f, w * 0.4f, h * 0.42f, Paint::radial({cx, y + h * 0.45f}, std::max(w, h) * 0.42f, c.withAlpha(0.3f), c.withAlpha(0)));
    }

    switch (look.shape) {
        case Shape::Dagger:
        case Shape::Sword:
        case Shape::Rapier:
        case Shape::Wing: {
            const bool dagger = look.shape == Shape::Dagger;
            const bool rapier = look.shape == Shape::Rapier;
            const float guardY = y + h * (dagger ? 0.6f : 0.68f);
            const float halfBlade = w * (rapier ? 0.07f : dagger ? 0.17f : 0.14f);
            if (look.shape == Shape::Wing) {
                for (const float dir : {-1.0f, 1.0f}) {
                    for (int f = 0; f < 4; ++f) {
                        const float fy = y + h * (0.22f + f * 0.09f);
                        const float fx = cx + dir * w * (0.27f - f * 0.02f);
                        cv.ellipse(fx, fy, w * (0.22f - f * 0.025f) + 1.5f, h * 0.05f + 1.5f, Paint::solid(kOutline));
                        cv.ellipse(fx, fy, w * (0.22f - f * 0.025f), h * 0.05f, Paint::solid(accent.mix(c, f / 4.0f)));
                    }
                }
            }
            blade(cv, look.blade, cx, guardY, y + h * 0.03f, halfBlade, c);
            guard(cv, look.guard, cx, guardY, w * (rapier ? 0.3f : 0.4f), std::max(4.0f, h * 0.05f), look);
            if (rapier) cv.ring(cx + w * 0.12f, guardY + h * 0.08f, w * 0.16f, w * 0.16f - 2.5f, Paint::solid(accent));
            shaft(cv, cx, guardY + h * 0.02f, y + h * 0.9f, std::max(3.0f, w * 0.07f));
            // The grip's bindings and the pommel take the accent colour.
            for (int i = 1; i <= 2; ++i) {
                cv.rect(cx - std::max(3.0f, w * 0.07f), guardY + (y + h * 0.9f - guardY) * i / 3.0f - 1.5f, 2 * std::max(3.0f, w * 0.07f), 3,
                        Paint::solid(accent.darker(0.2f)));
            }
            const float pommel = std::max(4.0f, w * 0.1f);
            if (level == 28) {
                cv.star(cx, y + h * 0.92f, pommel * 1.6f, pommel * 0.7f, 5, 0, Paint::solid(kOutline));
                cv.star(cx, y + h * 0.92f, pommel * 1.4f, pommel * 0.6f, 5, 0, Paint::solid(accent));
            } else {
                cv.circle(cx, y + h * 0.92f, pommel + 1.5f, Paint::solid(kOutline));
                cv.circle(cx, y + h * 0.92f, pommel, metal(accent, cx - pommel, 2 * pommel));
            }
            break;
        }
        case Shape::Axe: {
            shaft(cv, cx, y + h * 0.06f, y + h * 0.97f, std::max(4.0f, w * 0.08f));
            axeHead(cv, cx, y + h * 0.04f, w * (level >= 15 ? 0.95f : 0.85f), h * 0.42f, c, level >= 5);
            if (look.blade == Blade::Serrated) {
                // Spikes on the top of the bigger axes, and a gem in the middle.
                cv.fill(Contour{{cx - w * 0.06f, y + h * 0.06f}, {cx, y}, {cx + w * 0.06f, y + h * 0.06f}}, Paint::solid(accent));
                cv.circle(cx, y + h * 0.25f, w * 0.07f + 1.5f, Paint::solid(kOutline));
                cv.circle(cx, y + h * 0.25f, w * 0.07f, Paint::solid(accent));
            }
            cv.rect(cx - w * 0.09f, y + h * 0.5f, w * 0.18f, h * 0.05f, Paint::solid(accent));
            cv.rect(cx - w * 0.09f, y + h * 0.85f, w * 0.18f, h * 0.05f, Paint::solid(accent));
            break;
        }
        case Shape::Spear:
        case Shape::Lance:
        case Shape::Glaive:
        case Shape::Halberd: {
            if (look.shape == Shape::Lance) {
                const float cy = y + h / 2;
                cv.rect(x + w * 0.04f, cy - h * 0.08f, w * 0.6f, h * 0.16f, Paint::solid(kOutline));
                const Contour head{{x + w * 0.55f, cy - h * 0.3f}, {x + w, cy}, {x + w * 0.55f, cy + h * 0.3f}, {x + w * 0.5f, cy}};
                cv.fill(grown(head, x + w * 0.7f, cy, 2), Paint::solid(kOutline));
                cv.fill(head, metal(c, x + w * 0.5f, w * 0.5f));
                // The comet's tail behind the grip.
                for (int i = 0; i < 3; ++i) {
                    cv.line({x + w * 0.12f, cy + (i - 1) * h * 0.18f}, {x + w * 0.02f, cy + (i - 1) * h * 0.3f}, h * 0.08f,
                            Paint::solid(accent.withAlpha(0.8f)));
                }
                cv.circle(x + w * 0.2f, cy, h * 0.22f, Paint::solid(accent));
                cv.rect(x + w * 0.04f, cy - h * 0.06f, w * 0.6f, h * 0.12f, Paint::solid(kGrip.lighter(0.2f)));
                break;
            }
            shaft(cv, cx, y + h * 0.2f, y + h * 0.98f, std::max(3.5f, w * 0.07f));
            if (look.shape == Shape::Spear) {
                blade(cv, look.blade, cx, y + h * 0.3f, y + h * 0.01f, w * 0.16f, c);
                guard(cv, look.guard, cx, y + h * 0.3f, w * 0.3f, std::max(4.0f, h * 0.035f), look);
                // A tassel under the head.
                cv.fill(Contour{{cx - w * 0.04f, y + h * 0.33f}, {cx + w * 0.04f, y + h * 0.33f}, {cx + w * 0.14f, y + h * 0.46f},
                                {cx - w * 0.14f, y + h * 0.46f}},
                        Paint::solid(accent));
            } else if (look.shape == Shape::Glaive) {
                const Contour curve{{cx - w * 0.05f, y + h * 0.36f}, {cx - w * 0.1f, y + h * 0.18f}, {cx + w * 0.05f, y},
                                    {cx + w * 0.42f, y + h * 0.08f}, {cx + w * 0.12f, y + h * 0.18f}, {cx + w * 0.08f, y + h * 0.36f}};
                cv.fill(grown(curve, cx + w * 0.1f, y + h * 0.18f, 2), Paint::solid(kOutline));
                cv.fill(curve, metal(c, cx - w * 0.1f, w * 0.5f));
                // Lightning along the blade.
                cv.line({cx + w * 0.02f, y + h * 0.3f}, {cx + w * 0.1f, y + h * 0.15f}, 2, Paint::solid(accent));
                cv.line({cx + w * 0.1f, y + h * 0.15f}, {cx + w * 0.05f, y + h * 0.12f}, 2, Paint::solid(accent));
                cv.line({cx + w * 0.05f, y + h * 0.12f}, {cx + w * 0.2f, y + h * 0.05f}, 2, Paint::solid(accent));
            } else {
                blade(cv, Blade::Straight, cx, y + h * 0.25f, y + h * 0.01f, w * 0.05f, c);
                axeHead(cv, cx, y + h * 0.12f, w * 0.9f, h * 0.3f, c, false);
                cv.fill(Contour{{cx, y + h * 0.16f}, {cx + w * 0.3f, y + h * 0.22f}, {cx, y + h * 0.3f}}, Paint::solid(accent));
            }
            break;
        }
        case Shape::WarHammer:
        case Shape::Mace: {
            shaft(cv, cx, y + h * 0.25f, y + h * 0.97f, std::max(4.0f, w * 0.08f));
            if (look.shape == Shape::WarHammer) {
                cv.roundRect(x + w * 0.1f - 2, y + h * 0.03f - 2, w * 0.8f + 4, h * 0.3f + 4, 5, Paint::solid(kOutline));
                cv.roundRect(x + w * 0.1f, y + h * 0.03f, w * 0.8f, h * 0.3f, 5, metal(c, x + w * 0.1f, w * 0.8f));
                cv.rect(x + w * 0.1f, y + h * 0.14f, w * 0.8f, h * 0.07f, Paint::solid(accent));
            } else {
                const float r = std::min(w, h) * 0.3f;
                cv.star(cx, y + r * 1.25f, r * 1.3f, r * 0.95f, 10, 0, Paint::solid(kOutline));
                cv.star(cx, y + r * 1.25f, r * 1.22f, r * 0.9f, 10, 0, Paint::solid(accent));
                cv.circle(cx, y + r * 1.25f, r, Paint::radial({cx - r * 0.3f, y + r}, r * 1.3f, c.lighter(0.5f), c.darker(0.3f)));
            }
            cv.rect(cx - w * 0.08f, y + h * 0.45f, w * 0.16f, h * 0.1f, Paint::solid(accent.darker(0.2f)));
            break;
        }
        case Shape::Twin: {
            for (const float dir : {-1.0f, 1.0f}) {
                const Point base{cx + dir * w * 0.3f, y + h * 0.92f};
                const Point tip{cx - dir * w * 0.36f, y + h * 0.06f};
                cv.line(base, tip, w * 0.12f, Paint::solid(kOutline));
                cv.line(base, tip, w * 0.08f, metal(c, x, w));
                cv.line(base, {base.x + (tip.x - base.x) * 0.22f, base.y + (tip.y - base.y) * 0.22f}, w * 0.1f, Paint::solid(accent));
            }
            cv.circle(cx, y + h / 2, w * 0.08f, Paint::solid(accent));
            break;
        }
        case Shape::Crossbow: {
            const float cy = y + h * 0.45f;
            // The bow across, the stock along the middle.
            const Contour bow{{x + w * 0.02f, cy + h * 0.1f}, {cx, cy - h * 0.28f}, {x + w * 0.98f, cy + h * 0.1f},
                              {cx, cy - h * 0.12f}};
            cv.fill(grown(bow, cx, cy, 2), Paint::solid(kOutline));
            cv.fill(bow, metal(c, x, w));
            cv.line({x + w * 0.03f, cy + h * 0.1f}, {x + w * 0.97f, cy + h * 0.1f}, 2, Paint::solid(accent));
            cv.rect(cx - w * 0.07f, y + h * 0.12f, w * 0.14f, h * 0.84f, Paint::solid(kOutline));
            cv.rect(cx - w * 0.06f, y + h * 0.12f, w * 0.12f, h * 0.83f, Paint::solid(kGrip.lighter(0.15f)));
            cv.rect(cx - w * 0.08f, cy - h * 0.04f, w * 0.16f, h * 0.1f, Paint::solid(c.darker(0.2f)));
            break;
        }
    }

    // The finest weapons sparkle.
    if (level >= 21) {
        const int count = 2 + (level - 21) / 3;
        for (int i = 0; i < count; ++i) {
            const float t = (i + 0.5f) / count;
            sparkle(cv, x + w * (0.15f + 0.7f * std::fmod(t * 1.7f + 0.2f, 1.0f)), y + h * (0.1f + 0.6f * t), unit * 0.07f);
        }
    }

    if (pips) {
        // The level within its band of five, as dots (mirror-proof: anvil pictures are mirrored
        // at random), on a badge whose colour names the band.
        static const Color bands[7] = {Color::rgb(120, 70, 36), Color::rgb(90, 96, 110), Color::rgb(36, 90, 170), Color::rgb(170, 120, 10),
                                       Color::rgb(170, 30, 50), Color::rgb(110, 50, 170), Color::rgb(20, 140, 130)};
        const int within = (level - 1) % 5 + 1;
        const float r = std::max(2.5f, unit * 0.045f);
        const float gap = r * 2.6f;
        const float total = gap * (within - 1);
        const float py = y + h - r - 2;
        cv.roundRect(cx - total / 2 - r * 1.8f, py - r * 1.8f, total + r * 3.6f, r * 3.6f, r * 1.8f, Paint::solid(kOutline));
        cv.roundRect(cx - total / 2 - r * 1.5f, py - r * 1.5f, total + r * 3.0f, r * 3.0f, r * 1.5f,
                     Paint::solid(bands[std::clamp((level - 1) / 5, 0, 6)]));
        for (int i = 0; i < within; ++i) cv.circle(cx - total / 2 + gap * i, py, r * 0.85f, Paint::solid(Color::rgb(255, 250, 235)));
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
    cv.roundRect(x + w * 0.12f - 2, y + h * 0.06f - 2, w * 0.76f + 4, h * 0.3f + 4, 6, Paint::solid(kOutline));
    cv.roundRect(x + w * 0.12f, y + h * 0.06f, w * 0.76f, h * 0.3f, 5,
                 Paint::linear({0, y + h * 0.06f}, head.lighter(0.4f), {0, y + h * 0.36f}, head.darker(0.3f)));
    // Tier marks on the head.
    for (int i = 0; i < tier; ++i) {
        const float mx = cx + (i - (tier - 1) / 2.0f) * w * 0.12f;
        cv.circle(mx, y + h * 0.21f, w * 0.035f, Paint::solid(head.darker(0.45f)));
    }
    if (tier == 5) sparkle(cv, x + w * 0.78f, y + h * 0.1f, w * 0.08f);
}

void drawCoin(Canvas& cv, float cx, float cy, float r) {
    cv.circle(cx, cy, r, Paint::solid(Color::rgb(150, 95, 10)));
    cv.circle(cx, cy, r * 0.88f, Paint::radial({cx - r * 0.3f, cy - r * 0.3f}, r * 1.2f, Color::rgb(255, 238, 120), Color::rgb(222, 160, 20)));
    cv.ring(cx, cy, r * 0.7f, r * 0.58f, Paint::solid(Color::rgb(190, 125, 15)));
    cv.star(cx, cy, r * 0.45f, r * 0.2f, 5, 0, Paint::solid(Color::rgb(200, 135, 15)));
}

}  // namespace art
