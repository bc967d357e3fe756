#pragma once

#include <cstdint>

#include "Page.h"
#include "WebAudio.h"
#include "WebCanvas.h"
#include "WebPlatform.h"
#include "runner/FrameStep.h"
#include "runner/HostedGame.h"
#include "runner/Options.h"

namespace web {

// The game as a player meets it in the page: the page's platform, Web Audio and the canvas's
// renderer, on the host kit's stand-in host activity, whose advertisements the page shows as an
// overlay, and store in the page's save folder (in memory when storePath is empty).
class PageGame : public Page {
public:
    PageGame(const runner::GameOptions& options, WebCanvas& canvas);
    ~PageGame() override;

    bool launch() { return game_.launch(); }  // false when the game did not start
    bool frame() override;
    void enterBackground() override { game_.application().enterBackground(); }
    void enterForeground() override { game_.application().enterForeground(); }
    std::uint64_t framesRun() const override { return frame_.framesRun(); }
    void queueHostEvent(int code) override { frame_.queueHostEvent(code); }

private:
    bool afterFrame();  // true when the player was told something

    WebCanvas& canvas_;
    WebPlatform platform_;
    WebAudio audio_;
    runner::HostedGame game_;
    runner::FrameStep frame_;
    std::uint64_t reportShown_ = 0;  // the serial of the store's report last shown
};

}  // namespace web
