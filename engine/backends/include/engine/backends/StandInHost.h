#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/HostBridge.h"
#include "engine/backends/CallRecorder.h"

namespace engine {

// A host activity in the program itself (the runner, the desktop, the page): it knows the methods
// its user names and records each call. With no advertisements, it reports the user's "none
// available" event through the native callback during a rewarded-advertisement request, before
// returning.
class StandInHost : public HostBridge {
public:
    enum class AdsMode { None, Ready };

    // What the host knows; the engine knows no game, so its user says.
    struct Methods {
        std::set<std::string> all;                 // a call of any other name fails, as a lookup would
        std::set<std::string> rewarded;            // those that ask for a rewarded advertisement
        int noRewardedAdvertisementEvent = 0;      // reported by a rewarded request while AdsMode::None
    };

    StandInHost(CallRecorder* recorder, Methods methods);

    void setMethods(std::set<std::string> names) { methods_.all = std::move(names); }
    void setRewardedMethods(std::set<std::string> names) { methods_.rewarded = std::move(names); }
    void setAdsMode(AdsMode mode) { mode_ = mode; }
    void setNativeCallback(std::function<int(int)> callback) { callback_ = std::move(callback); }
    // Called after the call was recorded (the desktop shows its overlays from here).
    void setOnCall(std::function<void(const std::string& method)> onCall) { onCall_ = std::move(onCall); }

    bool callMethod(const std::string& methodName) override;

private:
    CallRecorder* recorder_;
    Methods methods_;
    AdsMode mode_ = AdsMode::Ready;
    std::function<int(int)> callback_;
    std::function<void(const std::string&)> onCall_;
};

}  // namespace engine
