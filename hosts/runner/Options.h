#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// The options every host of the game shares: the store, the device the engine reports, the clock,
// the first scene and the stand-in host's advertisements.
struct GameOptions {
    enum class StartScene { App, Forge };
    enum class AdsMode { Ready, None };

    std::string storePath;                  // empty: the host's default (the runner: in memory)
    std::optional<int> language;            // none: the host's default (the runner: 1)
    int windowWidth = 720;                  // window pixels
    int windowHeight = 1280;
    std::optional<std::int64_t> startTime;  // seconds since the epoch; none: the real clock
    StartScene start = StartScene::App;
    AdsMode ads = AdsMode::Ready;
};

// How the runner was asked to run: the command line, checked.
struct Options : GameOptions {
    std::string scriptPath;  // a file, or "-" for standard input
    bool help = false;       // --help: print the usage and run nothing
};

// A bad command line: the host prints the message and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kRunnerLanguage = 1;  // the runner's device language when --lang is not given
inline constexpr int kMaxWindowSide = 16384;
inline constexpr std::int64_t kMaxStartTime = 1'000'000'000'000;  // far beyond any real date

// One option of a command line: it always takes a value.
struct HostOption {
    std::string_view name;                             // "--screenshot"
    std::function<void(std::string_view value)> read;  // throws UsageError for a bad value
};

// The arguments that are not options, in order, and whether help was asked for.
struct Arguments {
    std::vector<std::string> operands;
    bool help = false;  // --help or -h: nothing after it was read
};

// The one option parser of the runner, the bot and the desktop program. Each option's `read` is
// called in the order the options are given (a later one wins); an option takes its value as the
// next argument or after '=' (--lang 9, --lang=9); "--" ends the options; "-" alone is an operand.
// Throws UsageError naming the option: "unknown option --x", "--lang needs a value".
Arguments readArguments(const std::vector<std::string>& args, std::span<const HostOption> options);

// A command line once its options are read.
struct CommandLine {
    GameOptions game;
    std::vector<std::string> operands;  // the arguments that are not options, in order
    bool help = false;                  // --help or -h: nothing after it was read
};

// Reads the shared options over `defaults` and the host's own through `hostOptions`. Throws
// UsageError.
CommandLine readCommandLine(const std::vector<std::string>& args, const GameOptions& defaults,
                            std::span<const HostOption> hostOptions = {});

// The runner's command line: the shared options and exactly one SCRIPT. Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

// The usage text printed with a bad command line and with --help.
const char* usageText();

}  // namespace runner
