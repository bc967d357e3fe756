#include "ui/PictureNames.h"

#include <charconv>
#include <cstdio>
#include <string_view>

std::string numbered(const char* format, std::int32_t number) {
    // The forge names a few pictures every frame: a format with one "%i" and no other directive
    // is filled in directly, which is what snprintf would write, at a fraction of its cost.
    const std::string_view whole(format);
    const std::size_t directive = whole.find('%');
    constexpr std::size_t kShortFormat = 40;  // with any number, well inside snprintf's buffer below
    if (whole.size() <= kShortFormat && directive != std::string_view::npos && whole.substr(directive, 2) == "%i" &&
        whole.find('%', directive + 2) == std::string_view::npos) {
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
        std::string name;
        name.reserve(whole.size() + static_cast<std::size_t>(written.ptr - digits));
        name.append(whole.substr(0, directive)).append(digits, written.ptr).append(whole.substr(directive + 2));
        return name;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(number));
    return buffer;
}
