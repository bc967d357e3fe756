#include "engine/Clock.h"

#include <cmath>
#include <limits>

#include "engine/Platform.h"

namespace engine {

double nowSeconds() { return Platform::getInstance()->nowSeconds(); }

long nowWholeSeconds() {
    const double now = std::floor(nowSeconds());
    // A host's clock is trusted, but never into undefined behaviour: NaN reads 0, the rest saturates.
    if (std::isnan(now)) return 0;
    constexpr auto lowest = static_cast<double>(std::numeric_limits<long>::min());
    constexpr auto highest = static_cast<double>(std::numeric_limits<long>::max());
    if (now <= lowest) return std::numeric_limits<long>::min();
    if (now >= highest) return std::numeric_limits<long>::max();
    return static_cast<long>(now);
}

}  // namespace engine
