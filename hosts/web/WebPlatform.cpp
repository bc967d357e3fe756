/*
 * Answers the engine's clock, link and log requests through the page or the base platform.
 */
#include "WebPlatform.h"

#include "Bridge.h"

namespace web {

namespace {

constexpr double kFramesPerSecond = 60.0;

}  // namespace

double WebPlatform::nowSeconds() {
    // Start 1000 after 90 frames gives 1001.5, whatever the real time.
    if (startTime_) return static_cast<double>(*startTime_) + static_cast<double>(frames_) / kFramesPerSecond;
    return Platform::nowSeconds();
}

bool WebPlatform::openURL(const std::string& url) { return ironvale_page_open_url(url.c_str()) != 0; }

void WebPlatform::log(const std::string& line) { ironvale_page_log(line.c_str()); }

}  // namespace web
