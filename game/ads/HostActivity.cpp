#include "ads/HostActivity.h"

#include "engine/HostBridge.h"
#include "protocol/HostProtocol.h"

namespace {

// Every call looks the method up anew; when the host has no such method nothing happens.
void callHost(const char* method) { engine::HostBridge::getInstance()->callMethod(method); }

}  // namespace

namespace HostActivity {

void fullads1() { callHost(hostprotocol::kMethodPrepareFullScreen); }
void fullads2() { callHost(hostprotocol::kMethodShowFullScreen); }
void adsFunction() { callHost(hostprotocol::kMethodRewardedBonusTime); }
void adsFunction2() { callHost(hostprotocol::kMethodRewardedGold); }

}  // namespace HostActivity
