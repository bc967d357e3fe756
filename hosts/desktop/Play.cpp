#include "Play.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "AdOverlay.h"
#include "FirstPictures.h"
#include "GameServices.h"
#include "HostTexts.h"
#include "Notices.h"
#include "OverlayLayer.h"
#include "Recorder.h"
#include "ScriptFeeder.h"
#include "Window.h"
#include "WindowInput.h"
#include "engine/AssetSource.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/sdl/SdlLibrary.h"
#include "protocol/HostProtocol.h"
#include "runner/Dumps.h"
#include "runner/FrameStep.h"
#include "runner/GameHost.h"

namespace desktop {

using engine::sdl;

namespace {

// One clock for the advertisement and the notices; SDL counts it from its own initialisation, so
// it is no time of day.
std::uint64_t nowMillis() { return sdl().SDL_GetTicks64(); }

// Where this game is saved, its folder made; empty (with a message) when there is nowhere.
std::string storeFile(const DesktopOptions& options) {
    const std::string path = options.storePath.empty() ? defaultStorePath() : options.storePath;
    if (path.empty()) {
        std::cerr << "ironvale: neither XDG_DATA_HOME nor HOME is set: give --store PATH\n";
        return {};
    }
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // Taking an error_code keeps a failure from throwing; play() asks afterwards whether the store
    // is file-backed. A bare name such as "save.db" has no parent, and no folder is made for it.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    return path;
}

int languageOf(const DesktopOptions& options) {
    return options.language.value_or(engine::DesktopPlatform::languageFromEnvironment());
}

const std::string& fontFor(int language, const Fonts& fonts) {
    return needsCjkFont(language) && !fonts.cjk.empty() ? fonts.cjk : fonts.latin;
}

engine::Size sizeOf(const Window& window) {
    int width = 0, height = 0;
    window.size(&width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// 60 frames a second, sleeping between them; a late frame does not cause a burst.
class Pacer {
public:
    void waitForTheNextFrame(double intervalSeconds) {
        const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
        next_ += interval;
        const Clock::time_point now = Clock::now();
        if (next_ > now) {
            std::this_thread::sleep_until(next_);
        } else if (now - next_ > interval * 15) {
            next_ = now;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point next_ = Clock::now();
};

// One game in the window: its renderer, overlays and services, made in this order and torn down
// in reverse, and the loop that runs it frame by frame.
class WindowGame {
public:
    WindowGame(const DesktopOptions& options, Window& window, const std::string& assetRoot, const Fonts& fonts,
               const std::string& store, std::optional<ScriptFeeder>& feeder);

    int play();  // the exit status

private:
    bool start();
    void record();
    void showAdvertisements();
    bool handleEvents();  // false: the replay has played its last frame
    bool beforeFrame();
    void present();
    bool finish();

    const DesktopOptions& options_;
    Window& window_;
    std::optional<ScriptFeeder>& feeder_;
    const std::string store_;
    const engine::FileAssetSource assets_;
    engine::GlesRenderer renderer_;
    const int language_;
    AdOverlay overlay_;
    Notices notices_;
    OverlayLayer overlayLayer_;
    GameServices services_;
    LoopState state_;
    std::unique_ptr<Recorder> recorder_;
    runner::FrameStep frame_;
    int status_ = 0;
};

WindowGame::WindowGame(const DesktopOptions& options, Window& window, const std::string& assetRoot, const Fonts& fonts,
                       const std::string& store, std::optional<ScriptFeeder>& feeder)
    : options_(options),
      window_(window),
      feeder_(feeder),
      store_(store),
      assets_(assetRoot),
      renderer_(assets_),
      language_(languageOf(options)),
      overlay_(fontFor(language_, fonts), language_),
      notices_(fontFor(language_, fonts), language_),
      services_(options, &renderer_, sizeOf(window), assetRoot, store),
      frame_({.heard = [this](int code) { if (state_.recorder) state_.recorder->hostAnswered(code); },
              .beforeFrame = [this] { return beforeFrame(); },
              .ran = [this](std::uint64_t frames) {
                  services_.platform().setFramesRun(frames);
                  if (state_.recorder) state_.recorder->frameRan();
              }}) {
    const engine::Size size = sizeOf(window);
    renderer_.setOutputSize(static_cast<int>(size.width), static_cast<int>(size.height));
    // The window's buffers keep nothing once shown: the renderer keeps the frame, and a frame
    // that changed nothing is not shown again.
    renderer_.setKeptPixels(engine::GlesRenderer::KeptPixels::own);
    state_.replaying = feeder.has_value();
    state_.aspect = static_cast<double>(size.width) / std::max(1.0f, size.height);
    state_.area = letterbox(static_cast<int>(size.width), static_cast<int>(size.height), state_.aspect);
}

// The opening store of a replay, the recording, the host's overlays, the game's start-up and the
// window's context; false (with the status set) when any fails.
bool WindowGame::start() {
    if (!store_.empty() && !services_.storeIsFileBacked()) {
        std::cerr << "ironvale: the store cannot live at " << store_ << ": this game will not be saved\n";
    }
    if (feeder_) {
        for (const runner::Command& set : feeder_->takeOpeningStore()) {
            engine::UserDefault::getInstance()->setIntegerForKey(set.key, set.value);
        }
    }
    if (!options_.recordPath.empty()) record();
    if (!state_.running) return false;
    if (!state_.replaying) showAdvertisements();  // in a replay the host's answers are the script's
    if (!services_.launch()) {
        std::cerr << "ironvale: the game did not start\n";
        status_ = 1;
        return false;
    }
    // The window's context is made once the game stands, while its first pictures are decoded.
    if (!startDriverBesideFirstPictures(assets_, renderer_, [&] { return window_.makeContext(); })) {
        status_ = 1;
        return false;
    }
    return true;
}

void WindowGame::record() {
    const engine::Size size = sizeOf(window_);
    RecordedOptions recorded;
    recorded.startTime = *options_.startTime;
    recorded.language = services_.platform().currentLanguage();
    recorded.windowWidth = static_cast<int>(size.width);
    recorded.windowHeight = static_cast<int>(size.height);
    recorded.startAtForge = options_.start == DesktopOptions::StartScene::Forge;
    recorded.adsAvailable = options_.adsAvailable();
    try {
        recorder_ = std::make_unique<Recorder>(options_.recordPath, recorded, engine::UserDefault::getInstance()->snapshot());
    } catch (const std::exception& error) {
        std::cerr << "ironvale: " << error.what() << '\n';
        status_ = 1;
        state_.running = false;
    }
    state_.recorder = recorder_.get();
}

void WindowGame::showAdvertisements() {
    services_.host().setOnCall([this](const std::string& method) {
        if (runner::asksForRewardedAdvertisement(method) && options_.adsAvailable()) {
            frame_.queueHostEvents(overlay_.openRewarded(nowMillis()));
        } else if (method == hostprotocol::kMethodShowFullScreen) {
            frame_.queueHostEvents(overlay_.openFullScreen(nowMillis()));
        }
    });
}

// The window's events, then the replay's commands for this frame, then the overlay's own time.
bool WindowGame::handleEvents() {
    const InputTargets targets{state_, services_, overlay_, frame_, window_};
    SDL_Event event;
    // In the background the frame loop stands still: wait for the window to come back.
    if (state_.background && !state_.replaying && sdl().SDL_WaitEventTimeout(&event, 250) != 0) {
        handleEvent(event, targets);
    }
    while (state_.running && sdl().SDL_PollEvent(&event) != 0) handleEvent(event, targets);
    if (feeder_ && state_.running) {
        const ReplayHooks hooks{[&] { toBackground(state_, services_.application()); },
                                [&] { toForeground(state_, services_.application()); }};
        const std::uint64_t frames = frame_.framesRun();
        if (!feeder_->nextFrame([&](const runner::Command& command) { replayCommand(command, hooks, frames); })) {
            return false;
        }
    }
    frame_.queueHostEvents(overlay_.tick(nowMillis()));
    return true;
}

// F11 and M as the player asked, and where the picture goes (the bars beside it are the window's to clear).
bool WindowGame::beforeFrame() {
    if (!state_.running) return false;
    if (state_.fullscreenAsked) window_.toggleFullscreen();
    if (state_.muteAsked) {
        services_.audio().setMuted(!services_.audio().isMuted());
        notices_.soundSwitched(services_.audio().isMuted());
    }
    state_.fullscreenAsked = state_.muteAsked = false;
    int w = 0, h = 0;
    window_.size(&w, &h);
    renderer_.setOutputSize(state_.area.width, state_.area.height);
    renderer_.setOutputOrigin(state_.area.x, state_.area.bottom);
    return true;
}

// The drawn frame on screen, with whatever the host shows over it; nothing in the background.
void WindowGame::present() {
    if (state_.background) return;
    int w = 0, h = 0;
    window_.size(&w, &h);
    notices_.update(services_.platform(), nowMillis());
    const bool over = overlay_.isOpen() || notices_.isShown();
    // Drawn over (or no longer), or uncovered: the frame is shown anew though it did not change.
    const bool showAnew = over || state_.overShown || state_.exposed;
    if (showAnew && !renderer_.presentedLastFrame()) renderer_.presentKeptFrame();
    state_.overShown = over;
    state_.exposed = false;
    if (over) {
        if (SDL_Renderer* const painter = overlayLayer_.begin(w, h)) {
            overlay_.draw(painter, w, h, nowMillis());
            notices_.draw(painter, w, h);
            overlayLayer_.end();
        }
    }
    if (showAnew || renderer_.presentedLastFrame()) window_.show(state_.area);
}

int WindowGame::play() {
    engine::Director* const director = engine::Director::getInstance();
    const bool started = start();
    Pacer pacer;
    while (started && state_.running && handleEvents() && frame_.run() == runner::FrameStep::Outcome::Ran) {
        present();
        // The sound library and the device are opened once the first frame is on screen rather
        // than before it (a sound asked for sooner opens them itself).
        if (frame_.framesRun() == 1) services_.audio().open();
        pacer.waitForTheNextFrame(director->getAnimationInterval());
    }
    return finish() ? status_ : 1;
}

// What a replay or a recording still owes once the loop is over (also after a failed start);
// false when a recording could not be written.
bool WindowGame::finish() {
    engine::Director* const director = engine::Director::getInstance();
    const std::uint64_t frames = frame_.framesRun();
    if (feeder_ && director->isEnded()) {
        // The replayed game ended before its script did: what follows still prints its dumps.
        const ReplayHooks hooks{[&] { toBackground(state_, services_.application()); },
                                [&] { toForeground(state_, services_.application()); }};
        feeder_->finishAfterTheEnd([&](const runner::Command& command) { replayCommand(command, hooks, frames); });
    }
    if (!recorder_) return true;
    // The game as it ended, as the recording's last lines have the runner print it.
    std::cout << runner::storeDump(frames, engine::UserDefault::getInstance()->snapshot()) << '\n'
              << runner::treeDump(frames, director->getSceneStack()) << std::endl;
    if (recorder_->finish()) return true;
    std::cerr << "ironvale: the recording " << options_.recordPath << " could not be written completely\n";
    return false;
}

}  // namespace

int play(const DesktopOptions& given, const std::string& assetRoot, const Fonts& fonts) {
    DesktopOptions options = given;
    std::optional<ScriptFeeder> feeder;
    int status = 0;
    if (!options.replayPath.empty() && !prepareReplay(options, feeder, &status)) return status;
    // A recording runs on a fixed clock, as the runner does: from now unless --time says otherwise.
    if (!options.recordPath.empty() && !options.startTime) options.startTime = static_cast<std::int64_t>(std::time(nullptr));
    // A replay leaves the player's own save alone: its store is in memory unless --store says otherwise.
    const std::string store = feeder && options.storePath.empty() ? std::string() : storeFile(options);
    if (!feeder && store.empty()) return 1;
    if (!options.recordPath.empty()) {
        if (const std::optional<std::string> refused = recordingRefused(options.recordPath, store)) {
            std::cerr << "ironvale: --record: " << *refused << '\n';
            return 2;
        }
    }
    {
        const std::unique_ptr<Window> window = Window::open("ironvale", options.windowWidth, options.windowHeight);
        if (!window) return 1;
        status = WindowGame(options, *window, assetRoot, fonts, store, feeder).play();
    }
    sdl().SDL_Quit();
    return status;
}

}  // namespace desktop
