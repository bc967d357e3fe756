#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the engine reads the bytes of a named asset (a path relative to the assets folder, as the
// game names it: "weapon/sword_3.png"). The desktop reads files under the build's assets folder;
// Android reads the APK's assets through the Java host.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The whole asset, or nothing when it is missing or cannot be read.
    virtual std::optional<std::vector<unsigned char>> read(const std::string& name) const = 0;
};

// Files under a folder; an empty root reads names as paths of their own.
class FileAssetSource : public AssetSource {
public:
    explicit FileAssetSource(std::string root) : root_(std::move(root)) {}
    std::optional<std::vector<unsigned char>> read(const std::string& name) const override;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace engine
