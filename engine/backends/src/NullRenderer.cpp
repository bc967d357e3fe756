#include "engine/backends/NullRenderer.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// A PNG starts with its 8-byte signature, then the IHDR chunk: length, "IHDR", width, height
// (big-endian 32-bit each). Anything else is not a picture we can size.
Size readPngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return {};
    constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (header[i] != signature[i]) return {};
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return {};
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    return {static_cast<float>(bigEndian(16)), static_cast<float>(bigEndian(20))};
}

}  // namespace

Size NullRenderer::imageSize(const std::string& image) {
    if (image.empty()) return {};
    if (const auto cached = sizes_.find(image); cached != sizes_.end()) return cached->second;
    const std::string path = root_.empty() ? image : root_ + "/" + image;
    const Size size = readPngSize(path);
    sizes_.emplace(image, size);
    return size;
}

void NullRenderer::beginFrame(Size) { current_ = 0; }

void NullRenderer::pushClip(const Rect&) {}

void NullRenderer::popClip() {}

void NullRenderer::drawSprite(const SpriteDraw&) { ++current_; }

void NullRenderer::endFrame() { lastFrame_ = current_; }

}  // namespace engine
