/*
 * Makes at most two attempts at a path: the file as it stands, then, only if the file itself is
 * unusable, a new one after the old is moved aside. Each failure that ends the work returns an
 * empty OpenedStore, whose null database means memory only.
 */
#include "StoreOpening.h"

#include <ctime>
#include <utility>

#include "StoreQuarantine.h"
#include "StoreReport.h"

namespace engine::store {
namespace {

constexpr const char* kInMemory = "the store runs in memory and nothing will be saved";

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

OpenedStore openStoreFile(const std::string& path) {
    OpenResult first = Database::open(path);
    if (first.problem == OpenProblem::none) {
        return {std::move(first.database), std::move(first.entries), true};
    }
    switch (first.problem) {
        case OpenProblem::locationUnusable:
            reportLine("cannot create " + quoted(path) + " (" + first.reason + "); " + kInMemory);
            return {};
        case OpenProblem::fileBusy:
            reportLine(quoted(path) + " is in use by another process (" + first.reason + "); it is left untouched; " +
                       kInMemory);
            return {};
        // Only fileUnusable goes on to the move; none has already returned above.
        case OpenProblem::fileUnusable:
        case OpenProblem::none:
            break;
    }

    const std::string cannotUse = "cannot use " + quoted(path) + " (" + first.reason + "); ";
    const MovedAside aside = moveAside(path, std::time(nullptr));
    if (!aside.moved) {
        reportLine(cannotUse + "it cannot be moved aside (" + aside.error + ") and is left untouched; " + kInMemory);
        return {};
    }
    const std::string moved = "moved it to " + quoted(aside.newPath);
    // A move can succeed and still carry an error; no fresh file is then started, though the old
    // one already has its new name.
    if (!aside.error.empty()) {
        reportLine(cannotUse + moved + ", but " + aside.error + "; " + kInMemory);
        return {};
    }
    OpenResult fresh = Database::open(path);
    if (fresh.problem != OpenProblem::none) {
        reportLine(cannotUse + moved + ", but a fresh file cannot be made there (" + fresh.reason + "); " + kInMemory);
        return {};
    }
    reportLine(cannotUse + moved + " and started a fresh store");
    // The flag is false although a database is open, so the caller can tell a replacement from the
    // file it asked for.
    return {std::move(fresh.database), std::move(fresh.entries), false};
}

}  // namespace engine::store
