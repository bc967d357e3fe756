#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bot {

// The game's state at the end of one simulated minute of a run.
struct ProgressRow {
    std::string run;              // the run's name: its policy, and its ads mode and seed when not the default
    std::int64_t minute = 0;      // simulated minutes played
    std::int32_t bestLevel = 0;   // the highest weapon on the board
    std::int32_t gold = 0;
    std::int32_t stamina = 0;     // stamina points now
    std::int32_t staminaMax = 0;  // the market's stamina maximum
    std::int32_t staminaSeconds = 0;  // the market's stamina speed: seconds a point takes
    std::int32_t goldBonus = 0;   // the market's gold bonus, in percent
    std::int32_t hammerLevel = 0; // the market's hammer
    std::int32_t purchases = 0;   // upgrades bought so far
    std::int32_t bonusTimes = 0;  // bonus times announced so far

    bool operator==(const ProgressRow&) const = default;
};

// progress.csv: a header line, then one row a line.
void writeCsv(std::ostream& out, const std::vector<ProgressRow>& rows);
// Reads what writeCsv wrote; nullopt when the text is not such a file (another header, a bad row).
std::optional<std::vector<ProgressRow>> readCsv(std::istream& in);

// The rows of the runs in `older` that `newer` has no rows of, then the rows of `newer`: a folder
// keeps every run played into it, and a run played again replaces its earlier rows.
std::vector<ProgressRow> mergeRuns(const std::vector<ProgressRow>& older, const std::vector<ProgressRow>& newer);

// The run names in order of first appearance.
std::vector<std::string> runNames(const std::vector<ProgressRow>& rows);

}  // namespace bot
