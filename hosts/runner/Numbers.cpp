/*
 * Parses numbers with from_chars, which ignores the locale and skips no blanks, and gives nullopt
 * for whatever is not wholly a number in range.
 */
#include "runner/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace runner {

namespace {

// from_chars reads no '+'; a leading one is accepted as people write it.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+", "+-5" and "++5" stay as they are and fail in from_chars.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t lowest,
                                         std::int64_t highest) {
    text = withoutPlus(text);
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" stops before the end, and a value too big for 64 bits sets the error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text, double limit) {
    text = withoutPlus(text);
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // from_chars also reads "inf" and "nan"; a NaN would pass the comparison with the limit, hence
    // the isfinite test.
    if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
    return value;
}

}  // namespace runner
