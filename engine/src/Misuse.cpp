#include "engine/Misuse.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

std::mutex reportedMutex;
std::set<std::string> reported;  // the kinds logged so far

}  // namespace

void reportMisuse(const char* what) {
#ifndef NDEBUG
    log("engine misuse: %s", what);  // on a phone too, where standard error goes nowhere
    std::abort();
#else
    {
        const std::lock_guard<std::mutex> lock(reportedMutex);
        if (!reported.insert(what).second) return;
    }
    log("engine misuse: %s", what);
#endif
}

void forgetReportedMisuses() {
    const std::lock_guard<std::mutex> lock(reportedMutex);
    reported.clear();
}

}  // namespace engine
