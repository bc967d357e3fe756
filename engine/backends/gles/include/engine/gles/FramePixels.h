#pragma once

#include <string>
#include <vector>

namespace engine {

// The pixels of a frame read back from the GPU: rows top to bottom, R, G, B, A.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    struct Rgba {
        unsigned char r, g, b, a;
    };
    Rgba at(int x, int y) const;  // origin top left; black outside
    bool savePng(const std::string& path) const;  // false, with a message, when it cannot
};

// The frame in the framebuffer bound now, read back after everything drawn has finished.
FramePixels readFramePixels(int width, int height);

}  // namespace engine
