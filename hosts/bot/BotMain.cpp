/*
 * Turns the command line into one run for each chosen policy and collects the results in the
 * output folder. A lone run is played in this process; several are forked into children, which
 * pass their results back through hidden files that the parent reads once the children have ended.
 * The folder is claimed first, then the old stores are cleared, then the runs are played and
 * added, and the claim is held until the folder is written. The summaries are printed last.
 */
#include "BotMain.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BotOptions.h"
#include "Playthrough.h"
#include "RunFolder.h"
#include "Shopper.h"

namespace bot {

namespace {

namespace fs = std::filesystem;

// kExitDone and kExitFailure serve twice: as the program's own status and as the status with which
// a forked run tells playInParallel how it went.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;

RunPlan planFor(const BotOptions& options, Policy policy) {
    RunPlan plan;
    plan.name = runName(policy, options.ads, options.seed);
    plan.policy = policy;
    plan.ads = options.ads;
    plan.seed = options.seed;
    // The length is rounded to whole minutes and kept at 1 or more: 0.25 hours gives 15, while
    // 0.001 hours is 0.06 minutes, rounds to 0 and is raised to 1.
    plan.minutes = std::max<std::int64_t>(1, std::llround(options.hours * 60.0));
    plan.storePath = storePathFor(options.outDir, plan.name);
    return plan;
}

// The milestones are boiled down to the summary line here, so a result is a name, rows and one
// line of text, which is all that a hand-over file has to carry.
RunResult play(const RunPlan& plan) {
    const RunOutcome outcome = playRun(plan);
    return {plan.name, outcome.rows, summaryLine(plan.name, outcome.milestones)};
}

// A run in a child process hands its result back through a file in the output folder.
fs::path handOverFile(const BotOptions& options, const RunPlan& plan) {
    return fs::path(options.outDir) / ("." + plan.name + ".result");
}

// The summary takes the first line and the CSV the rest; readHandOver relies on this order, and on
// the summary holding no line break of its own.
void writeHandOver(const fs::path& file, const RunResult& result) {
    std::ostringstream out;
    out << result.summary << '\n';
    writeCsv(out, result.rows);
    replaceFile(file.string(), out.str());
}

RunResult readHandOver(const fs::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    RunResult result;
    result.name = name;
    std::getline(in, result.summary);
    // getline has consumed the summary line, so the CSV reader starts at the table.
    std::optional<std::vector<ProgressRow>> rows = readCsv(in);
    // Reading must have got to the end of the file as well as yielding rows; a file that could not
    // be opened does not reach its end and is refused here too.
    if (!in.eof() || !rows) throw std::runtime_error("the run " + name + " left no readable result");
    result.rows = std::move(*rows);
    return result;
}

// One process a run, so that the runs use as many cores as there are runs: the game's engine is
// one per process.
std::vector<RunResult> playInParallel(const BotOptions& options, const std::vector<RunPlan>& plans, std::ostream& err) {
    std::vector<pid_t> children;
    for (const RunPlan& plan : plans) {
        // fork copies unwritten stream buffers into the child, so pending text could come out
        // twice if it were not flushed first.
        std::cout.flush();
        std::cerr.flush();
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("cannot start a process for the run " + plan.name);
        // The child must end inside this block: if it left it, it would carry on with the parent's
        // loop and fork runs of its own.
        if (child == 0) {
            int status = kExitDone;
            try {
                writeHandOver(handOverFile(options, plan), play(plan));
            } catch (const std::exception& error) {
                std::cerr << "ironvale-bot: " << plan.name << ": " << error.what() << '\n';
                status = kExitFailure;
            }
            // _exit flushes no streams and runs no destructors, hence the flush by hand; the
            // child's copy of the FolderClaim made in botMain is therefore not destroyed along
            // with it.
            std::cerr.flush();
            ::_exit(status);
        }
        children.push_back(child);
    }
    bool failed = false;
    for (const pid_t child : children) {
        int status = 0;
        // waitpid returns -1 when a signal interrupts it, so the wait is taken up again.
        while (::waitpid(child, &status, 0) < 0) {
        }
        // A child killed by a signal has no exit status and counts as failed, like one that ended
        // with another status than kExitDone.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != kExitDone) failed = true;
    }
    std::vector<RunResult> results;
    // Results are gathered in the order of the plans, not in the order in which the children
    // finished.
    for (const RunPlan& plan : plans) {
        const fs::path file = handOverFile(options, plan);
        if (fs::exists(file)) {
            try {
                results.push_back(readHandOver(file, plan.name));
            } catch (const std::exception& error) {
                err << "ironvale-bot: " << error.what() << '\n';
                failed = true;
            }
            // The file is removed whether or not it could be read, and the error_code form keeps a
            // failed removal from throwing.
            std::error_code ignored;
            fs::remove(file, ignored);
        }
    }
    if (failed) throw std::runtime_error("a run failed; the runs that finished are kept");
    return results;
}

}  // namespace

int botMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BotOptions options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& error) {
        err << "ironvale-bot: " << error.what() << '\n' << usageText();
        return kExitBadInput;
    }
    // Help is answered before the output folder is claimed or a store cleared.
    if (options.help) {
        out << usageText();
        return kExitDone;
    }
    std::vector<RunPlan> plans;
    for (const Policy policy : options.policies) {
        plans.push_back(planFor(options, policy));
    }

    std::vector<RunResult> results;
    int status = kExitDone;
    try {
        // The claim is a named local so that it lasts through clearing, playing and writing, to
        // the end of this block.
        const FolderClaim claim(options.outDir);
        std::vector<std::string> stores;
        for (const RunPlan& plan : plans) stores.push_back(plan.storePath);
        clearStores(options.outDir, stores);
        // A single run needs no hand-over file, and its exception goes straight to the outer
        // handler, past addToFolder.
        if (plans.size() == 1) {
            results.push_back(play(plans.front()));
        } else {
            try {
                results = playInParallel(options, plans, err);
            } catch (const std::exception& error) {
                err << "ironvale-bot: " << error.what() << '\n';
                status = kExitFailure;
            }
        }
        addToFolder(options.outDir, results);
    } catch (const std::exception& error) {
        err << "ironvale-bot: " << error.what() << '\n';
        return kExitFailure;
    }
    // Printed after addToFolder has returned: if writing the folder throws, no summary line
    // appears.
    for (const RunResult& result : results) out << result.summary << '\n';
    if (!results.empty()) out << "progress.csv, summary.txt and progress.svg are in " << options.outDir << '\n';
    return status;
}

}  // namespace bot
