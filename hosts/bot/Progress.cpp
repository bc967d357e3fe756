/*
 * Writes progress rows as CSV text, reads them back strictly and combines the rows of several
 * runs. The header, kFields, the order in writeCsv and the indices in readCsv describe the same
 * eleven columns and must change together. Reading is all or nothing: one bad row rejects the
 * whole input. Merging treats the run name as the key of a run.
 */
#include "Progress.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace bot {

namespace {

constexpr const char* kHeader =
    "run,minute,best_level,gold,stamina,stamina_max,stamina_seconds,gold_bonus_percent,hammer_level,purchases,"
    "bonus_times";
constexpr std::size_t kFields = 11;

// The fields are views into the caller's text, which must outlive them. Empty fields are kept:
// "a,,b" gives three, and a trailing comma gives an empty last one.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

template <class Number>
bool parse(std::string_view text, Number& value) {
    // from_chars stops quietly at the first character it cannot use, so the whole text must be
    // consumed: "12x" is refused, as are an empty field and a number too large for its type.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && stop == text.data() + text.size();
}

// Run names are the bot's own (letters, digits, '-', '=', '.'), so they need no quoting.
bool plainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '=' ||
               c == '.' || c == '_';
    });
}

}  // namespace

void writeCsv(std::ostream& out, const std::vector<ProgressRow>& rows) {
    out << kHeader << '\n';
    for (const ProgressRow& r : rows) {
        out << r.run << ',' << r.minute << ',' << r.bestLevel << ',' << r.gold << ',' << r.stamina << ','
            << r.staminaMax << ',' << r.staminaSeconds << ',' << r.goldBonus << ',' << r.hammerLevel << ','
            << r.purchases << ',' << r.bonusTimes << '\n';
    }
}

std::optional<std::vector<ProgressRow>> readCsv(std::istream& in) {
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    std::vector<ProgressRow> rows;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::vector<std::string_view> f = split(line);
        if (f.size() != kFields || !plainName(f[0])) return std::nullopt;
        ProgressRow r;
        // Copied, because the next getline overwrites the line that the views point into.
        r.run = std::string(f[0]);
        if (!parse(f[1], r.minute) || !parse(f[2], r.bestLevel) || !parse(f[3], r.gold) || !parse(f[4], r.stamina) ||
            !parse(f[5], r.staminaMax) || !parse(f[6], r.staminaSeconds) || !parse(f[7], r.goldBonus) ||
            !parse(f[8], r.hammerLevel) || !parse(f[9], r.purchases) || !parse(f[10], r.bonusTimes)) {
            return std::nullopt;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Replaces whole runs, not single minutes: 60 older rows of a run give way to 10 newer ones, and
// none of the 60 remain.
std::vector<ProgressRow> mergeRuns(const std::vector<ProgressRow>& older, const std::vector<ProgressRow>& newer) {
    std::set<std::string> replaced;
    for (const ProgressRow& row : newer) replaced.insert(row.run);
    std::vector<ProgressRow> merged;
    for (const ProgressRow& row : older) {
        if (replaced.count(row.run) == 0) merged.push_back(row);
    }
    merged.insert(merged.end(), newer.begin(), newer.end());
    return merged;
}

std::vector<std::string> runNames(const std::vector<ProgressRow>& rows) {
    std::vector<std::string> names;
    for (const ProgressRow& row : rows) {
        // A linear search instead of a set, to keep the order of first appearance.
        if (std::find(names.begin(), names.end(), row.run) == names.end()) names.push_back(row.run);
    }
    return names;
}

}  // namespace bot
