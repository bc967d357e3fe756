#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/Options.h"

namespace desktop {

using runner::UsageError;

// How the desktop program was asked to run: the options every host shares (--store, --lang,
// --window, --time, --start, --ads) and the desktop's own modes.
struct DesktopOptions : runner::GameOptions {
    // The shared options' defaults here: the store in $XDG_DATA_HOME/ironvale/save.db, the
    // system's locale, and a window of 450x800.
    static constexpr int kWindowWidth = 450;
    static constexpr int kWindowHeight = 800;

    DesktopOptions() {
        windowWidth = kWindowWidth;
        windowHeight = kWindowHeight;
    }

    std::string screenshotPath;  // with scriptPath: run the script off-screen
    std::string scriptPath;
    std::int64_t benchFrames = 0;  // > 0: the frame benchmark instead of the game
    std::string recordPath;        // write the game as played as a runner script
    std::string replayPath;        // play a runner script in the window instead of the mouse
    bool help = false;

    bool adsAvailable() const { return ads == AdsMode::Ready; }
};

// Throws UsageError.
DesktopOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

// Where the store lives by default: $XDG_DATA_HOME/ironvale/save.db, else
// ~/.local/share/ironvale/save.db; empty when neither variable is set.
std::string defaultStorePath();

}  // namespace desktop
