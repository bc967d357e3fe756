/*
 * Holds the process-wide bridge to the host, starting with one that fails every call.
 */
#include "engine/HostBridge.h"

#include "engine/ServiceSlot.h"

namespace engine {

namespace {

// No host: every lookup fails.
class EmptyBridge final : public HostBridge {
public:
    bool callMethod(const std::string&) override { return false; }
};

EmptyBridge empty;
// Declared after the fallback it points to, so that object is constructed first.
ServiceSlot<HostBridge> slot(&empty);

}  // namespace

HostBridge* HostBridge::getInstance() { return slot.get(); }

void HostBridge::setInstance(HostBridge* bridge) { slot.set(bridge); }

}  // namespace engine
