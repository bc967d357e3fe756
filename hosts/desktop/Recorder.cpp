#include "Recorder.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "runner/Script.h"

namespace desktop {

namespace {

// The shortest text that reads back as exactly this value: the runner then hands the engine the
// very design position the window did.
std::string exact(float value) {
    char text[40];
    const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<double>(value));
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

std::string optionsLine(const RecordedOptions& options) {
    return "--time " + std::to_string(options.startTime) + " --lang " + std::to_string(options.language) +
           " --window " + std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight) +
           " --start " + (options.startAtForge ? "forge" : "app") + " --ads " + (options.adsAvailable ? "ready" : "none");
}

Recorder::Recorder(const std::string& path, const RecordedOptions& options,
                   const std::map<std::string, std::int32_t>& store)
    : out_(path, std::ios::binary | std::ios::trunc), path_(path) {
    if (!out_) throw std::runtime_error("cannot write the recording " + path);
    out_ << "# ironvale-sim " << optionsLine(options) << "\n"
         << "# A game played in the window of build/ironvale, recorded. Replay it with the options above:\n"
         << "#   build/ironvale-sim " << optionsLine(options) << " FILE\n";
    if (!store.empty()) {
        out_ << "# The store the game started on, then the start as the game had it.\n";
        for (const auto& [key, value] : store) out_ << "set " << key << ' ' << value << '\n';
        out_ << "restart\n";
    }
    out_.flush();
}

Recorder::~Recorder() { finish(); }

void Recorder::command(const char* name, engine::Vec2 design) {
    line(std::string(name) + " " + exact(design.x) + " " + exact(design.y));
}

void Recorder::line(const std::string& text) {
    if (finished_) return;
    while (pendingFrames_ > 0) {
        const std::int64_t step = std::min(pendingFrames_, runner::kMaxFramesPerCommand);
        out_ << "frames " << step << '\n';
        pendingFrames_ -= step;
    }
    out_ << text << '\n';
}

bool Recorder::finish() {
    if (finished_) return static_cast<bool>(out_);
    line("dump store");
    line("dump tree");
    finished_ = true;
    out_.flush();
    return static_cast<bool>(out_);
}

}  // namespace desktop
