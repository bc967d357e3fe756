/*
 * Derives the clock from the frame count and hands links and log lines to the shared recorder.
 */
#include "runner/SimPlatform.h"

namespace runner {

namespace {
constexpr double kFramesPerSecond = 60.0;
}

double SimPlatform::nowSeconds() {
    if (!startTime_) return engine::Platform::nowSeconds();
    // With a start of 1000 and 90 frames run, the result is 1000 + 90 / 60 = 1001.5.
    const auto frames = framesRun_.load(std::memory_order_relaxed);
    return static_cast<double>(*startTime_) + static_cast<double>(frames) / kFramesPerSecond;
}

bool SimPlatform::openURL(const std::string& url) {
    recorder_->record({engine::PlatformCall::Kind::OpenURL, {}, url});
    return true;
}

void SimPlatform::log(const std::string& line) {
    recorder_->record({engine::PlatformCall::Kind::Log, {}, line});
}

}  // namespace runner
