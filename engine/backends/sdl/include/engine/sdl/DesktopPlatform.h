#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Platform.h"

namespace engine {

// The device as the desktop shows it to the engine: the language of --lang or of the system's
// locale, the window's size, the real clock (or a fixed start that advances with the frames, for
// repeatable runs), web addresses opened with xdg-open, and the engine's log on standard error.
class DesktopPlatform : public Platform {
public:
    DesktopPlatform(int language, Size window, std::optional<std::int64_t> startTime)
        : language_(language), window_(window), startTime_(startTime) {}

    int currentLanguage() override { return language_; }
    Size frameSize() override { return window_; }
    double nowSeconds() override;
    // Runs `xdg-open ADDRESS` with the address as its one argument, never through a shell, and
    // with its own output kept off the game's. An address of the phone's store (market://) opens
    // its page on the web instead. When it cannot be started or reports a failure: one line in the
    // log, and a trouble for the window to show.
    bool openURL(const std::string& url) override;
    void log(const std::string& line) override;  // one line on standard error

    // The last address that could not be opened, numbered so that a new one can be told apart.
    struct LinkTrouble {
        std::uint64_t serial = 0;  // 0: none yet
        std::string address;
    };
    LinkTrouble linkTrouble() const;

    // The web page of a phone store address ("market://details?id=X"); any other address as it is.
    static std::string webAddressOf(const std::string& url);

    void setFrameSize(Size window) { window_ = window; }
    void setFramesRun(std::uint64_t frames) { frames_.store(frames, std::memory_order_relaxed); }

    // 8 for a Korean locale, 9 for a Japanese one, else English (0): LC_ALL, LC_MESSAGES, LANG.
    static int languageFromEnvironment();

private:
    static void writeLogLine(const std::string& line);

    const int language_;
    Size window_;
    const std::optional<std::int64_t> startTime_;
    std::atomic<std::uint64_t> frames_{0};
    // Shared with the threads that wait for xdg-open, which may outlive the platform.
    struct TroubleBox {
        std::mutex mutex;
        LinkTrouble trouble;
        void report(const std::string& address);
    };
    const std::shared_ptr<TroubleBox> troubles_ = std::make_shared<TroubleBox>();
};

}  // namespace engine
