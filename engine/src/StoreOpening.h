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
};

// Opens path as the store's file. When that file cannot be used, it is moved aside and a fresh
// file is started at path; when no file can be kept at path, the store lives in memory. Either
// way exactly one line on standard error says what was wrong and what happened instead.
OpenedStore openStoreFile(const std::string& path);

}  // namespace engine::store
