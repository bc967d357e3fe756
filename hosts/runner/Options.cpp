#include "runner/Options.h"

#include <limits>

#include "engine/Platform.h"
#include "runner/Numbers.h"

namespace runner {

namespace {

void readWindow(std::string_view text, GameOptions& options) {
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

// "ko", "ja", "en" or the engine's language code itself.
int readLanguage(std::string_view text) {
    if (text == "ko") return engine::kLanguageKorean;
    if (text == "ja") return engine::kLanguageJapanese;
    if (text == "en") return engine::kLanguageEnglish;
    const auto code = parseInteger(text, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    if (!code) throw UsageError("bad --lang '" + std::string(text) + "': want ko, ja, en or an integer");
    return static_cast<int>(*code);
}

constexpr std::string_view kSharedOptions[] = {"--store", "--lang", "--window", "--time", "--start", "--ads"};

bool isSharedOption(std::string_view name) {
    for (const std::string_view shared : kSharedOptions) {
        if (shared == name) return true;
    }
    return false;
}

void readSharedOption(std::string_view name, std::string_view value, GameOptions& options) {
    if (name == "--store") {
        if (value.empty()) throw UsageError("--store needs a file path");
        options.storePath = std::string(value);
    } else if (name == "--lang") {
        options.language = readLanguage(value);
    } else if (name == "--window") {
        readWindow(value, options);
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
            options.start = GameOptions::StartScene::App;
        } else if (value == "forge") {
            options.start = GameOptions::StartScene::Forge;
        } else {
            throw UsageError("bad --start '" + std::string(value) + "': want forge or app");
        }
    } else if (name == "--ads") {
        if (value == "ready") {
            options.ads = GameOptions::AdsMode::Ready;
        } else if (value == "none") {
            options.ads = GameOptions::AdsMode::None;
        } else {
            throw UsageError("bad --ads '" + std::string(value) + "': want none or ready");
        }
    }
}

const HostOption* findHostOption(std::string_view name, std::span<const HostOption> hostOptions) {
    for (const HostOption& option : hostOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

void readOption(std::string_view name, std::string_view value, CommandLine& line,
                std::span<const HostOption> hostOptions) {
    if (isSharedOption(name)) {
        readSharedOption(name, value, line.game);
    } else if (const HostOption* const own = findHostOption(name, hostOptions)) {
        own->read(value);
    } else {
        throw UsageError("unknown option " + std::string(name));
    }
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& args, const GameOptions& defaults,
                            std::span<const HostOption> hostOptions) {
    CommandLine line{defaults, {}, false};
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (!isOption) {
            line.operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return line;
        }
        const std::size_t equals = arg.find('=');
        if (equals != std::string_view::npos) {
            readOption(arg.substr(0, equals), arg.substr(equals + 1), line, hostOptions);
            continue;
        }
        if (!isSharedOption(arg) && findHostOption(arg, hostOptions) == nullptr) {
            throw UsageError("unknown option " + std::string(arg));
        }
        if (i + 1 >= args.size()) throw UsageError(std::string(arg) + " needs a value");
        readOption(arg, args[++i], line, hostOptions);
    }
    return line;
}

Options parseOptions(const std::vector<std::string>& args) {
    CommandLine line = readCommandLine(args, GameOptions{});
    Options options;
    static_cast<GameOptions&>(options) = line.game;
    if (line.help) {
        options.help = true;
        return options;
    }
    if (line.operands.empty()) throw UsageError("no SCRIPT given (a file, or - for standard input)");
    if (line.operands.size() > 1) {
        throw UsageError("more than one SCRIPT given: '" + line.operands[1] + "'");
    }
    options.scriptPath = line.operands.front();
    return options;
}

const char* usageText() {
    return "usage: ironvale-sim [OPTIONS] SCRIPT      (SCRIPT is a file, or - for standard input)\n"
           "  --store PATH     the save store file (created when absent); default: in memory\n"
           "  --lang N         device language code: 8 Korean, 9 Japanese, else English (1);\n"
           "                   ko, ja and en name the three\n"
           "  --window WxH     window size in pixels (720x1280)\n"
           "  --time SECONDS   fixed clock start, seconds since the epoch (the real time)\n"
           "  --start SCENE    forge, or app for the normal start-up (app)\n"
           "  --ads MODE       none: no advertisement available; ready: events come from the\n"
           "                   script's host commands (ready)\n";
}

}  // namespace runner
