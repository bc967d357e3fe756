/*
 * Formats a picture name into 64 bytes; snprintf cuts anything longer at 63 characters.
 */
#include "forge/PictureNames.h"

#include <cstdio>

std::string numbered(const char* format, std::int32_t number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(number));
    return buffer;
}
