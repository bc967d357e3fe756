#include "engine/sdl/DesktopPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace engine {

double DesktopPlatform::nowSeconds() {
    if (startTime_) return static_cast<double>(*startTime_) + static_cast<double>(frames_.load(std::memory_order_relaxed)) / 60.0;
    return Platform::nowSeconds();
}

std::string DesktopPlatform::webAddressOf(const std::string& url) {
    constexpr std::string_view kStore = "market://";
    if (url.rfind(kStore, 0) != 0) return url;
    return "https://play.google.com/store/apps/" + url.substr(kStore.size());
}

void DesktopPlatform::TroubleBox::report(const std::string& address) {
    const std::lock_guard lock(mutex);
    trouble.address = address;
    ++trouble.serial;
}

DesktopPlatform::LinkTrouble DesktopPlatform::linkTrouble() const {
    const std::lock_guard lock(troubles_->mutex);
    return troubles_->trouble;
}

bool DesktopPlatform::openURL(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = webAddressOf(url);
    char* const argv[] = {program.data(), address.data(), nullptr};
    // What xdg-open and the programs it tries say goes nowhere: the game says it once, below.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, "xdg-open", &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) {
        engine::log("ironvale: cannot open %s: xdg-open: %s", address.c_str(), std::strerror(failed));
        troubles_->report(address);
        return false;
    }
    // The browser may take its time; the game goes on, and the child is reaped when it ends. The
    // game may be gone by then, and its platform with it: the thread writes where this platform's
    // log goes, and reports to the trouble box it shares, without reaching for the platform.
    std::thread([troubles = troubles_, child, address] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            writeLogLine("ironvale: xdg-open could not open " + address);
            troubles->report(address);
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
