#include "engine/backends/NullRenderer.h"

#include <array>
#include <fstream>

#include "engine/PictureHeader.h"

namespace engine {

namespace {

// Sized from the header alone, as the real renderers size it; a picture they would refuse to
// decode (too large, not a PNG) has no size here either.
Size readPngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, kPictureHeaderBytes> bytes{};
    if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return {};
    const PictureHeader header = readPictureHeader(bytes);
    if (header.verdict != PictureHeader::Verdict::fits) return {};
    return {static_cast<float>(header.width), static_cast<float>(header.height)};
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

}  // namespace engine
