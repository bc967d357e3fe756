#pragma once

#include <string>
#include <vector>

#include "Progress.h"

namespace bot {

// One run's results as they go into the output folder.
struct RunResult {
    std::string name;
    std::vector<ProgressRow> rows;
    std::string summary;  // its summary line
};

// One bot's hold on its output folder, for as long as it plays into it: a second bot on the same
// folder is refused instead of deleting the first one's running stores. The hold is a lock on
// the folder's ".lock"; the processes of the runs share it. The constructor makes the folder
// when it is absent and throws std::runtime_error with a message naming the folder when it
// cannot be made or another bot holds it.
class FolderClaim {
public:
    explicit FolderClaim(const std::string& folder);
    ~FolderClaim();
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

private:
    int descriptor_ = -1;
};

// Makes the store paths of the runs free for them, touching only files this bot made: the store
// of a run whose rows are in the folder's progress.csv is removed; anything else at a store's
// path or its companions' (a FIFO, a folder, a link, a file of someone else's, the store of a run
// that never finished) is left alone and std::runtime_error names it, before anything is removed;
// so is anything but a plain file at an output (progress.csv, summary.txt, progress.svg) or at
// the name it is written under first.
void clearStores(const std::string& folder, const std::vector<std::string>& storePaths);

// Writes text to path, which must be absent or a regular file: a link there is never followed
// (the file is written beside and renamed over, so a reader never sees half of it).
void replaceFile(const std::string& path, const std::string& text);

// Adds runs to the output folder, which keeps every run played into it: progress.csv (the rows of
// every run), summary.txt (a line a run) and progress.svg (the chart of them all). A run played
// again replaces its earlier rows and line. The caller holds the folder's claim. Throws
// std::runtime_error when the folder cannot be written or holds what is not this bot's.
void addToFolder(const std::string& folder, const std::vector<RunResult>& runs);

// Where a run keeps its store while it plays.
std::string storePathFor(const std::string& folder, const std::string& runName);

}  // namespace bot
