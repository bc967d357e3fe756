/*
 * Writes one log line to the platform's log, passing it as an argument so percent signs print
 * literally.
 */
#include "engine/backends/AndroidLog.h"

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <cstdio>
#endif

namespace engine {

void writeAndroidLog(const std::string& line) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_INFO, "ironvale", "%s", line.c_str());
#else
    std::fprintf(stderr, "ironvale: %s\n", line.c_str());
#endif
}

}  // namespace engine
