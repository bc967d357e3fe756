#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "engine/HostBridge.h"
#include "engine/backends/CallRecorder.h"

namespace engine {

// The host activity of the runner and the desktop: knows the methods it has and records each call.
// With no advertisements, it reports event 3 through the native callback during a
// rewarded-advertisement request, before returning.
class StandInHost : public HostBridge {
public:
    enum class AdsMode { None, Ready };

    explicit StandInHost(CallRecorder* recorder);

    void setMethods(std::set<std::string> names);  // default: fullads1, fullads2, adsFunction, adsFunction2
    void setRewardedMethods(std::set<std::string> names);  // default: adsFunction, adsFunction2
    void setAdsMode(AdsMode mode) { mode_ = mode; }
    void setNativeCallback(std::function<int(int)> callback) { callback_ = std::move(callback); }
    // Called after the call was recorded (the desktop shows its overlays from here).
    void setOnCall(std::function<void(const std::string& method)> onCall) { onCall_ = std::move(onCall); }

    bool callMethod(const std::string& methodName) override;

private:
    CallRecorder* recorder_;
    std::set<std::string> methods_;
    std::set<std::string> rewarded_;
    AdsMode mode_ = AdsMode::Ready;
    std::function<int(int)> callback_;
    std::function<void(const std::string&)> onCall_;
};

}  // namespace engine
