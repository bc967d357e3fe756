#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Platform.h"
#include "engine/backends/CallRecorder.h"

namespace runner {

// The device as the runner shows it to the engine: a language, a window size, a clock, and a
// log and a browser that only record what the game asked of them.
//
// The fixed clock advances with the frames the runner has run (60 a second), not with the wall
// clock, so a script run twice with the same options runs the same game, restarts included.
class SimPlatform : public engine::Platform {
public:
    SimPlatform(int language, engine::Size window, std::optional<std::int64_t> startTime,
                engine::CallRecorder* recorder)
        : language_(language), window_(window), startTime_(startTime), recorder_(recorder) {}

    int currentLanguage() override { return language_; }
    engine::Size frameSize() override { return window_; }
    double nowSeconds() override;
    bool openURL(const std::string& url) override;  // recorded; reported as opened
    void log(const std::string& line) override;     // recorded

    void setFramesRun(std::uint64_t frames) { framesRun_.store(frames, std::memory_order_relaxed); }

private:
    const int language_;
    const engine::Size window_;
    const std::optional<std::int64_t> startTime_;
    engine::CallRecorder* const recorder_;
    std::atomic<std::uint64_t> framesRun_{0};  // read by the clock from any thread
};

}  // namespace runner
