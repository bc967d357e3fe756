#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StoreDatabase.h"

namespace engine::store {

struct OpenedStore {
    std::unique_ptr<Database> database;  // null: the store lives in memory only
    std::vector<Entry> entries;
    bool asAsked = false;  // the file at path was opened as it was, with nothing to report
    std::string report;    // what was wrong and what happened instead; empty when asAsked
    bool tryAgainLater = false;  // the disk stood in the way: the path may be opened again later
};

// Opens path as the store's file. A damaged save (a regular file that is not a store we can read
// and write) is moved aside and a fresh file is started at path. A sound save that cannot be
// written is read and left as it is; anything else at the path is left alone; in both cases, and
// when no file can be kept at path, the store lives in memory.
OpenedStore openStoreFile(const std::string& path);

}  // namespace engine::store
