#include "AppIcon.h"

#include <filesystem>

#include "Canvas.h"
#include "PngEncoder.h"
#include "SmallestForm.h"

namespace art {

namespace {

// Drawn on a 100 x 100 square scaled to the icon; `inset` shrinks the anvil and hammer towards
// the middle (the maskable icon's safe circle is 80% of its side).
void paintIcon(Canvas& cv, float inset) {
    const float s = static_cast<float>(cv.width()) / 100.0f;
    cv.rect(0, 0, cv.width(), cv.height(),
            Paint::linear({0, 0}, Color::rgb(40, 30, 90), {0, cv.height() * 1.0f}, Color::rgb(40, 24, 34)));
    const float k = s * inset, o = 50 * s * (1 - inset);  // the drawing's scale and offset
    const auto at = [&](float x, float y) { return Point{o + x * k, o + y * k}; };
    cv.circle(o + 50 * k, o + 62 * k, 40 * k,
              Paint::radial(at(50, 62), 40 * k, Color::rgb(255, 170, 60, 230), Color::rgb(255, 120, 40, 0)));
    // The anvil: its face, waist and foot.
    cv.fill(Contour{at(18, 50), at(82, 50), at(74, 60), at(60, 62), at(60, 72), at(70, 80), at(30, 80), at(40, 72),
                    at(40, 62), at(26, 60)},
            Paint::linear(at(0, 50), Color::rgb(96, 96, 110), at(0, 80), Color::rgb(36, 34, 44)));
    cv.rect(o + 18 * k, o + 48 * k, 64 * k, 4 * k, Paint::solid(Color::rgb(150, 150, 165)));
    // The hammer, raised over it.
    cv.line(at(34, 20), at(60, 44), 5 * k, Paint::solid(Color::rgb(120, 80, 50)));
    cv.roundRect(o + 22 * k, o + 12 * k, 22 * k, 14 * k, 2 * k,
                 Paint::linear(at(0, 12), Color::rgb(210, 210, 220), at(0, 26), Color::rgb(110, 110, 125)));
    cv.circle(o + 64 * k, o + 40 * k, 4 * k, Paint::solid(Color::rgb(255, 220, 120)));
}

bool writeIcon(const std::filesystem::path& path, int side, float inset) {
    Canvas canvas(side, side);
    paintIcon(canvas, inset);
    return writeFile(path.string(), smallestForm(canvas.finish(), side, side, kLargestInvisibleDifference).png);
}

}  // namespace

bool writeAppIcons(const std::string& folder) {
    const std::filesystem::path dir(folder);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return !error && writeIcon(dir / "icon-192.png", 192, 1.0f) && writeIcon(dir / "icon-512.png", 512, 1.0f) &&
           writeIcon(dir / "icon-maskable-512.png", 512, 0.72f);
}

}  // namespace art
