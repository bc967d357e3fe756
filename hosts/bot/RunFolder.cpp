/*
 * Looks after the bot's output folder: it claims the folder with a lock, clears the stores of
 * earlier runs and adds finished runs to the three output files. A caller holds a FolderClaim
 * throughout, calls clearStores before playing and addToFolder afterwards. The run names in
 * progress.csv decide which stores may be removed. Output files are written through replaceFile,
 * and paths are examined without following links.
 */
#include "RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Chart.h"

namespace bot {

namespace {

namespace fs = std::filesystem;

// What stands at a path, without following a link: empty for a regular file or nothing.
std::string notAPlainFile(const fs::path& path) {
    struct stat status {};
    // Any failure of lstat, not only a missing file, gives the empty answer as well.
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    if (S_ISLNK(status.st_mode)) return "a symbolic link";
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    return "not a regular file";
}

// Uses lstat, so a link that points nowhere still counts as present.
bool present(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// what: the kind of thing at the path, or empty for a file of someone else's.
void refuse(const fs::path& path, const std::string& what) {
    throw std::runtime_error(path.string() + " is " + (what.empty() ? "" : what + ", ") +
                             "not a file this bot made; move it away or give another --out");
}

void requirePlainOrAbsent(const fs::path& path) {
    const std::string what = notAPlainFile(path);
    if (!what.empty()) refuse(path, what);
}

std::vector<ProgressRow> earlierRows(const fs::path& csv) {
    // Comes before the open, since opening a FIFO for reading would wait for a writer.
    requirePlainOrAbsent(csv);
    std::ifstream in(csv, std::ios::binary);
    if (!in) return {};
    std::optional<std::vector<ProgressRow>> rows = readCsv(in);
    // Throws rather than starting afresh, because addToFolder would then replace a file it could
    // not read.
    if (!rows) throw std::runtime_error(csv.string() + " is not a progress file of this bot; give another --out");
    return std::move(*rows);
}

// summary.txt: a line a run, "NAME: ...".
std::string mergedSummary(const fs::path& file, const std::vector<RunResult>& runs) {
    requirePlainOrAbsent(file);
    std::set<std::string> replaced;
    for (const RunResult& run : runs) replaced.insert(run.name);
    std::ostringstream out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // "greedy: level 5 ..." gives "greedy", which does not match "greedy-ads". A line without
        // a colon is compared whole.
        const std::string name = line.substr(0, line.find(':'));
        if (!line.empty() && replaced.count(name) == 0) out << line << '\n';
    }
    for (const RunResult& run : runs) out << run.summary << '\n';
    return out.str();
}

}  // namespace

FolderClaim::FolderClaim(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make the folder " + folder + ": " + error.message());
    const fs::path lock = fs::path(folder) / ".lock";
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps it from waiting on a special
    // file. A forked child shares this descriptor and with it the lock; O_CLOEXEC drops it on
    // exec.
    descriptor_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat status {};
    // fstat examines the file that was opened, whatever the path names by now; notAPlainFile below
    // only finds the words for the message.
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string what = notAPlainFile(lock);
        // Closed by hand, because the destructor does not run when the constructor throws.
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!what.empty()) refuse(lock, what);
        throw std::runtime_error("cannot lock " + lock.string());
    }
    // LOCK_NB fails at once instead of waiting for the other bot to finish.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        throw std::runtime_error("the folder " + folder + " is in use by another ironvale-bot; give another --out");
    }
}

// The lock ends when the last process sharing the descriptor closes it. The ".lock" file stays: if
// it were removed, two bots could each lock a different file of that name.
FolderClaim::~FolderClaim() { ::close(descriptor_); }

void clearStores(const std::string& folder, const std::vector<std::string>& storePaths) {
    // The runs whose rows are in the folder's progress file are this bot's: their stores are too.
    std::set<std::string> made;
    for (const ProgressRow& row : earlierRows(fs::path(folder) / "progress.csv")) made.insert(row.run);
    // Every path is checked before anything is removed or played: a refusal leaves the folder as
    // it was, and comes before the runs rather than after them.
    for (const char* output : {"progress.csv", "summary.txt", "progress.svg"}) {
        requirePlainOrAbsent(fs::path(folder) / output);
        // replaceFile unlinks whatever has this name, so it is checked here too.
        requirePlainOrAbsent(fs::path(folder) / (std::string(output) + ".partial"));
    }
    for (const std::string& store : storePaths) {
        // Undoes storePathFor: "greedy-ads.db" gives back "greedy-ads", the name its rows carry.
        const std::string name = fs::path(store).stem().string();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const fs::path path = store + suffix;
            requirePlainOrAbsent(path);
            if (present(path) && made.count(name) == 0) refuse(path, "");
        }
    }
    for (const std::string& store : storePaths) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((store + suffix).c_str());
    }
}

void replaceFile(const std::string& target, const std::string& text) {
    const fs::path path(target);
    requirePlainOrAbsent(path);
    // Beside the target, hence on the same file system, where a rename replaces the target in one
    // step.
    const fs::path partial = path.string() + ".partial";
    // A leftover of an interrupted write is ours to remove, as long as it is a plain file.
    requirePlainOrAbsent(partial);
    ::unlink(partial.c_str());
    // O_EXCL fails if something has taken the name since the unlink, so the text goes only into a
    // new file.
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) throw std::runtime_error("cannot write " + partial.string() + ": " + std::strerror(errno));
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        // write may take fewer bytes than offered: if 4096 of 10000 go out, the next round starts
        // at 4096.
        const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
        written = wrote > 0;
        if (written) done += static_cast<std::size_t>(wrote);
    }
    // close stands first so that it also runs after a failed write; its own failure counts as a
    // failed write.
    written = ::close(descriptor) == 0 && written;
    if (!written) throw std::runtime_error("cannot write " + partial.string());
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

std::string storePathFor(const std::string& folder, const std::string& runName) {
    return (fs::path(folder) / (runName + ".db")).string();
}

void addToFolder(const std::string& folder, const std::vector<RunResult>& runs) {
    const fs::path dir(folder);

    std::vector<ProgressRow> newRows;
    for (const RunResult& run : runs) newRows.insert(newRows.end(), run.rows.begin(), run.rows.end());
    const std::vector<ProgressRow> rows = mergeRuns(earlierRows(dir / "progress.csv"), newRows);

    std::ostringstream csv;
    writeCsv(csv, rows);
    // Goes first because clearStores learns from it which stores it may remove: should a later
    // write throw, the new runs are already recorded. Each file is replaced whole, but not the
    // three together.
    replaceFile((dir / "progress.csv").string(), csv.str());
    // The old summary is read in full before replaceFile starts to replace it.
    replaceFile((dir / "summary.txt").string(), mergedSummary(dir / "summary.txt", runs));
    replaceFile((dir / "progress.svg").string(), progressChart(rows));
}

}  // namespace bot
