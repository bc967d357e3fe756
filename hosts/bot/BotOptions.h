#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/Options.h"

namespace bot {

// What a policy buys in the market.
enum class Policy {
    Greedy,  // the cheapest upgrade it can afford, whichever it is
    Saver,   // only the hammer
    None,    // nothing
};

// Whether the bot accepts the market's advertisement offers, the host then answering as an
// advertisement watched to its end would.
enum class Ads { Watch, Never };

// How the bot was asked to play: the command line, checked.
struct BotOptions {
    double hours = 1.0;                        // simulated play time of each run
    std::vector<Policy> policies{Policy::Greedy};  // one run each, in parallel processes
    Ads ads = Ads::Never;
    std::int64_t seed = 1;                     // picks the fixed clock, and so the game's random draws
    std::string outDir = "runs";
    bool help = false;
};

// A bad command line: the bot prints the message and exits with status 2.
using runner::UsageError;

inline constexpr double kMaxHours = 1000.0;
inline constexpr std::int64_t kMaxSeed = 1'000'000'000;

// Read as the runner reads its options (--hours 2, --hours=2). --policy takes one name or several
// separated by commas (greedy,saver,none). Throws UsageError.
BotOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

const char* policyName(Policy policy);

}  // namespace bot
