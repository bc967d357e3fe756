#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BotOptions.h"
#include "Progress.h"

namespace bot {

// One run of the bot: a fresh store, one policy, a span of simulated play.
struct RunPlan {
    std::string name;       // the name its rows carry
    Policy policy = Policy::None;
    Ads ads = Ads::Never;
    std::int64_t seed = 1;
    std::int64_t minutes = 60;  // simulated play time
    std::string storePath;  // the store file; replaced by a fresh one when the run starts
};

// The levels a designer asks about: when did the best weapon on the board first reach each?
inline constexpr std::int32_t kMilestoneLevels[] = {5, 10, 15, 20, 25, 30, 33};

struct Milestone {
    std::int32_t level = 0;
    std::optional<double> minute;  // simulated minutes into the run; none: not reached
};

struct RunOutcome {
    std::vector<ProgressRow> rows;  // one a simulated minute
    std::vector<Milestone> milestones;
    int restarts = 0;               // restarts of the game, each followed by the store's check
};

// The fixed clock's start for a seed: the game seeds its random draws from the clock.
std::int64_t startTimeFor(std::int64_t seed);

// The name of a run's rows: the policy, then "-ads" when it watches advertisements and
// "-seed=S" when the seed is not the default.
std::string runName(Policy policy, Ads ads, std::int64_t seed);

// Plays the run to its end. The game is restarted every 10 simulated minutes, as players leave and
// come back, and after each restart the store must pass SQLite's integrity check. Throws
// std::runtime_error when the store fails its check or the game stops.
RunOutcome playRun(const RunPlan& plan);

// "greedy: level 5 after 3.2 min, level 10 after 41.0 min, level 15 not reached, ..."
std::string summaryLine(const std::string& name, const std::vector<Milestone>& milestones);

}  // namespace bot
