#include "runner/HostedGame.h"

#include "ads/AdsCallback.h"
#include "runner/GameHost.h"

namespace runner {

// Members initialise in declaration order: host_ exists before services_ takes its address, and
// first_ is set before application_ reads it.
HostedGame::HostedGame(const Parts& parts)
    : host_(parts.recorder, gameHostMethods()),
      services_({.platform = parts.platform,
                 .audio = parts.audio,
                 .hostBridge = &host_,
                 .renderer = parts.renderer,
                 .storePath = parts.storePath,
                 .storeLog = parts.storeLog}),
      first_(parts.first),
      application_(std::make_unique<GameApplication>(first_)) {
    host_.setAdsMode(parts.adsReady ? engine::StandInHost::AdsMode::Ready : engine::StandInHost::AdsMode::None);
    host_.setNativeCallback([](int code) { return adsdatavalue(code); });
}

void HostedGame::replaceApplication() {
    // Assignment alone would construct the new application while the old one still lived.
    application_.reset();
    application_ = std::make_unique<GameApplication>(first_);
}

// The game first, then the engine's services it ran on.
HostedGame::~HostedGame() { application_.reset(); }

}  // namespace runner
