#pragma once

#include <string>

#include "engine/AssetSource.h"
#include "engine/backends/JniStaticCalls.h"

namespace engine {

// The app's assets as the Java host reads them: the static method `byte[] read(String)` of the
// host's assets class (on a phone over the APK's AssetManager, in the JVM tests over a folder).
// Null, an exception or a failed lookup is a missing asset.
class JniAssetSource final : public AssetSource {
public:
    JniAssetSource(const JniClassLoader* classes, std::string assetsClass) : calls_(classes, std::move(assetsClass), "assets method") {}
    std::optional<std::vector<unsigned char>> read(const std::string& name) const override;

private:
    const JniStaticCalls calls_;
};

}  // namespace engine
