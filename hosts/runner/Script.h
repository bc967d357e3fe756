#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One line of a runner script, checked and ready to run.
struct Command {
    enum class Kind {
        Frames,      // frames N
        Down,        // down X Y [FINGER]
        Move,        // move X Y [FINGER]
        Up,          // up X Y [FINGER]
        Tap,         // tap X Y [FINGER]: down then up, no frame between
        Key,         // key CODE: a key release
        Host,        // host CODE: the native callback on the main thread
        HostThread,  // host-thread CODE: the same from a thread of its own
        Background,
        Foreground,
        Set,         // set KEY VALUE
        Restart,
        DumpStore,
        DumpTree,
        DumpLog,
    };

    Kind kind = Kind::Frames;
    std::int64_t line = 0;    // 1-based line number in the script
    double x = 0.0;           // design units, for the touch commands
    double y = 0.0;
    int finger = 0;           // the touch commands' finger (its id, as the device numbers it)
    std::int64_t count = 0;   // frames
    std::int32_t value = 0;   // key code, callback code, or the value of set
    std::string key;          // store key of set
};

using Script = std::vector<Command>;

// A bad script line; what() reads "line N: what is wrong".
class ScriptError : public std::runtime_error {
public:
    ScriptError(std::int64_t line, const std::string& problem)
        : std::runtime_error("line " + std::to_string(line) + ": " + problem), line_(line) {}
    std::int64_t line() const { return line_; }

private:
    std::int64_t line_;
};

inline constexpr std::int64_t kMaxFramesPerCommand = 10'000'000;
inline constexpr double kMaxCoordinate = 100'000.0;  // design units; the screen is 640 wide
inline constexpr int kMaxFinger = 31;                 // finger ids run from 0, one a finger down

// One command fits on a line many times over; a longer line is no script (it is /dev/zero, say),
// and it must not be read into memory without end.
inline constexpr std::size_t kMaxLineBytes = 4096;

// The commands of a script are all held before the first runs, so their number is bounded too: an
// endless stream of good lines is refused instead of filling the memory. A million commands is
// hours of recorded play (the frames between two touches are one command).
inline constexpr std::size_t kMaxCommands = 1'000'000;

// Checks a script as its bytes arrive, in pieces of any size: one command a line, blank lines and
// lines starting with '#' ignored. The script is never held whole, only its commands. Throws
// ScriptError for the first bad line, for a line as soon as it grows past kMaxLineBytes, and for
// the command past kMaxCommands.
class ScriptReader {
public:
    void feed(std::string_view bytes);
    Script finish();  // the last line needs no newline
    // The script's first line as it was read (a recording's options are there), once it is read.
    const std::string& firstLine() const { return firstLine_; }

private:
    void endLine();

    Script script_;
    std::string line_;
    std::string firstLine_;
    std::int64_t number_ = 1;  // 64 bits: 2^31 blank lines are still counted right
};

// The whole text at once, checked before anything runs.
Script parseScript(std::string_view text);

}  // namespace runner
