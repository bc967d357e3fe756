#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "runner/Script.h"

namespace desktop {

// The options on a recording's first line ("# ironvale-sim --time ..."), as arguments; none when
// the script does not start with such a line.
std::optional<std::vector<std::string>> recordedArguments(const std::string& scriptText);

// Plays a runner script into the window's frame loop: before each frame it hands over the commands
// due before that frame.
class ScriptFeeder {
public:
    explicit ScriptFeeder(runner::Script script);

    // The store values the script sets before its first frame, followed by a restart: they are
    // written before the game starts, which is what that restart does in the runner. The feeder
    // then begins after them.
    std::vector<runner::Command> takeOpeningStore();

    // Applies the commands due before the next frame; false when the script has ended.
    bool nextFrame(const std::function<void(const runner::Command&)>& apply);
    // The game has ended: the rest of the script runs with no frame (its dumps still print).
    void finishAfterTheEnd(const std::function<void(const runner::Command&)>& apply);

private:
    const runner::Script script_;
    std::size_t next_ = 0;
    std::int64_t framesLeft_ = 0;
};

// Reads and checks the replay's script before anything starts and takes the options its first
// line recorded (the store stays the one given on the command line). False, with a message on
// standard error and the exit status, when it cannot be played.
bool prepareReplay(DesktopOptions& options, std::optional<ScriptFeeder>& feeder, int* status);

// What a replayed command asks of the window's own loop.
struct ReplayHooks {
    std::function<void()> background;
    std::function<void()> foreground;
};

// One command of a replayed script, run into the window's game as the runner runs it; dumps go to
// standard output. A restart or a log dump is the runner's alone: it is skipped, with a message.
void replayCommand(const runner::Command& command, const ReplayHooks& hooks, std::uint64_t frames);

}  // namespace desktop
