#include "Play.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "engine/sdl/SdlLibrary.h"
#include "AdOverlay.h"
#include "FirstPictures.h"
#include "GameServices.h"
#include "HostTexts.h"
#include "Letterbox.h"
#include "Recorder.h"
#include "ScriptFeeder.h"
#include "Window.h"
#include "ads/AdsCallback.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/UserDefault.h"
#include "OverlayLayer.h"
#include "StoreNotice.h"
#include "engine/AssetSource.h"
#include "engine/gles/GlesRenderer.h"
#include "runner/Dumps.h"

namespace desktop {

using engine::sdl;

namespace {

constexpr int kFinger = 0;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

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
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    return path;
}

// The frame loop's own state: which finger is down, whether the app is in the background, and
// the recorder writing it all down, if any.
struct LoopState {
    bool running = true;
    bool fingerDown = false;
    bool background = false;
    std::vector<int> hostEvents;  // reported to the game between frames
    Recorder* recorder = nullptr;
    bool replaying = false;       // the script plays, not the mouse and keyboard
    double aspect = 1.0;          // the picture's width over its height, as the window opened
    Letterbox area;               // where the picture is drawn in the window
    bool fullscreenAsked = false; // F11
    bool muteAsked = false;       // M
    bool overShown = false;       // an overlay or notice was drawn over the last frame shown
    bool exposed = false;         // the window showed again what it held: shown anew
};

void toBackground(LoopState& state, GameApplication& app) {
    if (state.background) return;
    state.background = true;
    if (state.recorder) state.recorder->background();
    app.enterBackground();
}

void toForeground(LoopState& state, GameApplication& app) {
    if (!state.background) return;
    state.background = false;
    if (state.recorder) state.recorder->foreground();
    app.enterForeground();
}

// Where a window pixel is in design units, as the engine converts it.
engine::Vec2 designAt(double px, double py) {
    const engine::GLView* const view = engine::Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->pixelsToDesign(px, py) : engine::Vec2{};
}

void fingerDown(LoopState& state, double px, double py) {
    if (state.recorder) state.recorder->fingerDown(designAt(px, py));
    engine::Director::getInstance()->handleTouchBegan(kFinger, px, py);
}

void fingerMove(LoopState& state, double px, double py) {
    if (state.recorder) state.recorder->fingerMove(designAt(px, py));
    engine::Director::getInstance()->handleTouchMoved(kFinger, px, py);
}

void fingerUp(LoopState& state, double px, double py) {
    if (state.recorder) state.recorder->fingerUp(designAt(px, py));
    engine::Director::getInstance()->handleTouchEnded(kFinger, px, py);
}

void keyReleased(LoopState& state, int code) {
    if (state.recorder) state.recorder->keyReleased(code);
    engine::Director::getInstance()->handleKeyReleased(code);
}

bool isPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP: return true;
        case SDL_WINDOWEVENT:
            return event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        default: return false;
    }
}

void append(std::vector<int>& to, const std::vector<int>& events) { to.insert(to.end(), events.begin(), events.end()); }

void handleEvent(const SDL_Event& event, LoopState& state, GameServices& services, AdOverlay& overlay, const Window& window) {
    engine::Director* const director = engine::Director::getInstance();
    // The window's own keys work in a replay too; they are not the game's input.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        if (event.key.keysym.sym == SDLK_F11) state.fullscreenAsked = true;
        if (event.key.keysym.sym == SDLK_m) state.muteAsked = true;
    }
    if (state.replaying && isPlayerInput(event)) return;  // a replay plays what was recorded, nothing more
    // The pointer over the picture, not over the window: the bars beside it lie outside the game.
    const auto pictureX = [&](int x) { return static_cast<double>(x - state.area.x); };
    const auto pictureY = [&](int y) { return static_cast<double>(y - state.area.top); };
    switch (event.type) {
        case SDL_QUIT: state.running = false; break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (overlay.isOpen()) {
                int w = 0, h = 0;
                window.size(&w, &h);
                append(state.hostEvents, overlay.click(event.button.x, event.button.y, w, nowMillis()));
                break;
            }
            state.fingerDown = true;
            fingerDown(state, pictureX(event.button.x), pictureY(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (state.fingerDown && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                fingerMove(state, pictureX(event.motion.x), pictureY(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !state.fingerDown) break;
            state.fingerDown = false;
            fingerUp(state, pictureX(event.button.x), pictureY(event.button.y));
            break;
        case SDL_KEYDOWN:
            if (!isBackKey(event.key.keysym.sym) || event.key.repeat != 0 || overlay.isOpen()) break;
            director->handleKeyPressed(engine::kKeyBack);
            break;
        case SDL_KEYUP:
            if (!isBackKey(event.key.keysym.sym)) break;
            if (overlay.isOpen()) {
                append(state.hostEvents, overlay.back(nowMillis()));
                break;
            }
            keyReleased(state, engine::kKeyBack);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: state.running = false; break;
                case SDL_WINDOWEVENT_EXPOSED: state.exposed = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = 0, h = 0;
                    window.size(&w, &h);
                    state.area = letterbox(w, h, state.aspect);
                    const engine::Size size{static_cast<float>(state.area.width), static_cast<float>(state.area.height)};
                    services.platform().setFrameSize(size);
                    if (engine::GLView* const view = director->getOpenGLView()) view->setFrameSize(size);
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: toBackground(state, services.application()); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: toForeground(state, services.application()); break;
                default: break;
            }
            break;
        default: break;
    }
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
        int width = 0, height = 0;
        window->size(&width, &height);
        const engine::FileAssetSource assets(assetRoot);
        engine::GlesRenderer renderer(assets);
        renderer.setOutputSize(width, height);
        // The window's buffers keep nothing once shown: the renderer keeps the frame, and a frame
        // that changed nothing is not shown again.
        renderer.setKeptPixels(engine::GlesRenderer::KeptPixels::own);
        const int language = options.language.value_or(engine::DesktopPlatform::languageFromEnvironment());
        const std::string& fontPath = needsCjkFont(language) && !fonts.cjk.empty() ? fonts.cjk : fonts.latin;
        AdOverlay overlay(fontPath, language);
        StoreNotice storeNotice(fontPath, {hostText(HostText::SaveNotSaved, language), hostText(HostText::AboutYourSave, language)});
        StoreNotice linkNotice(fontPath, {hostText(HostText::LinkNotOpened, language), hostText(HostText::LinkNotOpened, language)});
        StoreNotice soundNotice(fontPath, {});
        std::uint64_t soundChanges = 0;
        std::string soundSaid;
        std::uint64_t linkSerial = 0;
        std::string linkSaid;
        OverlayLayer overlayLayer;
        GameServices services(options, &renderer, {static_cast<float>(width), static_cast<float>(height)}, assetRoot, store);
        if (!store.empty() && !services.storeIsFileBacked()) {
            std::cerr << "ironvale: the store cannot live at " << store << ": this game will not be saved\n";
        }
        if (feeder) {
            for (const runner::Command& set : feeder->takeOpeningStore()) {
                engine::UserDefault::getInstance()->setIntegerForKey(set.key, set.value);
            }
        }
        LoopState state;
        state.replaying = feeder.has_value();
        state.aspect = static_cast<double>(width) / std::max(1, height);
        state.area = letterbox(width, height, state.aspect);
        std::unique_ptr<Recorder> recorder;
        if (!options.recordPath.empty()) {
            RecordedOptions recorded;
            recorded.startTime = *options.startTime;
            recorded.language = services.platform().currentLanguage();
            recorded.windowWidth = width;
            recorded.windowHeight = height;
            recorded.startAtForge = options.start == DesktopOptions::StartScene::Forge;
            recorded.adsAvailable = options.adsAvailable();
            try {
                recorder = std::make_unique<Recorder>(options.recordPath, recorded,
                                                      engine::UserDefault::getInstance()->snapshot());
            } catch (const std::exception& error) {
                std::cerr << "ironvale: " << error.what() << '\n';
                status = 1;
                state.running = false;
            }
            state.recorder = recorder.get();
        }
        if (!state.replaying) {
            // In a replay the host's answers are the script's.
            services.host().setOnCall([&](const std::string& method) {
                if ((method == "adsFunction" || method == "adsFunction2") && options.adsAvailable()) {
                    append(state.hostEvents, overlay.openRewarded(nowMillis()));
                } else if (method == "fullads2") {
                    append(state.hostEvents, overlay.openFullScreen(nowMillis()));
                }
            });
        }
        if (state.running && !services.launch()) {
            std::cerr << "ironvale: the game did not start\n";
            status = 1;
            state.running = false;
        }
        // The window's context is made once the game stands, while its first pictures are decoded.
        if (state.running && !startDriverBesideFirstPictures(assets, renderer, [&] { return window->makeContext(); })) {
            status = 1;
            state.running = false;
        }

        const ReplayHooks replayHooks{[&] { toBackground(state, services.application()); },
                                      [&] { toForeground(state, services.application()); }};
        engine::Director* const director = engine::Director::getInstance();
        std::uint64_t frames = 0;
        using Clock = std::chrono::steady_clock;
        Clock::time_point nextFrame = Clock::now();
        while (state.running) {
            SDL_Event event;
            // In the background the frame loop stands still: wait for the window to come back.
            if (state.background && !state.replaying && sdl().SDL_WaitEventTimeout(&event, 250) != 0) {
                handleEvent(event, state, services, overlay, *window);
            }
            while (state.running && sdl().SDL_PollEvent(&event) != 0) handleEvent(event, state, services, overlay, *window);
            if (feeder && state.running &&
                !feeder->nextFrame([&](const runner::Command& command) { replayCommand(command, replayHooks, frames); })) {
                break;  // the replay has played its last frame
            }
            append(state.hostEvents, overlay.tick(nowMillis()));
            for (const int code : state.hostEvents) {
                if (state.recorder) state.recorder->hostAnswered(code);
                adsdatavalue(code);
            }
            state.hostEvents.clear();
            // A game that asked to end between frames (its exit button) runs no frame after it.
            if (!state.running || director->isEnded()) break;

            if (state.fullscreenAsked) window->toggleFullscreen();
            if (state.muteAsked) {
                services.audio().setMuted(!services.audio().isMuted());
                soundSaid = hostText(services.audio().isMuted() ? HostText::SoundOff : HostText::SoundOn, language);
                ++soundChanges;
            }
            state.fullscreenAsked = state.muteAsked = false;

            int w = 0, h = 0;
            window->size(&w, &h);
            renderer.setOutputSize(state.area.width, state.area.height);
            renderer.setOutputOrigin(state.area.x, state.area.bottom);
            director->mainLoop();
            services.platform().setFramesRun(++frames);
            if (state.recorder) state.recorder->frameRan();
            if (director->isEnded()) break;
            if (!state.background) {
                storeNotice.update(engine::UserDefault::getInstance()->lastReport(), nowMillis());
                // The notice's text is made once a trouble, not once a frame.
                if (const engine::DesktopPlatform::LinkTrouble link = services.platform().linkTrouble();
                    link.serial != linkSerial) {
                    linkSerial = link.serial;
                    linkSaid = hostText(HostText::OpenInBrowser, language, link.address);
                }
                linkNotice.update({linkSerial, linkSaid, false}, nowMillis());
                soundNotice.update({soundChanges, soundSaid, false}, nowMillis());
                const bool over = overlay.isOpen() || storeNotice.isShown() || linkNotice.isShown() || soundNotice.isShown();
                // Drawn over (or no longer), or uncovered: the frame is shown anew though it did not change.
                const bool showAnew = over || state.overShown || state.exposed;
                if (showAnew && !renderer.presentedLastFrame()) renderer.presentKeptFrame();
                state.overShown = over;
                state.exposed = false;
                if (over) {
                    if (SDL_Renderer* const painter = overlayLayer.begin(w, h)) {
                        overlay.draw(painter, w, h, nowMillis());
                        storeNotice.draw(painter, w, h);
                        linkNotice.draw(painter, w, h);
                        soundNotice.draw(painter, w, h);
                        overlayLayer.end();
                    }
                }
                if (showAnew || renderer.presentedLastFrame()) window->show(state.area);
            }
            // The sound library and the device are opened once the first frame is on screen rather
            // than before it (a sound asked for sooner opens them itself).
            if (frames == 1) services.audio().open();

            // 60 frames a second, sleeping between them; a late frame does not cause a burst.
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(director->getAnimationInterval()));
            nextFrame += interval;
            const Clock::time_point now = Clock::now();
            if (nextFrame > now) {
                std::this_thread::sleep_until(nextFrame);
            } else if (now - nextFrame > interval * 15) {
                nextFrame = now;
            }
        }
        if (feeder && director->isEnded()) {
            // The replayed game ended before its script did: what follows still prints its dumps.
            feeder->finishAfterTheEnd([&](const runner::Command& command) { replayCommand(command, replayHooks, frames); });
        }
        if (recorder) {
            // The game as it ended, as the recording's last lines have the runner print it.
            std::cout << runner::storeDump(frames, engine::UserDefault::getInstance()->snapshot()) << '\n'
                      << runner::treeDump(frames, director->getSceneStack()) << std::endl;
            if (!recorder->finish()) {
                std::cerr << "ironvale: the recording " << options.recordPath << " could not be written completely\n";
                status = 1;
            }
        }
    }
    sdl().SDL_Quit();
    return status;
}

}  // namespace desktop
