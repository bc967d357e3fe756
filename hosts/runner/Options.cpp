/*
 * Reads command lines with CLI11 but reports faults in its own words, as UsageError.
 * parseOptions() calls readCommandLine(), which lists the shared options with the host's own and
 * passes them to readArguments(). There each option's reader runs as soon as the parser meets it
 * and writes straight into the game options. The first fault on the line is the one to report, so
 * every way out of the parser first looks for earlier faults.
 */
#include "runner/Options.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include <CLI/CLI.hpp>

#include "engine/Platform.h"
#include "runner/Numbers.h"

namespace runner {

namespace {

void readWindow(std::string_view text, GameOptions& options) {
    // The split is at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" leaves
    // "1280x2" as the height and is refused.
    const std::size_t x = text.find('x');
    const auto bad = [&] {
        return UsageError("bad --window '" + std::string(text) + "': want WxH, each 1 to " +
                          std::to_string(kMaxWindowSide) + " pixels, e.g. 720x1280");
    };
    if (x == std::string_view::npos) throw bad();
    const auto width = parseInteger(text.substr(0, x), 1, kMaxWindowSide);
    const auto height = parseInteger(text.substr(x + 1), 1, kMaxWindowSide);
    if (!width || !height) throw bad();
    // Stored only once both sides have passed, so a refused size changes neither.
    options.windowWidth = static_cast<int>(*width);
    options.windowHeight = static_cast<int>(*height);
}

// "ko", "ja", "en" or the engine's language code itself.
int readLanguage(std::string_view text) {
    if (text == "ko") return engine::kLanguageKorean;
    if (text == "ja") return engine::kLanguageJapanese;
    if (text == "en") return engine::kLanguageEnglish;
    // Any 32-bit integer is taken, not just the codes of the three names; the range makes the cast
    // to int below lossless.
    const auto code = parseInteger(text, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    if (!code) throw UsageError("bad --lang '" + std::string(text) + "': want ko, ja, en or an integer");
    return static_cast<int>(*code);
}

// One of a few names, each standing for a value; "wanted" lists them for the message.
template <typename Value>
Value readChoice(std::string_view option, std::string_view text,
                 std::initializer_list<std::pair<std::string_view, Value>> choices, const char* wanted) {
    // The match is exact, so "Forge" is refused where "forge" is wanted.
    for (const auto& [name, value] : choices) {
        if (name == text) return value;
    }
    throw UsageError("bad " + std::string(option) + " '" + std::string(text) + "': want " + wanted);
}

void readTime(std::string_view value, GameOptions& options) {
    // Negative and fractional seconds are refused: "0" passes, "-1" and "1.5" do not.
    const auto seconds = parseInteger(value, 0, kMaxStartTime);
    if (!seconds) {
        throw UsageError("bad --time '" + std::string(value) + "': want whole seconds since the epoch, 0 to " +
                         std::to_string(kMaxStartTime));
    }
    options.startTime = *seconds;
}

// Thrown by --help to stop reading at once: what follows it is not looked at.
struct HelpAsked {};

// The option an error of the parser is about: its messages start with the option's name.
std::string optionNamed(const CLI::Error& error) {
    const std::string what = error.what();
    // The name ends at the first colon; without one, the whole message is returned.
    return what.substr(0, what.find(':'));
}

// Without leading dashes CLI11 takes this name as a positional argument. The same name finds its
// results again in refuseEarlierFaults().
constexpr const char* kOperands = "operands";

// A lone "-" is not an option, as it stands for standard input.
bool looksLikeOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// What came before a fault that stopped the reading, or before its end: the first thing the
// parser set aside as unknown, else an argument that looks like an option but that the parser took
// for an operand ("---lang", "-5") before the "--" that ends the options.
void refuseEarlierFaults(const CLI::App& app, const std::vector<std::string>& args) {
    for (const std::string& extra : app.remaining()) {
        // Only the name is reported: "--bogus=3" gives "unknown option --bogus".
        if (extra != "--") throw UsageError("unknown option " + extra.substr(0, extra.find('=')));
    }
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    for (const std::string& operand : app.get_option(kOperands)->results()) {
        // The search covers only the part before "--", so "-5" is refused there but is a plain
        // operand in "-- -5".
        if (looksLikeOption(operand) && std::find(args.begin(), optionsEnd, operand) != optionsEnd) {
            throw UsageError("unknown option " + operand);
        }
    }
}

}  // namespace

Arguments readArguments(const std::vector<std::string>& args, std::span<const HostOption> options) {
    CLI::App app;
    // Removes CLI11's own help flag, so that the one added below decides what help does.
    app.set_help_flag();
    app.allow_extras();  // unknown options are reported in our words, in the order they come
    Arguments arguments;
    // trigger_on_parse runs the callback when the flag is met rather than after the whole line, so
    // the throw leaves the rest unread.
    app.add_flag_callback("-h,--help", [] { throw HelpAsked{}; })->trigger_on_parse();
    for (const HostOption& option : options) {
        // The callback keeps a reference to the caller's HostOption, which must stay in place
        // until the parse ends. TakeLast lets an option be repeated instead of being refused for
        // too many values.
        app.add_option_function<std::string>(std::string(option.name),
                                             [&option](const std::string& value) { option.read(value); })
            ->trigger_on_parse()
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    app.add_option(kOperands, arguments.operands);
    // The parser takes the arguments last first, and an empty value after '=' as no value at all
    // (it would take the next argument instead): "--store=" is "--store" and an empty argument.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    std::vector<std::string> reversed;
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) {
        // The base of a reverse iterator is one past its element, so this holds just for arguments
        // before "--". The first '=' must also be the last character: "--store=" is split,
        // "--store=a=" is not.
        const bool emptyValue = arg.base() <= optionsEnd && looksLikeOption(*arg) &&
                                arg->find('=') == arg->size() - 1;
        // The empty value is pushed before its option because the list is backwards: the parser
        // takes "--store" from the end, then the empty text.
        if (emptyValue) reversed.emplace_back();
        reversed.push_back(emptyValue ? arg->substr(0, arg->size() - 1) : *arg);
    }
    try {
        app.parse(reversed);
    } catch (const HelpAsked&) {
        // An unknown option before --help is still an error, so "--bogus --help" reports --bogus
        // instead of asking for help.
        refuseEarlierFaults(app, args);
        arguments.help = true;
        return arguments;
    } catch (const UsageError&) {
        // In "--bogus --lang xx" the bad language stops the parse, but --bogus came first and is
        // the one reported; if nothing came earlier, the reader's own error goes on.
        refuseEarlierFaults(app, args);
        throw;
    } catch (const CLI::ArgumentMismatch& error) {
        refuseEarlierFaults(app, args);
        throw UsageError(optionNamed(error) + " needs a value");
    } catch (const CLI::ConversionError&) {
        refuseEarlierFaults(app, args);
        throw UsageError("unknown option --help");  // "--help=x": help takes no value
    } catch (const CLI::ParseError& error) {
        // ParseError is the base of the two CLI11 errors caught above, so its handler has to come
        // after theirs.
        refuseEarlierFaults(app, args);
        throw UsageError(error.what());
    }
    // A parse that succeeds can still have set unknown options aside, since extras are allowed.
    refuseEarlierFaults(app, args);
    return arguments;
}

CommandLine readCommandLine(const std::vector<std::string>& args, const GameOptions& defaults,
                            std::span<const HostOption> hostOptions) {
    // Starts from the defaults, so an option that is not given leaves its default in place. The
    // readers below write into this object through `game`.
    CommandLine line{defaults, {}, false};
    GameOptions& game = line.game;
    std::vector<HostOption> options{
        {"--store",
         [&](std::string_view value) {
             if (value.empty()) throw UsageError("--store needs a file path");
             game.storePath = std::string(value);
         }},
        {"--lang", [&](std::string_view value) { game.language = readLanguage(value); }},
        {"--window", [&](std::string_view value) { readWindow(value, game); }},
        {"--time", [&](std::string_view value) { readTime(value, game); }},
        {"--start",
         [&](std::string_view value) {
             using Start = GameOptions::StartScene;
             game.start = readChoice<Start>("--start", value, {{"app", Start::App}, {"forge", Start::Forge}},
                                            "forge or app");
         }},
        {"--ads",
         [&](std::string_view value) {
             using Ads = GameOptions::AdsMode;
             game.ads = readChoice<Ads>("--ads", value, {{"ready", Ads::Ready}, {"none", Ads::None}}, "none or ready");
         }},
    };
    // The list must be complete before readArguments(), whose callbacks refer to its elements.
    options.insert(options.end(), hostOptions.begin(), hostOptions.end());
    Arguments arguments = readArguments(args, options);
    line.operands = std::move(arguments.operands);
    line.help = arguments.help;
    return line;
}

Options parseOptions(const std::vector<std::string>& args) {
    CommandLine line = readCommandLine(args, GameOptions{});
    Options options;
    // Copies just the shared part; scriptPath and help keep their initial values.
    static_cast<GameOptions&>(options) = line.game;
    // Help returns before the operands are counted, so --help needs no SCRIPT.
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
    // The defaults in brackets are typed by hand: 720x1280 repeats GameOptions and the language 1
    // repeats kRunnerLanguage, so change them together.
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
