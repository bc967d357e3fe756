/*
 * Fallback host services: wall-clock seconds, log lines to standard error and a refusal to open
 * URLs, reached through a slot that setInstance can point at another Platform.
 */
#include "engine/Platform.h"

#include <chrono>
#include <cstdio>

#include "engine/ServiceSlot.h"

namespace engine {

namespace {

Platform defaultPlatform;
ServiceSlot<Platform> slot(&defaultPlatform);

}  // namespace

double Platform::nowSeconds() {
    // System time, so it can jump when the clock is set.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

bool Platform::openURL(const std::string&) { return false; }

void Platform::log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

Platform* Platform::getInstance() { return slot.get(); }

void Platform::setInstance(Platform* platform) { slot.set(platform); }

}  // namespace engine
