#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runner {

// Builds one line of JSON. The caller keeps the nesting right; the writer puts the separators,
// escapes strings (bytes that are not UTF-8 become U+FFFD, so the line always parses) and prints
// numbers as the dumps promise: whole values without a fraction, others in the shortest form that
// reads back as the same float.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& integer(std::int64_t value);
    JsonWriter& number(float value);  // null when not finite
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    const std::string& text() const { return out_; }

private:
    void beforeValue();
    void appendEscaped(std::string_view text);

    std::string out_;
    bool afterValue_ = false;  // a value was the last thing written at this level
};

}  // namespace runner
