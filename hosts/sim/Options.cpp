/*
 * Walks the arguments from left to right, filling one Options and throwing UsageError at the first
 * that does not fit. parseOptions() tells the script path from the options and finds each option's
 * value, in the same argument or the next; applyOption() then checks that value by the option's
 * name and stores it. An option given twice keeps its last value, while a second script path is an
 * error.
 */
#include "sim/Options.h"

#include <limits>
#include <string_view>

#include "sim/Numbers.h"

namespace sim {

namespace {

// For "720x1280" the 'x' is at index 3, so the width is read from "720" and the height from
// "1280". A second 'x' would stay in the height's text.
void parseWindow(std::string_view text, Options& options) {
    const std::size_t x = text.find('x');
    const auto bad = [&] {
        return UsageError("bad --window '" + std::string(text) + "': want WxH, each 1 to " +
                          std::to_string(kMaxWindowSide) + " pixels, e.g. 720x1280");
    };
    if (x == std::string_view::npos) throw bad();
    const auto width = parseInteger(text.substr(0, x), 1, kMaxWindowSide);
    const auto height = parseInteger(text.substr(x + 1), 1, kMaxWindowSide);
    if (!width || !height) throw bad();
    options.windowWidth = static_cast<int>(*width);
    options.windowHeight = static_cast<int>(*height);
}

void applyOption(std::string_view name, std::string_view value, Options& options) {
    if (name == "--store") {
        // An empty path means a store in memory, so "--store=" is refused instead of quietly
        // choosing that.
        if (value.empty()) throw UsageError("--store needs a file path");
        options.storePath = std::string(value);
    } else if (name == "--lang") {
        const auto code = parseInteger(value, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
        if (!code) throw UsageError("bad --lang '" + std::string(value) + "': want an integer");
        options.language = static_cast<int>(*code);
    } else if (name == "--window") {
        parseWindow(value, options);
    } else if (name == "--time") {
        const auto seconds = parseInteger(value, 0, kMaxStartTime);
        if (!seconds) {
            throw UsageError("bad --time '" + std::string(value) +
                             "': want whole seconds since the epoch, 0 to " +
                             std::to_string(kMaxStartTime));
        }
        options.startTime = *seconds;
    } else if (name == "--start") {
        if (value == "app") {
            options.start = Options::StartScene::App;
        } else if (value == "forge") {
            options.start = Options::StartScene::Forge;
        } else {
            throw UsageError("bad --start '" + std::string(value) + "': want forge or app");
        }
    } else if (name == "--ads") {
        if (value == "ready") {
            options.ads = Options::AdsMode::Ready;
        } else if (value == "none") {
            options.ads = Options::AdsMode::None;
        } else {
            throw UsageError("bad --ads '" + std::string(value) + "': want none or ready");
        }
    } else {
        // Reached by the '=' form, such as "--foo=1"; for a value in the next argument
        // parseOptions() checks the name first.
        throw UsageError("unknown option " + std::string(name));
    }
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    bool haveScript = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is too short to be an option and so becomes the script path, meaning standard
        // input.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (!isOption) {
            if (haveScript) throw UsageError("more than one SCRIPT given: '" + std::string(arg) + "'");
            options.scriptPath = std::string(arg);
            haveScript = true;
            continue;
        }
        if (arg == "--") {
            // From here on an argument with a leading '-' is taken as the script path.
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            // Returns at once: no script is required and later arguments go unchecked, though a
            // bad one before this has already thrown.
            return options;
        }
        // Splits at the first '=', so a value may hold more of them: "--store=a=b" gives the path
        // "a=b".
        const std::size_t equals = arg.find('=');
        if (equals != std::string_view::npos) {
            applyOption(arg.substr(0, equals), arg.substr(equals + 1), options);
            continue;
        }
        // Checked before the value is fetched, so an unknown option at the end is reported as
        // unknown, not as lacking a value. A new option must be added both here and in
        // applyOption().
        if (arg != "--store" && arg != "--lang" && arg != "--window" && arg != "--time" &&
            arg != "--start" && arg != "--ads") {
            throw UsageError("unknown option " + std::string(arg));
        }
        if (i + 1 >= args.size()) throw UsageError(std::string(arg) + " needs a value");
        // Stepping i consumes the value whatever it looks like, so "--lang -1" passes "-1" on as
        // the value.
        applyOption(arg, args[++i], options);
    }
    if (!haveScript) throw UsageError("no SCRIPT given (a file, or - for standard input)");
    return options;
}

// The defaults in brackets are plain text and must be kept in step with the initial values in
// Options.
const char* usageText() {
    return "usage: ironvale-sim [OPTIONS] SCRIPT      (SCRIPT is a file, or - for standard input)\n"
           "  --store PATH     the save store file (created when absent); default: in memory\n"
           "  --lang N         device language code: 8 Korean, 9 Japanese, else English (1)\n"
           "  --window WxH     window size in pixels (720x1280)\n"
           "  --time SECONDS   fixed clock start, seconds since the epoch (the real time)\n"
           "  --start SCENE    forge, or app for the normal start-up (app)\n"
           "  --ads MODE       none: no advertisement available; ready: events come from the\n"
           "                   script's host commands (ready)\n";
}

}  // namespace sim
