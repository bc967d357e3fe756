#include "GameServices.h"

#include "ads/AdsCallback.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"

namespace desktop {

namespace {

engine::StandInHost::AdsMode adsMode(const DesktopOptions& options) {
    return options.adsAvailable() ? engine::StandInHost::AdsMode::Ready : engine::StandInHost::AdsMode::None;
}

}  // namespace

GameServices::GameServices(const DesktopOptions& options, engine::Renderer* renderer, engine::Size window,
                           const std::string& assetRoot, bool withAudio)
    : platform_(options.language.value_or(engine::DesktopPlatform::languageFromEnvironment()), window, options.startTime),
      audio_(withAudio ? std::make_unique<engine::SdlAudio>(assetRoot) : nullptr),
      // No recorder: a desktop session runs for hours and nobody reads a transcript of it.
      host_(IRONVALE_HOST_CLASS, nullptr) {
    engine::setPlatform(&platform_);
    if (audio_) engine::AudioEngine::setInstance(audio_.get());
    host_.setAdsMode(adsMode(options));
    host_.setNativeCallback([](int code) { return adsdatavalue(code); });
    engine::HostBridge::setInstance(&host_);
    engine::Director::reset();
    engine::Director::getInstance()->setRenderer(renderer);
    const auto first = options.start == DesktopOptions::StartScene::Forge ? GameApplication::FirstScene::Forge
                                                                          : GameApplication::FirstScene::Normal;
    application_ = std::make_unique<GameApplication>(first);
}

bool GameServices::launch() { return application_->launch(); }

GameServices::~GameServices() {
    engine::Director* const director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    engine::Director::reset();
    application_.reset();
    engine::HostBridge::setInstance(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    audio_.reset();
    engine::setPlatform(nullptr);
}

}  // namespace desktop
