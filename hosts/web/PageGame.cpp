#include "PageGame.h"

#include "Bridge.h"
#include "ads/AdsCallback.h"
#include "engine/Director.h"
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

void Page::reportHostEvents() {
    // The game may ask for another advertisement while it hears about this one.
    std::vector<int> events;
    events.swap(hostEvents_);
    for (const int code : events) adsdatavalue(code);
}

PageGame::PageGame(const runner::GameOptions& options, WebCanvas& canvas)
    : platform_(options.language.value_or(runner::kRunnerLanguage), windowSize(options), options.startTime),
      // No recorder: nobody reads a transcript of a played game.
      host_(nullptr, runner::gameHostMethods()),
      services_({.platform = &platform_,
                 .audio = &audio_,
                 .hostBridge = &host_,
                 .renderer = &canvas.renderer(),
                 .storePath = options.storePath}) {
    const bool adsReady = options.ads == runner::GameOptions::AdsMode::Ready;
    host_.setAdsMode(adsReady ? engine::StandInHost::AdsMode::Ready : engine::StandInHost::AdsMode::None);
    host_.setNativeCallback([](int code) { return adsdatavalue(code); });
    host_.setOnCall([adsReady](const std::string& method) {
        const bool rewarded = runner::asksForRewardedAdvertisement(method);
        if ((rewarded && adsReady) || method == hostprotocol::kMethodShowFullScreen) ironvale_page_show_ad(method.c_str());
    });
    application_ = std::make_unique<GameApplication>(firstScene(options));
}

// The game first, then the engine's services it ran on.
PageGame::~PageGame() { application_.reset(); }

bool PageGame::launch() { return application_->launch(); }

void PageGame::frame() {
    engine::Director* const director = engine::Director::getInstance();
    if (director->isEnded()) return;
    reportHostEvents();
    director->mainLoop();
    platform_.setFramesRun(++frames_);
    if (frames_ == 1) ironvale_page_first_frame();
    const engine::UserDefault::Report report = engine::UserDefault::getInstance()->lastReport();
    if (report.serial != reportShown_) {
        reportShown_ = report.serial;
        ironvale_page_store_notice(report.text.c_str(), report.ongoing ? 1 : 0);
    }
    ironvale_page_after_frame();
}

}  // namespace web
