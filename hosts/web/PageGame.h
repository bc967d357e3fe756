#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Page.h"
#include "WebAudio.h"
#include "WebCanvas.h"
#include "WebPlatform.h"
#include "app/GameApplication.h"
#include "engine/Services.h"
#include "engine/backends/StandInHost.h"
#include "runner/Options.h"

namespace web {

// The game as a player meets it in the page: the page's platform, Web Audio, the stand-in host
// activity whose advertisements the page shows as an overlay, the canvas's renderer and the store
// in the page's save folder (in memory when storePath is empty).
class PageGame : public Page {
public:
    PageGame(const runner::GameOptions& options, WebCanvas& canvas);
    ~PageGame() override;

    bool launch();  // false when the game did not start
    void frame() override;
    void enterBackground() override { application_->enterBackground(); }
    void enterForeground() override { application_->enterForeground(); }
    std::uint64_t framesRun() const override { return frames_; }

private:
    WebPlatform platform_;
    WebAudio audio_;
    engine::StandInHost host_;
    engine::Services services_;
    std::unique_ptr<GameApplication> application_;
    std::uint64_t frames_ = 0;
    std::uint64_t reportShown_ = 0;  // the serial of the store's report last shown
};

}  // namespace web
