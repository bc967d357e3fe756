#pragma once

#include <cstdint>
#include <optional>

#include "engine/Platform.h"

namespace web {

// The device as the page shows it to the engine: the language the page chose, the canvas's size
// in pixels, the real clock (or a fixed start that advances with the frames, for repeatable
// runs), the log in the browser's console, and web addresses opened in a new tab.
class WebPlatform : public engine::Platform {
public:
    WebPlatform(int language, engine::Size canvas, std::optional<std::int64_t> startTime)
        : language_(language), canvas_(canvas), startTime_(startTime) {}

    int currentLanguage() override { return language_; }
    engine::Size frameSize() override { return canvas_; }
    double nowSeconds() override;
    bool openURL(const std::string& url) override;
    void log(const std::string& line) override;

    void setFramesRun(std::uint64_t frames) { frames_ = frames; }

private:
    const int language_;
    const engine::Size canvas_;
    const std::optional<std::int64_t> startTime_;
    std::uint64_t frames_ = 0;  // the page has one thread
};

}  // namespace web
