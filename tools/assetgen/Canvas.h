#pragma once

#include <cstdint>
#include <vector>

// A picture being drawn: premultiplied floating-point RGBA, drawn at a multiple of its size and
// averaged down at the end, so every edge comes out smooth. All coordinates are picture pixels
// of the final size, origin top left, y down (as in the PNG).
namespace art {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, not premultiplied

    static Color rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color mix(const Color& other, float t) const;  // t = 0: this, 1: other
    Color lighter(float t) const;                  // towards white
    Color darker(float t) const;                   // towards black
};

struct Point {
    float x = 0, y = 0;
};

// How a shape is filled: one colour, or a linear or radial gradient between two.
struct Paint {
    enum class Type { Solid, Linear, Radial } type = Type::Solid;
    Color from{}, to{};
    Point p0{}, p1{};  // linear: from p0 to p1; radial: centre p0, radius p1.x
    static Paint solid(Color c) { return {Type::Solid, c, c, {}, {}}; }
    static Paint linear(Point a, Color ca, Point b, Color cb) { return {Type::Linear, ca, cb, a, b}; }
    static Paint radial(Point centre, float radius, Color inner, Color outer) {
        return {Type::Radial, inner, outer, centre, {radius, 0}};
    }
    Color at(float x, float y) const;
};

using Contour = std::vector<Point>;

class Canvas {
public:
    Canvas(int width, int height, int supersample = 2);

    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }

    // Shapes; several contours fill by the even-odd rule, so an inner contour makes a hole.
    void fill(const std::vector<Contour>& contours, const Paint& paint);
    void fill(const Contour& contour, const Paint& paint) { fill(std::vector<Contour>{contour}, paint); }
    void rect(float x, float y, float w, float h, const Paint& paint);
    void roundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    // A frame of the given thickness inside the rounded rectangle's edge.
    void roundRectOutline(float x, float y, float w, float h, float radius, float thickness, const Paint& paint);
    void ellipse(float cx, float cy, float rx, float ry, const Paint& paint);
    void circle(float cx, float cy, float r, const Paint& paint) { ellipse(cx, cy, r, r, paint); }
    void ring(float cx, float cy, float outer, float inner, const Paint& paint);
    void line(Point a, Point b, float thickness, const Paint& paint);
    void star(float cx, float cy, float outer, float inner, int points, float turn, const Paint& paint);
    void clear(Color color);
    // Clears to transparent inside the rectangle (holes in a cover).
    void erase(float x, float y, float w, float h);

    // Draws premultiplied pixels given at the canvas's own resolution (text from the font
    // renderer) with their top-left corner at internal pixel (ix, iy).
    void blitInternal(const std::vector<float>& premultiplied, int w, int h, int ix, int iy, float opacity);

    // The finished picture, averaged down: straight (not premultiplied) RGBA, 8 bits a channel.
    std::vector<std::uint8_t> finish() const;

    static Contour roundRectContour(float x, float y, float w, float h, float radius);
    static Contour ellipseContour(float cx, float cy, float rx, float ry, int segments = 0);

private:
    void blend(int ix, int iy, const Color& c);

    int width_, height_, scale_;
    int iw_, ih_;
    std::vector<float> pixels_;  // premultiplied RGBA at the internal resolution
};

}  // namespace art
