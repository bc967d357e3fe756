#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace desktop {

// The options a recorded game was played with, written as the recording's first line so that the
// runner (and --replay) start the same game: the clock's fixed start, the language, the window,
// the first scene and the advertisements.
struct RecordedOptions {
    std::int64_t startTime = 0;
    int language = 1;
    int windowWidth = 0;
    int windowHeight = 0;
    bool startAtForge = false;
    bool adsAvailable = true;
};

// "--time T --lang N --window WxH --start app|forge --ads ready|none", as both the runner and the
// desktop program read them.
std::string optionsLine(const RecordedOptions& options);

// Every recording starts with the runner's command line: a file that does not is no recording.
inline constexpr std::string_view kRecordingHeader = "# ironvale-sim ";

// Why a recording may not be written at `recordPath`, or nothing when it may: the recording never
// replaces the store the game plays on (nor its journal files), nor anything that is not an
// earlier recording (a folder, a FIFO, another program's file).
std::optional<std::string> recordingRefused(const std::string& recordPath, const std::string& storePath);

// Writes the game as it is played as a runner script: every touch (in design units), key release,
// trip to the background and back, and answer of the host, each after the frames that ran before
// it. The runner plays the script to the same store and the same scene tree.
class Recorder {
public:
    // Opens (replaces) the file and writes the header. A game that does not start on an empty store
    // starts its script with the store's values and a restart, so that the runner starts from them.
    // Throws std::runtime_error when the file cannot be written.
    Recorder(const std::string& path, const RecordedOptions& options, const std::map<std::string, std::int32_t>& store);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void fingerDown(engine::Vec2 design) { command("down", design); }
    void fingerMove(engine::Vec2 design) { command("move", design); }
    void fingerUp(engine::Vec2 design) { command("up", design); }
    void keyReleased(int code) { line("key " + std::to_string(code)); }
    void hostAnswered(int code) { line("host " + std::to_string(code)); }
    void background() { line("background"); }
    void foreground() { line("foreground"); }
    void frameRan() { ++pendingFrames_; }

    // The frames still pending, then the dumps of the game as it ended; false when the file could
    // not be written completely.
    bool finish();

private:
    void command(const char* name, engine::Vec2 design);
    void line(const std::string& text);

    std::ofstream out_;
    std::string path_;
    std::int64_t pendingFrames_ = 0;
    bool finished_ = false;
};

}  // namespace desktop
