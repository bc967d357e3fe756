#pragma once

#include <exception>

#include "engine/Log.h"

namespace android_host {

// Runs one native method's body so that no C++ exception crosses into the VM (which would end the
// process): a failure is written to the log and the method returns `fallback`.
template <typename Result, typename Body>
Result guarded(const char* method, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& error) {
        engine::log("native method %s failed: %s", method, error.what());
    } catch (...) {
        engine::log("native method %s failed", method);
    }
    return fallback;
}

template <typename Body>
void guarded(const char* method, Body&& body) noexcept {
    guarded(method, 0, [&] {
        body();
        return 0;
    });
}

}  // namespace android_host
