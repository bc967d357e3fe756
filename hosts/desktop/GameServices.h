#pragma once

#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "app/GameApplication.h"
#include "engine/Geometry.h"
#include "engine/Services.h"
#include "engine/backends/StandInHost.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/SdlAudio.h"

namespace engine {
class Renderer;
}

namespace desktop {

// The engine's services as the desktop provides them, installed for the life of this object:
// the desktop platform, SDL2_mixer audio, the stand-in host activity, the store (in memory when
// storePath is empty) and a renderer; then the game's application object. Destroying it tears the
// game down and puts the defaults back.
class GameServices {
public:
    GameServices(const DesktopOptions& options, engine::Renderer* renderer, engine::Size window,
                 const std::string& assetRoot, const std::string& storePath);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    bool launch();  // the game's start-up; false when it did not launch
    bool storeIsFileBacked() const { return services_.storeIsFileBacked(); }

    engine::DesktopPlatform& platform() { return platform_; }
    engine::StandInHost& host() { return host_; }
    engine::SdlAudio& audio() { return *audio_; }
    GameApplication& application() { return *application_; }

private:
    engine::DesktopPlatform platform_;
    std::unique_ptr<engine::SdlAudio> audio_;
    engine::StandInHost host_;
    engine::Services services_;
    std::unique_ptr<GameApplication> application_;
};

}  // namespace desktop
