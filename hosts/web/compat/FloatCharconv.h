#pragma once

// The C++ library that Emscripten brings has <charconv> for integers only; the runner prints its
// numbers with to_chars(float) and reads coordinates with from_chars(double). The web build
// includes this header first in every file (scripts/web.sh), so the same code builds, and prints
// exactly what the native runner prints: the shortest digits that read back to the same float,
// written fixed or scientific, whichever is shorter (fixed on a tie), a whole number in full.
#include <charconv>
#include <version>

#if defined(__cplusplus) && !defined(__cpp_lib_to_chars)

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace ironvale_charconv {

// The value's shortest decimal digits and the power of ten of the first: value = d.ddd x 10^exponent.
inline void shortestDigits(float value, std::string& digits, int& exponent) {
    char text[48];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    const char* const e = std::strchr(text, 'e');
    digits.clear();
    for (const char* c = text; c != e; ++c) {
        if (std::isdigit(static_cast<unsigned char>(*c))) digits += *c;
    }
    exponent = std::atoi(e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char power[8];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out + power;
}

inline std::string fixed(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) return digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    if (exponent >= 0) {
        return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

// How much of [first, last) is a number as from_chars reads one: an optional '-', digits with an
// optional point, an optional exponent; or inf, infinity, nan. No space, no '+', no hexadecimal.
inline const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    auto word = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(p[i])) != w[i]) return false;
        }
        return true;
    };
    if (word("infinity")) return p + 8;
    if (word("inf") || word("nan")) return p + 3;
    bool any = false;
    while (p != last && std::isdigit(static_cast<unsigned char>(*p))) ++p, any = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && std::isdigit(static_cast<unsigned char>(*p))) ++p, any = true;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && std::isdigit(static_cast<unsigned char>(*q))) {
            while (q != last && std::isdigit(static_cast<unsigned char>(*q))) ++q;
            p = q;
        }
    }
    return p;
}

}  // namespace ironvale_charconv

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    std::string out;
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else if (value == 0.0f) {
        out = std::signbit(value) ? "-0" : "0";
    } else {
        std::string digits;
        int exponent = 0;
        ironvale_charconv::shortestDigits(std::fabs(value), digits, exponent);
        const std::string f = ironvale_charconv::fixed(digits, exponent);
        const std::string s = ironvale_charconv::scientific(digits, exponent);
        std::string chosen = s.size() < f.size() ? s : f;
        if (s.size() >= f.size() && exponent >= static_cast<int>(digits.size()) - 1) {
            // A whole number written fixed is written exactly, every digit of it, as the native
            // library does (6528615424, not 6528615400).
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            chosen = whole;
        }
        out = (value < 0 ? "-" : "") + chosen;
    }
    if (static_cast<std::size_t>(last - first) < out.size()) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const char* const end = ironvale_charconv::numberEnd(first, last);
    if (end == first) return {first, errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {end, errc::result_out_of_range};
    value = read;
    return {end, errc()};
}

}  // namespace std

#endif
