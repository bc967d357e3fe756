#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

// How the desktop program was asked to run: the command line, checked.
struct DesktopOptions {
    enum class StartScene { App, Forge };

    std::string storePath;                  // empty: $XDG_DATA_HOME/ironvale/save.db
    std::optional<int> language;            // none: the system's locale
    bool adsAvailable = true;               // --ads none: every rewarded request reports event 3
    int windowWidth = 450;
    int windowHeight = 800;
    std::optional<std::int64_t> startTime;  // a fixed clock start, as the runner's --time
    StartScene start = StartScene::App;
    std::string screenshotPath;             // with scriptPath: run the script off-screen
    std::string scriptPath;
    std::int64_t benchFrames = 0;           // > 0: the frame benchmark instead of the game
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options take their value as the next argument or after '=' (--lang ko, --lang=ko).
DesktopOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

// Where the store lives by default: $XDG_DATA_HOME/ironvale/save.db, else
// ~/.local/share/ironvale/save.db; empty when neither variable is set.
std::string defaultStorePath();

}  // namespace desktop
