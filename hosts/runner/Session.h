#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backends/CallRecorder.h"
#include "engine/backends/NullRenderer.h"
#include "engine/backends/RecordingAudio.h"
#include "runner/FrameStep.h"
#include "runner/HostedGame.h"
#include "runner/Options.h"
#include "runner/Script.h"
#include "runner/SimPlatform.h"

namespace engine {
class Renderer;
}

namespace runner {

// One headless game, run command by command: the runner's platform, recording audio and
// renderer on the host kit's game (HostedGame: the stand-in host and the store), launched, and
// torn down again when destroyed. The engine's services are process-wide, so only one session may exist at
// a time.
class Session {
public:
    struct Config {
        std::string assetRoot;                 // where the null renderer reads picture sizes; may be empty
        engine::Renderer* renderer = nullptr;  // draw with this one instead (not owned), e.g. a real one
        bool draw = true;                      // false: no renderer at all, for runs nobody watches
        std::uint32_t framesPerCommit = 1;     // see engine::Director::setFramesPerCommit
    };

    // Opens the store and launches the game; throws std::runtime_error when either fails.
    Session(const Options& options, std::ostream& dumps, const Config& config);
    Session(const Options& options, std::ostream& dumps) : Session(options, dumps, Config{}) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the commands in order; a failure throws std::runtime_error naming the line.
    void run(const Script& script);
    void run(const Command& command);

    std::uint64_t framesRun() const { return frame_.framesRun(); }
    // A host event that the game hears before the next frame (a page's overlay's), as a played
    // game's frame step hears it.
    void queueHostEvent(int code) { frame_.queueHostEvent(code); }

private:
    void launch();
    void restart();
    void runFrames(std::int64_t count);
    void touch(Command::Kind kind, double x, double y, int finger);
    void callHost(std::int32_t code, bool fromOwnThread);
    void print(const std::string& dump);

    const Options options_;
    std::ostream& dumps_;
    engine::CallRecorder recorder_;
    SimPlatform platform_;
    engine::RecordingAudio audio_;
    engine::NullRenderer nullRenderer_;
    const std::uint32_t framesPerCommit_;
    HostedGame game_;
    FrameStep frame_;  // counts the frames run since the session began; restart keeps counting
};

}  // namespace runner
