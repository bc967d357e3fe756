#include "ads/HostActivity.h"

#include "engine/HostBridge.h"

namespace {

// Every call looks the method up anew; when the host has no such method nothing happens.
void callHost(const char* method) { engine::HostBridge::getInstance()->callMethod(method); }

}  // namespace

namespace HostActivity {

void fullads1() { callHost("fullads1"); }
void fullads2() { callHost("fullads2"); }
void adsFunction() { callHost("adsFunction"); }
void adsFunction2() { callHost("adsFunction2"); }

}  // namespace HostActivity
