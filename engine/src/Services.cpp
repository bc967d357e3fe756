#include "engine/Services.h"

#include <atomic>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Misuse.h"
#include "engine/Platform.h"
#include "engine/UserDefault.h"

namespace engine {

namespace {

std::atomic<bool> servicesInstalled{false};

// The store's reports are lines of the host's log, as the engine's own are.
void platformLog(const std::string& line) { Platform::getInstance()->log(line); }

bool claimServices() {
    if (!servicesInstalled.exchange(true)) return true;
    reportMisuse("a second set of services while one is installed");
    return false;
}

}  // namespace

Services::Services(const Config& config) : owner_(claimServices()) {
    if (!owner_) return;
    Platform::setInstance(config.platform);
    AudioEngine::setInstance(config.audio);
    HostBridge::setInstance(config.hostBridge);
    UserDefault::setLogSink(config.storeLog != nullptr ? config.storeLog : platformLog);
    if (config.storeLater) {
        // Opened by the host (UserDefault::openFile); closed with the rest.
    } else if (config.storePath.empty()) {
        UserDefault::openInMemory();
    } else {
        UserDefault::openFile(config.storePath);
    }
    Director::reset();
    Director::getInstance()->setRenderer(config.renderer);
}

Services::~Services() {
    if (!owner_) return;
    // The scenes go first: what they write as they leave still reaches the store.
    Director* const director = Director::getInstance();
    director->setTraceSink({});
    director->setRenderer(nullptr);
    Director::reset();
    UserDefault::close();
    UserDefault::setLogSink(nullptr);
    HostBridge::setInstance(nullptr);
    AudioEngine::setInstance(nullptr);
    Platform::setInstance(nullptr);
    servicesInstalled.store(false);
}

bool Services::storeIsFileBacked() const { return UserDefault::getInstance()->isFileBacked(); }

}  // namespace engine
