#include "RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Chart.h"

namespace bot {

namespace {

namespace fs = std::filesystem;

// An advisory lock on the folder's lock file, held for the life of the object.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + file.string());
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    const int fd_;
};

// Written beside, then renamed over: a reader never sees half a file.
void replaceFile(const fs::path& path, const std::string& text) {
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

std::vector<ProgressRow> earlierRows(const fs::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) return {};
    std::optional<std::vector<ProgressRow>> rows = readCsv(in);
    if (!rows) throw std::runtime_error(csv.string() + " is not a progress file of this bot; give another --out");
    return std::move(*rows);
}

// summary.txt: a line a run, "NAME: ...".
std::string mergedSummary(const fs::path& file, const std::vector<RunResult>& runs) {
    std::set<std::string> replaced;
    for (const RunResult& run : runs) replaced.insert(run.name);
    std::ostringstream out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::string name = line.substr(0, line.find(':'));
        if (!line.empty() && replaced.count(name) == 0) out << line << '\n';
    }
    for (const RunResult& run : runs) out << run.summary << '\n';
    return out.str();
}

}  // namespace

std::string storePathFor(const std::string& folder, const std::string& runName) {
    return (fs::path(folder) / (runName + ".db")).string();
}

void addToFolder(const std::string& folder, const std::vector<RunResult>& runs) {
    const fs::path dir(folder);
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) throw std::runtime_error("cannot make the folder " + folder + ": " + error.message());
    const FolderLock lock(dir / ".lock");

    std::vector<ProgressRow> newRows;
    for (const RunResult& run : runs) newRows.insert(newRows.end(), run.rows.begin(), run.rows.end());
    const std::vector<ProgressRow> rows = mergeRuns(earlierRows(dir / "progress.csv"), newRows);

    std::ostringstream csv;
    writeCsv(csv, rows);
    replaceFile(dir / "progress.csv", csv.str());
    replaceFile(dir / "summary.txt", mergedSummary(dir / "summary.txt", runs));
    replaceFile(dir / "progress.svg", progressChart(rows));
}

}  // namespace bot
