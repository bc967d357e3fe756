/*
 * Runs a played game for the page's loop and tells the page what the canvas does not show. frame()
 * runs the frame step, then afterFrame() reports the first frame and any new store report; the
 * result lets FramePace choose between the display's frames and the timer. Advertisement requests
 * reach the page by the call handler set in the constructor.
 */
#include "PageGame.h"

#include "Bridge.h"
#include "engine/UserDefault.h"
#include "protocol/HostProtocol.h"
#include "runner/GameHost.h"

namespace web {

namespace {

engine::Size windowSize(const runner::GameOptions& options) {
    return {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
}

GameApplication::FirstScene firstScene(const runner::GameOptions& options) {
    return options.start == runner::GameOptions::StartScene::Forge ? GameApplication::FirstScene::Forge
                                                                   : GameApplication::FirstScene::Normal;
}

}  // namespace

PageGame::PageGame(const runner::GameOptions& options, WebCanvas& canvas)
    : canvas_(canvas),
      platform_(options.language.value_or(runner::kRunnerLanguage), windowSize(options), options.startTime),
      // No recorder: nobody reads a transcript of a played game.
      game_({.platform = &platform_,
             .audio = &audio_,
             .renderer = &canvas.renderer(),
             .storePath = options.storePath,
             .adsReady = options.ads == runner::GameOptions::AdsMode::Ready,
             .first = firstScene(options)}),
      frame_({.ran = [this](std::uint64_t frames) { platform_.setFramesRun(frames); }}) {
    const bool adsReady = options.ads == runner::GameOptions::AdsMode::Ready;
    // adsReady is captured by value because options belongs to the caller: in main.cpp it is a
    // local of start(), gone while the game still runs.
    game_.host().setOnCall([adsReady](const std::string& method) {
        const bool rewarded = runner::asksForRewardedAdvertisement(method);
        if ((rewarded && adsReady) || method == hostprotocol::kMethodShowFullScreen) ironvale_page_show_ad(method.c_str());
    });
}

PageGame::~PageGame() = default;

bool PageGame::frame() {
    if (frame_.run() == runner::FrameStep::Outcome::NotRun) return false;
    const bool told = afterFrame();
    // told is worked out beforehand, as afterFrame() placed after the || would be skipped whenever
    // the renderer had presented.
    return canvas_.renderer().presentedLastFrame() || told;
}

// The page is told of its first frame, and of whatever the store has said since the last one.
bool PageGame::afterFrame() {
    if (frame_.framesRun() == 1) ironvale_page_first_frame();
    const engine::UserDefault::Report report = engine::UserDefault::getInstance()->lastReport();
    // Serials are compared, not texts, so a repeated text under a new serial is shown again.
    // Serial 0 counts as already shown.
    const bool told = report.serial != reportShown_;
    if (told) {
        reportShown_ = report.serial;
        ironvale_page_store_notice(report.text.c_str(), report.ongoing ? 1 : 0);
    }
    ironvale_page_after_frame();
    return told;
}

}  // namespace web
