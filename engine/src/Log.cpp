/*
 * Formats a message in two passes, measuring then writing, so its length has no fixed limit.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Platform.h"

namespace engine {

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list measure;
    // A va_list cannot be read twice, so the measuring pass consumes a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string line;
    if (length > 0) {
        // The extra byte holds vsnprintf's terminator and is trimmed afterwards.
        line.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    Platform::getInstance()->log(line);
}

}  // namespace engine
