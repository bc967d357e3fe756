#include "runner/Session.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <thread>

#include "ads/AdsCallback.h"
#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/UserDefault.h"
#include "runner/Dumps.h"

namespace runner {

namespace {

engine::Size windowSize(const Options& options) {
    return {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
}

// The runner's platform log is its record of the game's calls (dump log); the store's reports
// are the program's own, on standard error, one whole line in one write.
void storeLogToStandardError(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

}  // namespace

Session::Session(const Options& options, std::ostream& dumps, const Config& config)
    : options_(options),
      dumps_(dumps),
      platform_(options.language.value_or(kRunnerLanguage), windowSize(options), options.startTime, &recorder_),
      audio_(&recorder_),
      nullRenderer_(config.assetRoot),
      framesPerCommit_(config.framesPerCommit),
      game_({.platform = &platform_,
             .audio = &audio_,
             .renderer = !config.draw                   ? nullptr
                         : config.renderer != nullptr ? config.renderer
                                                      : &nullRenderer_,
             .recorder = &recorder_,
             .storePath = options.storePath,
             .storeLog = storeLogToStandardError,
             .adsReady = options.ads != Options::AdsMode::None,
             .first = options.start == Options::StartScene::Forge ? GameApplication::FirstScene::Forge
                                                                  : GameApplication::FirstScene::Normal}),
      frame_({.ran = [this](std::uint64_t frames) { platform_.setFramesRun(frames); }}) {
    // An unusable file is set aside by the store, which then starts afresh at the same path;
    // only a store that cannot live at that path at all is a failure of the run.
    if (!options_.storePath.empty() && !game_.storeIsFileBacked()) {
        throw std::runtime_error("cannot open the store file " + options_.storePath);
    }
    launch();
}

// The members go in reverse: the game first, then the engine's services it ran on.
Session::~Session() = default;

void Session::launch() {
    engine::Director* const director = engine::Director::getInstance();
    director->setFramesPerCommit(framesPerCommit_);
    director->setTraceSink([this](const char* op) {
        recorder_.record({engine::PlatformCall::Kind::Director, op, {}});
    });
    // The game creates its own view; GLView::create sizes it from the platform's window.
    if (!game_.launch()) throw std::runtime_error("the game did not launch");
}

// As a new process would: the store as committed, a fresh director, a fresh application object.
void Session::restart() {
    engine::UserDefault::getInstance()->commit();
    engine::Director* const director = engine::Director::getInstance();
    director->setTraceSink({});
    engine::Director::reset();
    game_.replaceApplication();
    launch();
}

void Session::run(const Script& script) {
    for (const Command& command : script) {
        try {
            run(command);
        } catch (const std::exception& error) {
            throw std::runtime_error("line " + std::to_string(command.line) + ": " + error.what());
        }
    }
}

void Session::run(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Frames: runFrames(command.count); break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap: touch(command.kind, command.x, command.y, command.finger); break;
        case Kind::Key:
            if (!engine::Director::getInstance()->isEnded()) {
                engine::Director::getInstance()->handleKeyReleased(command.value);
            }
            break;
        case Kind::Host: callHost(command.value, false); break;
        case Kind::HostThread: callHost(command.value, true); break;
        case Kind::Background: game_.application().enterBackground(); break;
        case Kind::Foreground: game_.application().enterForeground(); break;
        case Kind::Set: engine::UserDefault::getInstance()->setIntegerForKey(command.key, command.value); break;
        case Kind::Restart: restart(); break;
        case Kind::DumpStore: print(storeDump(frame_.framesRun(), engine::UserDefault::getInstance()->snapshot())); break;
        case Kind::DumpTree: print(treeDump(frame_.framesRun(), engine::Director::getInstance()->getSceneStack())); break;
        case Kind::DumpLog: print(logDump(frame_.framesRun(), recorder_.take())); break;
    }
}

void Session::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        // Once the game has asked to end there is nothing left to run.
        if (frame_.run() == FrameStep::Outcome::NotRun) return;
    }
}

// A finger at design coordinates arrives as window pixels, as on a device, so the engine's own
// conversion back to design units is part of every run.
void Session::touch(Command::Kind kind, double x, double y, int finger) {
    engine::Director* const director = engine::Director::getInstance();
    const engine::GLView* const view = director->getOpenGLView();
    if (view == nullptr || director->isEnded()) return;
    double px = 0.0;
    double py = 0.0;
    view->designToPixels(x, y, &px, &py);
    switch (kind) {
        case Command::Kind::Down: director->handleTouchBegan(finger, px, py); break;
        case Command::Kind::Move: director->handleTouchMoved(finger, px, py); break;
        case Command::Kind::Up: director->handleTouchEnded(finger, px, py); break;
        case Command::Kind::Tap:
            director->handleTouchBegan(finger, px, py);
            director->handleTouchEnded(finger, px, py);
            break;
        default: break;
    }
}

void Session::callHost(std::int32_t code, bool fromOwnThread) {
    if (!fromOwnThread) {
        adsdatavalue(code);
        return;
    }
    std::exception_ptr failure;
    std::thread hostThread([code, &failure] {
        try {
            adsdatavalue(code);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    hostThread.join();
    if (failure) std::rethrow_exception(failure);
}

void Session::print(const std::string& dump) {
    dumps_ << dump << '\n';
    dumps_.flush();
}

}  // namespace runner
