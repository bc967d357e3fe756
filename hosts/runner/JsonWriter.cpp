#include "runner/JsonWriter.h"

#include <charconv>
#include <cmath>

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

void appendScalar(const Json& value, std::string& line) {
    line += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void append(const Json& value, std::string& line) {
    if (value.is_object()) {
        line += '{';
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item != value.begin()) line += ", ";
            appendScalar(item.key(), line);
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
