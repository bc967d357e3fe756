#pragma once

namespace engine {

// The engine's clock, seconds since the epoch, from the platform (a host may fix it).
double nowSeconds();
long nowWholeSeconds();

}  // namespace engine
