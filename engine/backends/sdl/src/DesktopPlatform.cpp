#include "engine/sdl/DesktopPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace engine {

double DesktopPlatform::nowSeconds() {
    if (startTime_) return static_cast<double>(*startTime_) + static_cast<double>(frames_.load(std::memory_order_relaxed)) / 60.0;
    return Platform::nowSeconds();
}

bool DesktopPlatform::openURL(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = url;
    char* const argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::log("ironvale: cannot open %s: xdg-open: %s", url.c_str(), std::strerror(failed));
        return false;
    }
    // The browser may take its time; the game goes on, and the child is reaped when it ends. The
    // game may be gone by then, and its platform with it: the thread writes where this platform's
    // log goes, without reaching for the platform.
    std::thread([child, url] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            writeLogLine("ironvale: xdg-open could not open " + url);
        }
    }).detach();
    return true;
}

void DesktopPlatform::writeLogLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void DesktopPlatform::log(const std::string& line) { writeLogLine(line); }

int DesktopPlatform::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        if (std::strncmp(value, "ko", 2) == 0) return kLanguageKorean;
        if (std::strncmp(value, "ja", 2) == 0) return kLanguageJapanese;
        return kLanguageEnglish;
    }
    return kLanguageEnglish;
}

}  // namespace engine
