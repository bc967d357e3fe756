#include "Recorder.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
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

// The file a write to path would really reach: every linked folder on the way, and a link at the
// end that points to nowhere yet, followed, so that two spellings of one file compare equal even
// while the file does not exist (a journal SQLite makes only later).
std::filesystem::path realTarget(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kMostLinks = 40;  // as the kernel's own limit: a loop of links ends here
    std::error_code error;
    fs::path target = fs::absolute(path, error);
    for (int link = 0; link < kMostLinks; ++link) {
        const fs::path resolved = fs::weakly_canonical(target, error);
        if (!error) target = resolved;
        if (!fs::is_symlink(fs::symlink_status(target, error))) break;
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal();
}

}  // namespace

std::optional<std::string> recordingRefused(const std::string& recordPath, const std::string& storePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!storePath.empty()) {
        const fs::path recordTarget = realTarget(recordPath);
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const fs::path store = storePath + suffix;
            const bool same = recordTarget == realTarget(store) || fs::equivalent(recordPath, store, error);
            if (same) return recordPath + " is the store the game plays on (" + store.string() + "): record elsewhere";
        }
    }
    const fs::file_status status = fs::status(recordPath, error);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) return recordPath + " exists and is not a regular file: not replaced";
    std::ifstream in(recordPath, std::ios::binary);
    std::string start(kRecordingHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0 || (got == start.size() && start == kRecordingHeader)) return std::nullopt;
    return recordPath + " exists and is not a recording of this game: not replaced";
}

std::string optionsLine(const RecordedOptions& options) {
    return "--time " + std::to_string(options.startTime) + " --lang " + std::to_string(options.language) +
           " --window " + std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight) +
           " --start " + (options.startAtForge ? "forge" : "app") + " --ads " + (options.adsAvailable ? "ready" : "none");
}

Recorder::Recorder(const std::string& path, const RecordedOptions& options,
                   const std::map<std::string, std::int32_t>& store)
    : out_(path, std::ios::binary | std::ios::trunc), path_(path) {
    if (!out_) throw std::runtime_error("cannot write the recording " + path);
    out_ << kRecordingHeader << optionsLine(options) << "\n"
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
    // The pending frames ran before this command, so they go first, split to respect the runner's
    // limit: were it 1000, 2500 frames would become 1000, 1000 and 500.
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
    // Set only after both dumps, because line() writes nothing once it is true. A later call, such
    // as the destructor's, then just reports the stream's state.
    finished_ = true;
    out_.flush();
    return static_cast<bool>(out_);
}

}  // namespace desktop
