#include "runner/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace runner {

namespace {

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned codePoint = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, codePoint = lead & 0x1f, minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, codePoint = lead & 0x0f, minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    if (codePoint < minimum || codePoint > 0x10ffff || surrogate) return 0;
    return length;
}

}  // namespace

void JsonWriter::beforeValue() {
    if (afterValue_) out_ += ", ";
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    afterValue_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    afterValue_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    afterValue_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    afterValue_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    appendEscaped(name);
    out_ += ": ";
    afterValue_ = false;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    beforeValue();
    appendEscaped(text);
    afterValue_ = true;
    return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
    beforeValue();
    out_ += std::to_string(value);
    afterValue_ = true;
    return *this;
}

JsonWriter& JsonWriter::number(float value) {
    beforeValue();
    afterValue_ = true;
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    const double exact = value;
    if (exact == std::trunc(exact) && std::fabs(exact) < 1e15) {
        // Whole values print as integers ("320", never "320.0" or "3.2e+02"); also makes -0 "0".
        out_ += std::to_string(static_cast<std::int64_t>(exact));
        return *this;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact
    out_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
    afterValue_ = true;
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    afterValue_ = true;
    return *this;
}

void JsonWriter::appendEscaped(std::string_view text) {
    out_ += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out_ += "\\ufffd";
                ++i;
            } else {
                out_.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                    out_ += escape;
                } else {
                    out_ += c;
                }
        }
        ++i;
    }
    out_ += '"';
}

}  // namespace runner
