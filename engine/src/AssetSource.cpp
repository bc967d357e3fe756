#include "engine/AssetSource.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::vector<unsigned char>> FileAssetSource::read(const std::string& name) const {
    // A name climbing out of the assets folder is no asset of ours.
    if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
    std::ifstream file(root_.empty() ? name : root_ + "/" + name, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return bytes;
}

}  // namespace engine
