/*
 * Turns the bot's command line into a checked BotOptions. parseOptions hands the runner a table of
 * option names with handlers, and each handler checks its text through a parser or in place before
 * storing it in the one BotOptions that is returned. An option that is not given keeps the default
 * from the struct. Text a handler refuses ends the parse with a UsageError that quotes or names
 * the option, so no half-filled options reach the caller.
 */
#include "BotOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace bot {

namespace {

// Matches the exact lower-case names; anything else, the empty name included, gives nullopt, which
// the caller turns into its error.
std::optional<Policy> policyNamed(std::string_view name) {
    if (name == "greedy") return Policy::Greedy;
    if (name == "saver") return Policy::Saver;
    if (name == "none") return Policy::None;
    return std::nullopt;
}

// Cuts the list at each comma and keeps the order given. A policy named twice is refused, since a
// run's name comes from policy, ads mode and seed, and two such runs would share one.
std::vector<Policy> parsePolicies(std::string_view text) {
    std::vector<Policy> policies;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const std::optional<Policy> policy = policyNamed(name);
        if (!policy) throw UsageError("bad --policy '" + std::string(name) + "': want greedy, saver or none");
        if (std::find(policies.begin(), policies.end(), *policy) != policies.end()) {
            throw UsageError("--policy names " + std::string(name) + " twice");
        }
        policies.push_back(*policy);
        if (comma == std::string_view::npos) return policies;
        // For "greedy," this leaves empty text, so the next pass looks up an empty name and
        // throws.
        text.remove_prefix(comma + 1);
    }
}

double parseHours(std::string_view text) {
    double hours = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, hours, std::chars_format::fixed);
    // from_chars stops at the first character it cannot use, so "2h" is caught by stop != end, and
    // so is "1e3", as the fixed format takes no exponent. It does read "inf" and "nan", hence the
    // isfinite test.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(hours) || hours <= 0.0 ||
        hours > kMaxHours) {
        throw UsageError("bad --hours '" + std::string(text) + "': want a number of hours above 0, at most " +
                         std::to_string(static_cast<int>(kMaxHours)) + " (0.5 is half an hour)");
    }
    return hours;
}

std::int64_t parseSeed(std::string_view text) {
    std::int64_t seed = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // "-1" parses and fails on the range; "1.5" stops at the point; a number too big for 64 bits
    // sets error.
    if (text.empty() || error != std::errc() || stop != end || seed < 0 || seed > kMaxSeed) {
        throw UsageError("bad --seed '" + std::string(text) + "': want a whole number from 0 to " +
                         std::to_string(kMaxSeed));
    }
    return seed;
}

}  // namespace

const char* policyName(Policy policy) {
    switch (policy) {
        case Policy::Greedy: return "greedy";
        case Policy::Saver: return "saver";
        case Policy::None: return "none";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

const char* usageText() {
    return "usage: ironvale-bot [OPTIONS]\n"
           "  --hours H             simulated play time of each run (default 1; 0.25 is a quarter hour)\n"
           "  --policy NAMES        what to buy: greedy (the cheapest affordable upgrade), saver (only the\n"
           "                        hammer), none; several, comma-separated, run in parallel (default greedy)\n"
           "  --ads watch|never     accept the market's advertisement offers, watching each to its end\n"
           "                        (default never)\n"
           "  --seed S              picks the fixed clock and so the game's random draws (default 1)\n"
           "  --out DIR             where progress.csv, summary.txt and progress.svg go (default runs)\n";
}

BotOptions parseOptions(const std::vector<std::string>& args) {
    BotOptions options;
    // The handlers hold options by reference. --policy replaces the whole list, so the default
    // greedy does not stay beside the policies named.
    const runner::HostOption own[] = {
        {"--hours", [&](std::string_view value) { options.hours = parseHours(value); }},
        {"--policy", [&](std::string_view value) { options.policies = parsePolicies(value); }},
        {"--ads",
         [&](std::string_view value) {
             if (value != "watch" && value != "never") {
                 throw UsageError("bad --ads '" + std::string(value) + "': want watch or never");
             }
             options.ads = value == "watch" ? Ads::Watch : Ads::Never;
         }},
        {"--seed", [&](std::string_view value) { options.seed = parseSeed(value); }},
        {"--out",
         [&](std::string_view value) {
             if (value.empty()) throw UsageError("--out needs a folder");
             options.outDir = std::string(value);
         }},
    };
    const runner::Arguments arguments = runner::readArguments(args, own);
    options.help = arguments.help;
    // With help asked for, stray operands are no error.
    if (!options.help && !arguments.operands.empty()) {
        throw UsageError("unexpected argument '" + arguments.operands.front() + "'");
    }
    return options;
}

}  // namespace bot
