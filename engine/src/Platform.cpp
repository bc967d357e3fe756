#include "engine/Platform.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace engine {

namespace {

Platform& defaultPlatform() {
    static Platform platform;
    return platform;
}

std::atomic<Platform*> installed{nullptr};

}  // namespace

double Platform::nowSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

bool Platform::openURL(const std::string&) { return false; }

void Platform::log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void setPlatform(Platform* p) { installed.store(p); }

Platform& platform() {
    Platform* p = installed.load();
    return p ? *p : defaultPlatform();
}

}  // namespace engine
