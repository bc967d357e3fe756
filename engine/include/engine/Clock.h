#pragma once

#include <cstdint>

namespace engine {

// The engine's clock, seconds since the epoch, from the platform (a host may fix it). The whole
// seconds are 64 bits everywhere: a 32-bit phone's long would stop in January 2038.
double nowSeconds();
std::int64_t nowWholeSeconds();

}  // namespace engine
