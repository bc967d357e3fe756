/*
 * Opens the save and turns each possible outcome into a store the game can run with, on disk or in
 * memory, plus a report of what went wrong. Database::open() classifies the file, and most
 * outcomes return straight from the switch. Only a file judged unusable goes on to be moved aside,
 * after which the same path is opened a second time for a fresh store.
 */
#include "StoreOpening.h"

#include <ctime>
#include <utility>

#include "StoreQuarantine.h"
#include "StoreReport.h"

namespace engine::store {
namespace {

constexpr const char* kInMemory = "the store runs in memory and nothing will be saved";

// The null database is what marks the store as living in memory. Entries are passed when the save
// could be read, so the game starts from its values instead of from nothing.
OpenedStore inMemory(std::string report, std::vector<Entry> entries = {}) {
    return {nullptr, std::move(entries), false, std::move(report)};
}

}  // namespace

OpenedStore openStoreFile(const std::string& path) {
    OpenResult first = Database::open(path);
    switch (first.problem) {
        case OpenProblem::none:
            return {std::move(first.database), std::move(first.entries), true, {}};
        case OpenProblem::locationUnusable:
            return inMemory("cannot create " + quoted(path) + " (" + first.reason + "); " + kInMemory);
        case OpenProblem::leftAlone:
            return inMemory("cannot use " + quoted(path) + " (" + first.reason + "); it is left untouched; " +
                            kInMemory);
        case OpenProblem::readOnly:
            return inMemory("progress cannot be saved: " + quoted(path) + " can be read but not written (" +
                                first.reason + "); the game plays from its values, and the file is left as it is",
                            std::move(first.entries));
        case OpenProblem::noRoomNow: {
            OpenedStore store = inMemory("progress cannot be saved now: the disk has no room for " + quoted(path) +
                                             " or fails (" + first.reason +
                                             "); the game plays from its values, the file is left as it is, and "
                                             "saving starts again once there is room",
                                         std::move(first.entries));
            // Set for this outcome alone, as room on the disk may come back while the game runs.
            store.tryAgainLater = true;
            return store;
        }
        // The one outcome that leaves the switch and lets the file be moved.
        case OpenProblem::fileUnusable:
            break;
    }

    // first.hold keeps the damaged file locked until the fresh one is ours: released sooner, a
    // second game starting now would set aside our fresh store as well, and both would write it.
    const std::string cannotUse = "cannot use " + quoted(path) + " (" + first.reason + "); ";
    const MovedAside aside = moveAside(path, std::time(nullptr));
    // The old file still occupies the path, so a fresh store cannot be started there.
    if (!aside.moved) {
        return inMemory(cannotUse + "it cannot be moved aside (" + aside.error + ") and is left untouched; " +
                        kInMemory);
    }
    const std::string moved = "moved it to " + quoted(aside.newPath);
    // An error can come with a successful move: the file went, but a companion such as its -wal
    // stayed. No fresh file is opened beside it.
    if (!aside.error.empty()) return inMemory(cannotUse + moved + ", but " + aside.error + "; " + kInMemory);
    OpenResult fresh = Database::open(path);
    if (fresh.problem != OpenProblem::none) {
        return inMemory(cannotUse + moved + ", but a fresh file cannot be made there (" + fresh.reason + "); " +
                        kInMemory);
    }
    // This store does save, yet asAsked is false because the player's old file was replaced and
    // the report has to say so.
    return {std::move(fresh.database), std::move(fresh.entries), false, cannotUse + moved + " and started a fresh store"};
}

}  // namespace engine::store
