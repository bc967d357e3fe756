/*
 * Rasterises shapes into a float buffer that is supersample times as wide and as high as the
 * picture. Each shape call builds one or two contours in picture pixels and hands them to fill,
 * which finds the covered internal pixels and blends the paint over them. clear, erase and
 * blitInternal write to the same buffer directly, so the order of calls decides what lies on top.
 * finish reads the buffer without changing it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

// t is not limited here: values outside 0..1 run past the two colours, so Paint::at clamps before
// it calls.
Color Color::mix(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// The white target takes this colour's own alpha, so the transparency stays as it was.
Color Color::lighter(float t) const { return mix({1, 1, 1, a}, t); }

Color Color::darker(float t) const { return mix({0, 0, 0, a}, t); }

Color Paint::at(float x, float y) const {
    switch (type) {
        case Type::Solid: return from;
        case Type::Linear: {
            const float dx = p1.x - p0.x, dy = p1.y - p0.y;
            const float length2 = dx * dx + dy * dy;
            // Projects the point onto the line from p0 to p1: with p0 (0, 0) and p1 (10, 0), the
            // point (5, 7) gives 50 / 100 = 0.5. Equal end points, which would divide by zero,
            // give the from colour.
            const float t = length2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / length2 : 0;
            return from.mix(to, clamp01(t));
        }
        case Type::Radial: {
            const float d = std::hypot(x - p0.x, y - p0.y);
            // A radius of 0 or less paints the to colour everywhere.
            return from.mix(to, clamp01(p1.x > 0 ? d / p1.x : 1));
        }
    }
    return from;
}

// pixels_ is sized from iw_ and ih_, so it must stay declared after them. All zeros is a fully
// transparent canvas.
Canvas::Canvas(int width, int height, int supersample)
    : width_(width), height_(height), scale_(supersample), iw_(width * supersample), ih_(height * supersample),
      pixels_(static_cast<std::size_t>(iw_) * ih_ * 4, 0.0f) {}

// Paints c over what is there, multiplying it by its alpha first. Red at alpha 0.5 over opaque
// blue gives red 0.5, blue 0.5, alpha 1. The indices are not checked, so the caller must clip
// them.
void Canvas::blend(int ix, int iy, const Color& c) {
    float* const p = &pixels_[(static_cast<std::size_t>(iy) * iw_ + ix) * 4];
    const float a = clamp01(c.a);
    const float keep = 1 - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::fill(const std::vector<Contour>& contours, const Paint& paint) {
    // Scanline fill at the internal resolution, sampling each pixel at its centre, even-odd rule.
    float minY = 1e9f, maxY = -1e9f;
    for (const Contour& c : contours) {
        for (const Point& p : c) {
            minY = std::min(minY, p.y * scale_);
            maxY = std::max(maxY, p.y * scale_);
        }
    }
    // Without any points minY and maxY keep their start values, y0 comes out greater than y1 and
    // nothing is drawn.
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(ih_ - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> crossings;
    for (int iy = y0; iy <= y1; ++iy) {
        const float sy = iy + 0.5f;
        crossings.clear();
        for (const Contour& c : contours) {
            const std::size_t n = c.size();
            for (std::size_t i = 0; i < n; ++i) {
                const Point a{c[i].x * scale_, c[i].y * scale_};
                const Point b{c[(i + 1) % n].x * scale_, c[(i + 1) % n].y * scale_};
                // The lower bound is inclusive and the upper one is not, so a corner exactly on
                // the scanline counts once where the outline passes through it. Horizontal edges
                // never match, which keeps b.y - a.y from being zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
                }
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Keeps the pixels whose centres lie between the two crossings: 2.3 and 5.6 give
            // pixels 2 to 5, centres 2.5 to 5.5. A span without a centre gives x1 < x0 and draws
            // nothing.
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(iw_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int ix = x0; ix <= x1; ++ix) {
                blend(ix, iy, paint.at((ix + 0.5f) / scale_, sy / scale_));
            }
        }
    }
}

Contour Canvas::roundRectContour(float x, float y, float w, float h, float radius) {
    // A radius above half the shorter side would make the arcs overlap: a 40 x 20 box asked for 15
    // gets 10.
    radius = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
    Contour c;
    const int steps = 10;
    const Point centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
                              {x + radius, y + h - radius}, {x + radius, y + radius}};
    // Runs clockwise on screen from the top right corner, 11 points to each quarter turn; joining
    // one arc's end to the next arc's start makes the straight sides.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + corner * kPi / 2;
        for (int s = 0; s <= steps; ++s) {
            const float t = start + (kPi / 2) * s / steps;
            c.push_back({centres[corner].x + radius * std::cos(t), centres[corner].y + radius * std::sin(t)});
        }
    }
    return c;
}

Contour Canvas::ellipseContour(float cx, float cy, float rx, float ry, int segments) {
    // Larger ellipses get more segments: a radius of 10 gives 24, 100 gives 100 and 500 gives 180.
    if (segments <= 0) segments = std::clamp(static_cast<int>(std::max(rx, ry)), 24, 180);
    Contour c;
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * i / segments;
        c.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return c;
}

void Canvas::rect(float x, float y, float w, float h, const Paint& paint) {
    fill(Contour{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, paint);
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    fill(roundRectContour(x, y, w, h, radius), paint);
}

void Canvas::roundRectOutline(float x, float y, float w, float h, float radius, float t, const Paint& paint) {
    // The inner radius shrinks with the inset to keep the band even round the corners: radius 12
    // and t 4 give 8.
    fill({roundRectContour(x, y, w, h, radius),
          roundRectContour(x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.0f, radius - t))},
         paint);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    fill(ellipseContour(cx, cy, rx, ry), paint);
}

void Canvas::ring(float cx, float cy, float outer, float inner, const Paint& paint) {
    fill({ellipseContour(cx, cy, outer, outer), ellipseContour(cx, cy, inner, inner)}, paint);
}

void Canvas::line(Point a, Point b, float thickness, const Paint& paint) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0) return;
    // Half the thickness at right angles to the line: from (0, 0) to (10, 0) with thickness 4 this
    // is (0, 2).
    const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    fill(Contour{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, paint);
}

void Canvas::star(float cx, float cy, float outer, float inner, int points, float turn, const Paint& paint) {
    Contour c;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // With turn 0, in radians, the first outer tip points straight up. Five points make 10
        // corners, 36 degrees apart.
        const float t = turn - kPi / 2 + kPi * i / points;
        c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    fill(c, paint);
}

void Canvas::clear(Color color) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = color.r * color.a;
        pixels_[i + 1] = color.g * color.a;
        pixels_[i + 2] = color.b * color.a;
        pixels_[i + 3] = color.a;
    }
}

void Canvas::erase(float x, float y, float w, float h) {
    const int x0 = std::max(0, static_cast<int>(std::lround(x * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::lround(y * scale_)));
    const int x1 = std::min(iw_, static_cast<int>(std::lround((x + w) * scale_)));
    const int y1 = std::min(ih_, static_cast<int>(std::lround((y + h) * scale_)));
    for (int iy = y0; iy < y1; ++iy) {
        // max(x0, x1) makes the range empty, not reversed, when the rectangle ends left of x0.
        std::fill(&pixels_[(static_cast<std::size_t>(iy) * iw_ + x0) * 4],
                  &pixels_[(static_cast<std::size_t>(iy) * iw_ + std::max(x0, x1)) * 4], 0.0f);
    }
}

void Canvas::blitInternal(const std::vector<float>& src, int w, int h, int ix, int iy, float opacity) {
    for (int y = 0; y < h; ++y) {
        const int ty = iy + y;
        if (ty < 0 || ty >= ih_) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = ix + x;
            if (tx < 0 || tx >= iw_) continue;
            const float* s = &src[(static_cast<std::size_t>(y) * w + x) * 4];
            // The source is already premultiplied, so opacity scales colour and alpha alike.
            // Nothing is clamped here, so opacity has to be within 0..1.
            const float a = s[3] * opacity;
            if (a <= 0) continue;
            float* const p = &pixels_[(static_cast<std::size_t>(ty) * iw_ + tx) * 4];
            const float keep = 1 - a;
            p[0] = s[0] * opacity + p[0] * keep;
            p[1] = s[1] * opacity + p[1] * keep;
            p[2] = s[2] * opacity + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

std::vector<std::uint8_t> Canvas::finish() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    const float samples = static_cast<float>(scale_ * scale_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < scale_; ++sy) {
                for (int sx = 0; sx < scale_; ++sx) {
                    const float* p = &pixels_[(static_cast<std::size_t>(y * scale_ + sy) * iw_ + x * scale_ + sx) * 4];
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            }
            // Averaging premultiplied values keeps empty samples from darkening an edge. At scale
            // 2, one opaque red sample among three empty ones gives alpha 0.25 and red 0.25;
            // dividing by alpha restores red to 1, stored as 255 with alpha 64.
            const float a = sum[3] / samples;
            std::uint8_t* const o = &out[(static_cast<std::size_t>(y) * width_ + x) * 4];
            for (int k = 0; k < 3; ++k) {
                const float straight = a > 0 ? sum[k] / samples / a : 0;
                o[k] = static_cast<std::uint8_t>(std::lround(clamp01(straight) * 255));
            }
            o[3] = static_cast<std::uint8_t>(std::lround(clamp01(a) * 255));
        }
    }
    return out;
}

}  // namespace art
