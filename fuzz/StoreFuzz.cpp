// The save store opened on whatever bytes are found at its path, in whatever situation.
//
// Input: one byte choosing the situation, four bytes (little-endian) giving the length of the main
// file's bytes, the main file's bytes, and the rest as its write-ahead log (absent when empty).
// The store opens the file, plays a few frames, is closed and opened again. It must never crash,
// never lose a file it turned down (a moved-aside file keeps every byte), never touch what is not
// a regular file, and keep every value it was given when it saved to a file.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

enum class Situation : std::uint8_t {
    file,              // the bytes are a file at the path
    folder,            // a folder stands at the path
    fifo,              // a FIFO stands at the path
    journalFolder,     // the bytes are the file, and a folder stands where its -wal would go
    heldElsewhere,     // the bytes are a file that another holder has locked
    cutWhileRunning,   // the bytes are the file, cut to nothing after the first frame
    count,
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "store fuzz: %s\n", what);
    std::abort();
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One folder for the whole run, emptied before every input.
const fs::path& scratch() {
    static const fs::path folder = [] {
        // Memory, where there is a file system in memory: the store syncs its file at every close.
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "ironvale-store-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder");
        return fs::path(pattern);
    }();
    return folder;
}

void emptyScratch() {
    for (const auto& entry : fs::directory_iterator(scratch())) fs::remove_all(entry.path());
}

bool anyMovedAside(const fs::path& path, std::string_view bytes) {
    bool found = false;
    const std::string prefix = path.filename().string() + ".broken-";
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) {
            continue;
        }
        if (readBytes(entry.path()) != bytes) fail("a file moved aside lost some of its bytes");
        found = true;
    }
    return found;
}

void playFrames(UserDefault& store, int first, int last) {
    for (int frame = first; frame <= last; ++frame) {
        store.setIntegerForKey("savemygold", 1000 + frame);
        store.addIntegerForKey("backbuttoncnt", 1, {});
        store.setIntegerForKey("weapondata[" + std::to_string(frame) + "]", frame);
        store.commit();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const auto situation = static_cast<Situation>(data[0] % static_cast<std::uint8_t>(Situation::count));
    std::uint32_t mainLength = 0;
    for (int i = 0; i < 4; ++i) mainLength |= std::uint32_t{data[1 + i]} << (8 * i);
    const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const std::string_view mainBytes = rest.substr(0, mainLength);
    const std::string_view walBytes = rest.substr(mainBytes.size());

    emptyScratch();
    const fs::path path = scratch() / "save.db";
    const bool regular = situation != Situation::folder && situation != Situation::fifo;
    if (situation == Situation::folder) {
        fs::create_directory(path);
        writeBytes(path / "letter.txt", mainBytes);
    } else if (situation == Situation::fifo) {
        if (::mkfifo(path.c_str(), 0644) != 0) fail("cannot make a FIFO");
    } else {
        writeBytes(path, mainBytes);
    }
    if (!walBytes.empty() && situation != Situation::journalFolder) writeBytes(path.string() + "-wal", walBytes);
    if (situation == Situation::journalFolder) fs::create_directory(path.string() + "-wal");
    int holder = -1;
    if (situation == Situation::heldElsewhere) {
        holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (holder < 0 || ::flock(holder, LOCK_EX) != 0) fail("cannot hold the file");
    }

    const bool opened = UserDefault::openFile(path.string());
    UserDefault& store = *UserDefault::getInstance();
    const bool fileBacked = store.isFileBacked();
    if (opened && !fileBacked) fail("opened as asked, yet not on a file");
    if (opened && !mainBytes.empty() && !mainBytes.starts_with(std::string_view("SQLite format 3\0", 16))) {
        fail("a file that is no database was taken as a save");
    }
    if (!regular || situation == Situation::journalFolder || situation == Situation::heldElsewhere) {
        if (fileBacked) fail("the store took a path that is not its to take");
    }
    playFrames(store, 0, 0);
    if (situation == Situation::cutWhileRunning && fileBacked) {
        if (::truncate(path.c_str(), 0) != 0) fail("cannot cut the file");
    }
    playFrames(store, 1, 3);
    const bool stillFileBacked = store.isFileBacked();
    UserDefault::close();
    if (holder >= 0) ::close(holder);

    if (situation == Situation::folder) {
        if (!fs::is_directory(path) || readBytes(path / "letter.txt") != mainBytes) fail("the folder was touched");
    } else if (situation == Situation::fifo) {
        if (!fs::is_fifo(path)) fail("the FIFO was touched");
    } else if (situation == Situation::heldElsewhere) {
        if (readBytes(path) != mainBytes) fail("a file held by another was changed");
    }
    if (regular && situation != Situation::cutWhileRunning) anyMovedAside(path, mainBytes);

    if (stillFileBacked) {
        // What was saved must read back.
        if (!UserDefault::openFile(path.string())) fail("a save the store wrote does not reopen cleanly");
        if (store.getIntegerForKey("savemygold") != 1003 || store.getIntegerForKey("weapondata[2]") != 2) {
            fail("a value the store saved did not come back");
        }
        UserDefault::close();
    }
    return 0;
}
