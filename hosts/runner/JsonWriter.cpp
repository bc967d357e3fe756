#include "runner/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace runner {

namespace {

// The library prints a float through a double, in digits that need not be the shortest
// ("-3.7487066000000002"), so floats print here, as they always have.
void appendFloat(float value, std::string& line) {
    const double exact = value;
    if (!std::isfinite(value)) {
        line += "null";
    } else if (exact == std::trunc(exact) && std::fabs(exact) < 1e15) {
        line += std::to_string(static_cast<std::int64_t>(exact));
    } else {
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);  // shortest exact
        line.append(digits, written.ptr);
    }
}

// Printable ASCII without a quote or a backslash: the text as it is, between quotes.
bool needsNoEscape(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

// Names and most texts need no escape, and setting the library's printer up for each of them
// would cost more than the rest of a dump.
void appendString(const std::string& text, std::string& line) {
    if (needsNoEscape(text)) {
        line += '"';
        line += text;
        line += '"';
    } else {
        line += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void appendScalar(const Json& value, std::string& line) {
    if (value.is_string()) {
        appendString(value.get_ref<const std::string&>(), line);
    } else if (value.is_number_integer()) {  // signed and unsigned
        line += value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                           : std::to_string(value.get<std::int64_t>());
    } else if (value.is_boolean()) {
        line += value.get<bool>() ? "true" : "false";
    } else {
        line += value.dump();  // null
    }
}

void append(const Json& value, std::string& line) {
    if (value.is_object()) {
        line += '{';
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item != value.begin()) line += ", ";
            appendString(item.key(), line);
            line += ": ";
            append(item.value(), line);
        }
        line += '}';
    } else if (value.is_array()) {
        line += '[';
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item != value.begin()) line += ", ";
            append(*item, line);
        }
        line += ']';
    } else if (value.is_number_float()) {
        appendFloat(value.get<float>(), line);
    } else {
        appendScalar(value, line);
    }
}

}  // namespace

std::string jsonLine(const Json& document) {
    std::string line;
    append(document, line);
    return line;
}

}  // namespace runner
