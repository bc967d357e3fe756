#pragma once

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "engine/Services.h"
#include "engine/backends/StandInHost.h"

namespace engine {
class AudioEngine;
class CallRecorder;
class Platform;
class Renderer;
}  // namespace engine

namespace runner {

// The game as a host with a stand-in host activity runs it (the runner, the desktop and the
// page): the host's platform, audio and renderer, the stand-in host that knows the game's methods
// and answers through the game's native callback, the store, and the game's application object,
// not yet launched. Destroying it tears the game down first, then the engine's services.
class HostedGame {
public:
    struct Parts {
        engine::Platform* platform = nullptr;  // none owned; each must outlive the game
        engine::AudioEngine* audio = nullptr;
        engine::Renderer* renderer = nullptr;
        engine::CallRecorder* recorder = nullptr;  // the host's calls, if anyone reads them
        std::string storePath;                      // empty: in memory
        void (*storeLog)(const std::string& line) = nullptr;  // the store's reports; nullptr: the platform's log
        bool adsReady = true;                        // false: every rewarded request hears "none available"
        GameApplication::FirstScene first = GameApplication::FirstScene::Normal;
    };

    explicit HostedGame(const Parts& parts);
    ~HostedGame();
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    bool launch() { return application_->launch(); }  // false when the game did not start
    // A fresh application object in place of the old one, not yet launched (a restart's).
    void replaceApplication();
    bool storeIsFileBacked() const { return services_.storeIsFileBacked(); }
    engine::StandInHost& host() { return host_; }
    GameApplication& application() { return *application_; }

private:
    engine::StandInHost host_;
    engine::Services services_;
    const GameApplication::FirstScene first_;
    std::unique_ptr<GameApplication> application_;
};

}  // namespace runner
