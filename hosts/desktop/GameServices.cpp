#include "GameServices.h"

namespace desktop {

GameServices::GameServices(const DesktopOptions& options, engine::Renderer* renderer, engine::Size window,
                           const std::string& assetRoot, const std::string& storePath)
    : platform_(options.language.value_or(engine::DesktopPlatform::languageFromEnvironment()), window, options.startTime),
      audio_(std::make_unique<engine::SdlAudio>(assetRoot)),
      // No recorder: a desktop session runs for hours and nobody reads a transcript of it.
      game_({.platform = &platform_,
             .audio = audio_.get(),
             .renderer = renderer,
             .storePath = storePath,
             .adsReady = options.adsAvailable(),
             .first = options.start == DesktopOptions::StartScene::Forge ? GameApplication::FirstScene::Forge
                                                                         : GameApplication::FirstScene::Normal}) {}

// The members go in reverse: the game and the engine's services, then the audio and platform.
GameServices::~GameServices() = default;

}  // namespace desktop
