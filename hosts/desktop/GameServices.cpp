#include "GameServices.h"

#include "ads/AdsCallback.h"
#include "runner/GameHost.h"

namespace desktop {

namespace {

engine::StandInHost::AdsMode adsMode(const DesktopOptions& options) {
    return options.adsAvailable() ? engine::StandInHost::AdsMode::Ready : engine::StandInHost::AdsMode::None;
}

}  // namespace

GameServices::GameServices(const DesktopOptions& options, engine::Renderer* renderer, engine::Size window,
                           const std::string& assetRoot, const std::string& storePath)
    : platform_(options.language.value_or(engine::DesktopPlatform::languageFromEnvironment()), window, options.startTime),
      audio_(std::make_unique<engine::SdlAudio>(assetRoot)),
      // No recorder: a desktop session runs for hours and nobody reads a transcript of it.
      host_(nullptr, runner::gameHostMethods()),
      services_({.platform = &platform_,
                 .audio = audio_.get(),
                 .hostBridge = &host_,
                 .renderer = renderer,
                 .storePath = storePath}) {
    host_.setAdsMode(adsMode(options));
    host_.setNativeCallback([](int code) { return adsdatavalue(code); });
    const auto first = options.start == DesktopOptions::StartScene::Forge ? GameApplication::FirstScene::Forge
                                                                          : GameApplication::FirstScene::Normal;
    application_ = std::make_unique<GameApplication>(first);
}

bool GameServices::launch() { return application_->launch(); }

// The members go in reverse: the game, then the engine's services, then the audio and platform.
GameServices::~GameServices() = default;

}  // namespace desktop
