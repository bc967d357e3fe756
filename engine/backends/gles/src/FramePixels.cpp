/*
 * Reads the bound framebuffer into memory, turns its rows top down, and gives single pixels or a
 * PNG file from the result.
 */
#include "engine/gles/FramePixels.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <iostream>

// The one translation unit that holds the PNG writer's code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

FramePixels::Rgba FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 255};
    // In a frame 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool FramePixels::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        std::cerr << "ironvale: cannot write " << path << '\n';
        return false;
    }
    return true;
}

FramePixels readFramePixels(int width, int height) {
    FramePixels frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glFinish();
    // With an alignment of 8, a row of 3 pixels would take 16 bytes instead of 12 and overrun the
    // tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // GL's rows run bottom up.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> swap(row);
    // Swaps rows in pairs from the outside in; with 5 rows, 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* const top = &frame.rgba[y * row];
        unsigned char* const bottom = &frame.rgba[(height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return frame;
}

}  // namespace engine
