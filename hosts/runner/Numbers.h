#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runner {

// Strict number parsing for options and script lines: the whole text must be the number.

// A decimal integer with an optional sign, within [lowest, highest].
std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t lowest,
                                         std::int64_t highest);

// A finite decimal number (fraction and exponent allowed) with magnitude at most `limit`.
std::optional<double> parseDecimal(std::string_view text, double limit);

}  // namespace runner
