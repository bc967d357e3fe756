/*
 * Replays a script inside the window's game. prepareReplay parses the script, takes over the
 * recorded options and creates the feeder. takeOpeningStore can then lift out the initial store
 * values, after which each nextFrame call yields the commands due and says whether a frame should
 * follow. Those commands are meant for replayCommand, which drives the director, the store, the
 * host callback or the window's hooks. One position in the script is shared by all the feeder's
 * methods, so a command is handed out once.
 */
#include "ScriptFeeder.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "Recorder.h"
#include "ads/AdsCallback.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/UserDefault.h"
#include "runner/Dumps.h"
#include "runner/RunMain.h"

namespace desktop {

namespace {


}  // namespace

std::optional<std::vector<std::string>> recordedArguments(const std::string& scriptText) {
    // Without a newline find gives npos, and substr then takes the whole text as the first line.
    const std::string first = scriptText.substr(0, scriptText.find('\n'));
    if (first.rfind(kRecordingHeader, 0) != 0) return std::nullopt;
    std::istringstream words(first.substr(kRecordingHeader.size()));
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    return args;
}

ScriptFeeder::ScriptFeeder(runner::Script script) : script_(std::move(script)) {}

// Takes effect only for an unbroken run of sets closed by a restart. For set, set, restart, frames
// it returns the two sets and moves next_ to 3, the frames. If the restart is missing, next_ stays
// put and the sets are handed out later by nextFrame as ordinary commands.
std::vector<runner::Command> ScriptFeeder::takeOpeningStore() {
    std::size_t end = next_;
    while (end < script_.size() && script_[end].kind == runner::Command::Kind::Set) ++end;
    if (end == next_ || end >= script_.size() || script_[end].kind != runner::Command::Kind::Restart) return {};
    std::vector<runner::Command> sets(script_.begin() + static_cast<std::ptrdiff_t>(next_),
                                   script_.begin() + static_cast<std::ptrdiff_t>(end));
    next_ = end + 1;
    return sets;
}

void ScriptFeeder::finishAfterTheEnd(const std::function<void(const runner::Command&)>& apply) {
    // Drops what is left of the current frames command; later ones are skipped below, while every
    // other command is still applied in order.
    framesLeft_ = 0;
    while (next_ < script_.size()) {
        const runner::Command& command = script_[next_++];
        if (command.kind != runner::Command::Kind::Frames) apply(command);
    }
}

// For the script down, frames 2, up: the first call applies down, loads 2 and returns true with 1
// left; the second returns true with 0 left; the third applies up, reaches the end and returns
// false. Commands after the last frames are therefore applied by the call that returns false.
bool ScriptFeeder::nextFrame(const std::function<void(const runner::Command&)>& apply) {
    while (framesLeft_ == 0 && next_ < script_.size()) {
        const runner::Command& command = script_[next_++];
        // A count of 0 leaves framesLeft_ at 0, so the loop simply goes on to the next command.
        if (command.kind == runner::Command::Kind::Frames) {
            framesLeft_ = command.count;
        } else {
            apply(command);
        }
    }
    if (framesLeft_ == 0) return false;
    --framesLeft_;
    return true;
}

// A replay's script, checked before anything starts, and the options its first line records
// (the store stays the one given on the command line). False with a message when it cannot run.
bool prepareReplay(DesktopOptions& options, std::optional<ScriptFeeder>& feeder, int* status) {
    // The script is read once, with the runner's bounds, so that a pipe plays too; its first line
    // holds the options a recording was made with.
    std::string text;
    runner::Script script;
    try {
        script = runner::readScript(options.replayPath, std::cin, &text);
    } catch (const runner::ScriptError& error) {
        std::cerr << options.replayPath << ": " << error.what() << '\n';
        *status = runner::kExitBadInput;
        return false;
    } catch (const std::exception& error) {
        std::cerr << "ironvale: " << error.what() << '\n';
        *status = runner::kExitFailure;
        return false;
    }
    if (const std::optional<std::vector<std::string>> recorded = recordedArguments(text)) {
        try {
            const DesktopOptions played = parseOptions(*recorded);
            // The assignment below replaces the whole GameOptions part, store path included, so
            // the path is saved first and put back. Fields that belong to DesktopOptions alone,
            // such as replayPath, keep their command-line values. parseOptions runs before
            // anything is assigned, so a bad first line leaves options unchanged.
            const std::string store = options.storePath;
            static_cast<runner::GameOptions&>(options) = played;
            options.storePath = store;
        } catch (const UsageError& error) {
            std::cerr << options.replayPath << ": the options on its first line: " << error.what() << '\n';
            *status = runner::kExitBadInput;
            return false;
        }
    }
    feeder.emplace(std::move(script));
    return true;
}

// One command of a replayed script, as the runner would run it, into the window's game.
void replayCommand(const runner::Command& command, const ReplayHooks& hooks, std::uint64_t frames) {
    engine::Director* const director = engine::Director::getInstance();
    using Kind = runner::Command::Kind;
    // Scripts hold design units while the director's touch handlers take window pixels. With no
    // view there is nothing to convert with, and the touch is dropped.
    const auto pixels = [&](double* px, double* py) {
        const engine::GLView* const view = director->getOpenGLView();
        if (view == nullptr) return false;
        view->designToPixels(command.x, command.y, px, py);
        return true;
    };
    double px = 0.0, py = 0.0;
    // Once the game has asked to end, fingers and keys reach nothing, as in the runner.
    const bool ended = director->isEnded();
    switch (command.kind) {
        case Kind::Down:
            if (!ended && pixels(&px, &py)) director->handleTouchBegan(command.finger, px, py);
            break;
        case Kind::Move:
            if (!ended && pixels(&px, &py)) director->handleTouchMoved(command.finger, px, py);
            break;
        case Kind::Up:
            if (!ended && pixels(&px, &py)) director->handleTouchEnded(command.finger, px, py);
            break;
        case Kind::Tap:
            if (!ended && pixels(&px, &py)) {
                director->handleTouchBegan(command.finger, px, py);
                director->handleTouchEnded(command.finger, px, py);
            }
            break;
        case Kind::Key:
            if (!ended) director->handleKeyReleased(command.value);
            break;
        case Kind::Host: adsdatavalue(command.value); break;
        case Kind::HostThread: {
            // The callback runs on a thread of its own, as the command asks, but the join makes it
            // return before the next command is applied, which keeps the script's order.
            std::thread host([code = command.value] { adsdatavalue(code); });
            host.join();
            break;
        }
        case Kind::Background: hooks.background(); break;
        case Kind::Foreground: hooks.foreground(); break;
        case Kind::Set: engine::UserDefault::getInstance()->setIntegerForKey(command.key, command.value); break;
        case Kind::DumpStore:
            std::cout << runner::storeDump(frames, engine::UserDefault::getInstance()->snapshot()) << std::endl;
            break;
        case Kind::DumpTree: std::cout << runner::treeDump(frames, director->getSceneStack()) << std::endl; break;
        case Kind::Restart:
        case Kind::DumpLog:
            std::cerr << "ironvale: line " << command.line << " of the replay (a restart or dump log) is for the runner; "
                      << "skipped in the window\n";
            break;
        case Kind::Frames: break;
    }
}

}  // namespace desktop
