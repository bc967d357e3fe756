#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace enginetest {

// Writes the start of a PNG (signature and IHDR chunk) of the given size: all a renderer reads
// to size a picture.
inline void writePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(start), sizeof start);
    for (const std::uint32_t v : {width, height}) {
        const unsigned char be[] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(be), sizeof be);
    }
    const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};  // depth, colour type, ..., CRC
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

// A folder of its own under the test's temporary directory. CTest runs each test case as a
// process of its own, in parallel: the process id keeps their folders apart.
inline std::filesystem::path freshAssetRoot(const std::string& name) {
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("ironvale-engine-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
}

}  // namespace enginetest
