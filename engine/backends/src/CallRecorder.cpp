/*
 * Collects platform calls in arrival order under one mutex; take hands over the list and leaves it
 * empty, while peek copies it.
 */
#include "engine/backends/CallRecorder.h"

namespace engine {

void CallRecorder::record(PlatformCall call) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<PlatformCall> CallRecorder::take() {
    const std::lock_guard lock(mutex_);
    std::vector<PlatformCall> taken;
    taken.swap(calls_);
    return taken;
}

std::vector<PlatformCall> CallRecorder::peek() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace engine
