#include "DesktopOptions.h"

#include <cstdlib>

#include "engine/sdl/DesktopPlatform.h"

namespace desktop {

namespace {

std::int64_t parseNumber(const std::string& name, const std::string& text, std::int64_t low, std::int64_t high) {
    std::size_t used = 0;
    std::int64_t value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        throw UsageError(name + " needs a number, not '" + text + "'");
    }
    if (used != text.size() || value < low || value > high) {
        throw UsageError(name + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

}  // namespace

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
           "  --bench-frames N      run N frames of a busy forge and print the CPU time per frame\n";
}

DesktopOptions parseOptions(const std::vector<std::string>& args) {
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        const auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            return args[++i];
        };
        if (name == "--store") {
            options.storePath = value();
            if (options.storePath.empty()) throw UsageError("--store needs a path");
        } else if (name == "--lang") {
            const std::string text = value();
            options.language = engine::DesktopPlatform::parseLanguage(text);
            if (!options.language) throw UsageError("--lang must be ko, ja, en or a language code, not '" + text + "'");
        } else if (name == "--ads") {
            const std::string text = value();
            if (text != "none" && text != "ready") throw UsageError("--ads must be none or ready");
            options.adsAvailable = text == "ready";
        } else if (name == "--window") {
            const std::string text = value();
            const auto x = text.find('x');
            if (x == std::string::npos) throw UsageError("--window must read WIDTHxHEIGHT");
            options.windowWidth = static_cast<int>(parseNumber("--window", text.substr(0, x), 64, 8192));
            options.windowHeight = static_cast<int>(parseNumber("--window", text.substr(x + 1), 64, 8192));
        } else if (name == "--time") {
            options.startTime = parseNumber("--time", value(), 0, 1'000'000'000'000);
        } else if (name == "--start") {
            const std::string text = value();
            if (text != "app" && text != "forge") throw UsageError("--start must be app or forge");
            options.start = text == "forge" ? DesktopOptions::StartScene::Forge : DesktopOptions::StartScene::App;
        } else if (name == "--screenshot") {
            options.screenshotPath = value();
        } else if (name == "--script") {
            options.scriptPath = value();
        } else if (name == "--bench-frames") {
            options.benchFrames = parseNumber("--bench-frames", value(), 1, 10'000'000);
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    if (options.screenshotPath.empty() != options.scriptPath.empty()) {
        throw UsageError("--screenshot and --script go together");
    }
    if (!options.screenshotPath.empty() && options.benchFrames > 0) {
        throw UsageError("--bench-frames and --screenshot cannot be combined");
    }
    return options;
}

std::string defaultStorePath() {
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome == '/') return std::string(dataHome) + "/ironvale/save.db";
    const char* const home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::string(home) + "/.local/share/ironvale/save.db";
    return {};
}

}  // namespace desktop
