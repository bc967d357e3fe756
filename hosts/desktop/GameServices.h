#pragma once

#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "engine/Geometry.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/SdlAudio.h"
#include "runner/HostedGame.h"

namespace engine {
class Renderer;
}

namespace desktop {

// The game with the desktop's platform and SDL2_mixer audio, on the host kit's stand-in host
// activity, store (in memory when storePath is empty) and application object. Destroying it tears
// the game down and puts the defaults back.
class GameServices {
public:
    GameServices(const DesktopOptions& options, engine::Renderer* renderer, engine::Size window,
                 const std::string& assetRoot, const std::string& storePath);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    bool launch() { return game_.launch(); }  // the game's start-up; false when it did not launch
    bool storeIsFileBacked() const { return game_.storeIsFileBacked(); }

    engine::DesktopPlatform& platform() { return platform_; }
    engine::StandInHost& host() { return game_.host(); }
    engine::SdlAudio& audio() { return *audio_; }
    GameApplication& application() { return game_.application(); }

private:
    engine::DesktopPlatform platform_;
    std::unique_ptr<engine::SdlAudio> audio_;
    runner::HostedGame game_;
};

}  // namespace desktop
