#pragma once

namespace engine {

// A new texture of width x height RGBA pixels (rows top down; nullptr: uninitialised), bound to
// unit 0's 2D target. Clamped at its edges and without mipmaps, as ES 2 allows for any size;
// smooth (linear) or nearest sampling.
unsigned createTexture(int width, int height, const unsigned char* rgba, bool smooth);

}  // namespace engine
