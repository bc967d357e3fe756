#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// How the runner was asked to run: the command line, checked.
struct Options {
    enum class StartScene { App, Forge };
    enum class AdsMode { Ready, None };

    std::string storePath;                 // empty: a fresh store in memory
    int language = 1;                      // what the engine reports as the device language
    int windowWidth = 720;                 // window pixels
    int windowHeight = 1280;
    std::optional<std::int64_t> startTime;  // seconds since the epoch; none: the real clock
    StartScene start = StartScene::App;
    AdsMode ads = AdsMode::Ready;
    std::string scriptPath;                // a file, or "-" for standard input
    bool help = false;                     // --help: print the usage and run nothing
};

// A bad command line: the runner prints the message and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxWindowSide = 16384;
inline constexpr std::int64_t kMaxStartTime = 1'000'000'000'000;  // far beyond any real date

// Parses the arguments after the program name. Options take their value as the next argument or
// after '=' (--lang 9, --lang=9); exactly one SCRIPT must be given. Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

// The usage text printed with a bad command line and with --help.
const char* usageText();

}  // namespace sim
