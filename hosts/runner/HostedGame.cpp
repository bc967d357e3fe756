#include "runner/HostedGame.h"

#include "ads/AdsCallback.h"
#include "runner/GameHost.h"

namespace runner {

HostedGame::HostedGame(const Parts& parts)
    : host_(parts.recorder, gameHostMethods()),
      services_({.platform = parts.platform,
                 .audio = parts.audio,
                 .hostBridge = &host_,
                 .renderer = parts.renderer,
                 .storePath = parts.storePath}),
      application_(std::make_unique<GameApplication>(parts.first)) {
    host_.setAdsMode(parts.adsReady ? engine::StandInHost::AdsMode::Ready : engine::StandInHost::AdsMode::None);
    host_.setNativeCallback([](int code) { return adsdatavalue(code); });
}

// The game first, then the engine's services it ran on.
HostedGame::~HostedGame() { application_.reset(); }

}  // namespace runner
