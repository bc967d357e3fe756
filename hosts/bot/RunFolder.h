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

// Adds runs to the output folder, which keeps every run played into it: progress.csv (the rows of
// every run), summary.txt (a line a run) and progress.svg (the chart of them all). A run played
// again replaces its earlier rows and line. Bots writing into one folder at once take turns.
// Throws std::runtime_error when the folder cannot be written.
void addToFolder(const std::string& folder, const std::vector<RunResult>& runs);

// Where a run keeps its store while it plays.
std::string storePathFor(const std::string& folder, const std::string& runName);

}  // namespace bot
