// Prints how <charconv> writes floats and reads doubles, one line each, so that the web build's
// own to_chars and from_chars (hosts/web/compat) can be compared with the native library's.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

float fromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void write(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::printf("w %.*s\n", static_cast<int>(result.ptr - text), text);
}

void read(const char* text) {
    double value = -1.0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf("r [%s] %d %d %016llx\n", text, static_cast<int>(end - text), error == std::errc() ? 0 : 1,
                static_cast<unsigned long long>(bits));
}

}  // namespace

int main() {
    const float samples[] = {0.5f, -0.25f, 0.1f, 1.0f / 3.0f, 2.0f / 3.0f, 1e-5f, 1e-4f, 123456.7f, 1.5e10f,
                             3.4028235e38f, 1.17549435e-38f, 1e-45f, 100.0f, 1e16f, 0.0f, -0.0f};
    for (const float value : samples) write(value);
    // Every exponent, with a spread of mantissas: a pseudo-random walk over the bit patterns.
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float value = fromBits(state);
        if (value == value && value - value == 0.0f) write(value);  // finite ones
    }
    for (const char* text : {"0", "-0", "1.5", "-2.25e3", ".5", "5.", "1e", "1e+", "1e-2x", "+1", " 1", "0x10",
                             "inf", "-Infinity", "nan", "abc", "-", ".", "1e400", "12.5e-1", "00012", "320.75"}) {
        read(text);
    }
    return 0;
}
