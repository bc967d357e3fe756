#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Letterbox letterbox(int windowWidth, int windowHeight, double aspect) {
    Letterbox area;
    const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    if (!(aspect > 0.0)) aspect = static_cast<double>(w) / h;
    // Rounded to the nearest pixel, so that a window of the picture's own shape is used whole.
    const int widthAtFullHeight = static_cast<int>(std::lround(h * aspect));
    if (widthAtFullHeight <= w) {
        area.width = std::max(1, widthAtFullHeight);
        area.height = h;
    } else {
        area.width = w;
        area.height = std::clamp(static_cast<int>(std::lround(w / aspect)), 1, h);
    }
    area.x = (w - area.width) / 2;
    area.top = (h - area.height) / 2;
    area.bottom = h - area.height - area.top;
    return area;
}

}  // namespace desktop
