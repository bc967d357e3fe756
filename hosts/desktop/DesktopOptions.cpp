/*
 * Turns the command line into the desktop program's options and supplies the usage text and the
 * default place for the save store. The runner's shared reader handles the common options and
 * calls the handlers given here for the desktop's own. Rules about combinations are checked only
 * after the whole line is read, so the order of the arguments does not matter to them.
 */
#include "DesktopOptions.h"

#include <cstdlib>

#include "runner/Numbers.h"

namespace desktop {

const char* usageText() {
    return "usage: ironvale [OPTIONS]\n"
           "  --store PATH          the save store (default $XDG_DATA_HOME/ironvale/save.db)\n"
           "  --lang ko|ja|en|N     the language (default: the system's locale)\n"
           "  --ads none|ready      none: no advertisement is ever available\n"
           "  --window WxH          the window's size in pixels (default 450x800)\n"
           "  --time SECONDS        a fixed clock start, advancing with the frames (repeatable runs)\n"
           "  --start app|forge     start normally or straight at the forge\n"
           "  --screenshot FILE --script SCRIPT\n"
           "                        run a runner script off-screen and write the last frame as PNG\n"
           "  --bench-frames N      run N frames of a busy forge and print the CPU time per frame\n"
           "  --record FILE         write the game as played as a runner script (a fixed clock from now,\n"
           "                        or from --time), for build/ironvale-sim to replay\n"
           "  --replay FILE         play a runner script in the window, with the options on its first\n"
           "                        line; the store is a fresh one in memory unless --store is given\n";
}

DesktopOptions parseOptions(const std::vector<std::string>& args) {
    DesktopOptions options;
    // The handlers write straight into the local options through the reference they capture; a bad
    // value leaves by UsageError.
    const runner::HostOption own[] = {
        {"--screenshot", [&](std::string_view value) { options.screenshotPath = std::string(value); }},
        {"--script", [&](std::string_view value) { options.scriptPath = std::string(value); }},
        {"--bench-frames",
         [&](std::string_view value) {
             // Zero is refused, so the checks below can take a positive benchFrames to mean that
             // the option was given.
             const auto frames = runner::parseInteger(value, 1, 10'000'000);
             if (!frames) throw UsageError("bad --bench-frames '" + std::string(value) + "': want 1 to 10000000");
             options.benchFrames = *frames;
         }},
        {"--record",
         [&](std::string_view value) {
             // An empty path means "not given" in the checks below, so an explicitly empty one is
             // refused here.
             if (value.empty()) throw UsageError("--record needs a file");
             options.recordPath = std::string(value);
         }},
        {"--replay",
         [&](std::string_view value) {
             if (value.empty()) throw UsageError("--replay needs a file");
             options.replayPath = std::string(value);
         }},
    };
    const runner::CommandLine line = runner::readCommandLine(args, options, own);
    // Assigns only the GameOptions part, which keeps the paths and the frame count that the
    // handlers stored in the derived part.
    static_cast<runner::GameOptions&>(options) = line.game;
    options.help = line.help;
    // Help returns ahead of the operand and combination checks, so it is still shown beside, say,
    // a lone --screenshot.
    if (options.help) return options;
    if (!line.operands.empty()) throw UsageError("unexpected argument '" + line.operands.front() + "'");
    // Comparing the two empty() results is an exclusive or: it throws when exactly one of the pair
    // is present.
    if (options.screenshotPath.empty() != options.scriptPath.empty()) {
        throw UsageError("--screenshot and --script go together");
    }
    if (!options.screenshotPath.empty() && options.benchFrames > 0) {
        throw UsageError("--bench-frames and --screenshot cannot be combined");
    }
    // Each condition adds 0 or 1, so --screenshot with --replay gives 2 and is refused. Past the
    // next line modes is 0 or 1, and recording needs 0.
    const int modes = !options.screenshotPath.empty() + (options.benchFrames > 0) + !options.replayPath.empty();
    if (modes > 1) throw UsageError("--screenshot, --bench-frames and --replay cannot be combined");
    if (!options.recordPath.empty() && modes > 0) throw UsageError("--record goes only with a game played in the window");
    return options;
}

std::string defaultStorePath() {
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative one such as "data" falls through to HOME.
    // With neither usable the result is empty, which the caller has to handle.
    if (dataHome != nullptr && *dataHome == '/') return std::string(dataHome) + "/ironvale/save.db";
    const char* const home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share/ironvale/save.db";
    return {};
}

}  // namespace desktop
