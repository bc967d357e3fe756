#include "engine/HostBridge.h"

#include <atomic>

namespace engine {

namespace {

// No host: every lookup fails.
class EmptyBridge final : public HostBridge {
public:
    bool callStaticVoidMethod(const std::string&, const std::string&, const std::string&) override { return false; }
};

EmptyBridge empty;
std::atomic<HostBridge*> installed{nullptr};

}  // namespace

HostBridge* HostBridge::getInstance() {
    HostBridge* bridge = installed.load();
    return bridge ? bridge : &empty;
}

void HostBridge::setInstance(HostBridge* bridge) { installed.store(bridge); }

}  // namespace engine
