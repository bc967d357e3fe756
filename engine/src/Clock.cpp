#include "engine/Clock.h"

#include <cmath>
#include <limits>

#include "engine/Platform.h"

namespace engine {

double nowSeconds() { return Platform::getInstance()->nowSeconds(); }

std::int64_t nowWholeSeconds() {
    const double now = std::floor(nowSeconds());
    // A host's clock is trusted, but never into undefined behaviour: NaN reads 0, the rest saturates.
    if (std::isnan(now)) return 0;
    constexpr auto lowest = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr auto highest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (now <= lowest) return std::numeric_limits<std::int64_t>::min();
    if (now >= highest) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(now);
}

}  // namespace engine
