#include "StoreReport.h"

#include <atomic>
#include <string_view>

namespace engine::store {
namespace {

std::atomic<UserDefault::LogSink> sink{nullptr};

// The length of the well-formed UTF-8 sequence at the start of bytes (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when it does not start with one.
std::size_t utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the bounds of the second byte, narrower after some leads
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

}  // namespace

std::string validUtf8(std::string_view bytes) {
    constexpr const char* kHex = "0123456789abcdef";
    std::string line;
    line.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        const auto first = static_cast<unsigned char>(bytes.front());
        if (length == 0 || first < 0x20 || first == 0x7f) {
            // Not text, or a control character that would break the line: shown as \xNN.
            line += "\\x";
            line += kHex[first >> 4];
            line += kHex[first & 0xf];
            bytes.remove_prefix(1);
        } else {
            line.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return line;
}

void setReportSink(UserDefault::LogSink newSink) { sink.store(newSink); }

void reportLine(const std::string& message) {
    if (const UserDefault::LogSink write = sink.load()) write("ironvale store: " + validUtf8(message));
}

}  // namespace engine::store
