#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder of its own under the system's temporary directory, removed with the object
// (with whatever a test made read-only in it). Unique even when CTest runs many test processes
// at once.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& name) const { return root_ / name; }
    std::string file(const std::string& name) const { return path(name).string(); }
    // Writes text (as bytes) to the named file and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path root_;
};

}  // namespace testsupport
