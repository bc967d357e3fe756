#pragma once

#include <cstdio>
#include <string>

namespace engine::store {

// The store's troubles go to standard error as one whole line each, written in one call so that
// lines from two threads never interleave.
inline void reportLine(const std::string& message) {
    const std::string line = "ironvale store: " + message + "\n";
    std::fputs(line.c_str(), stderr);
}

inline std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace engine::store
