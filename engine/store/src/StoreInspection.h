#pragma once

#include <string>
#include <vector>

#include "StoreDatabase.h"

namespace engine::store {

// Checks a file that is already there and reads its entries over a read-only connection: a file we
// turn down leaves here with every byte, and its companions, as they were (a read-write connection
// would checkpoint a -wal into it or delete the -wal on closing). The checks: SQLite's
// integrity_check, nothing in the schema but the store's table, and every row a text key with a
// 32-bit integer value. code is SQLite's result code for a failure, reason what was wrong.
bool inspect(const std::string& path, std::vector<Entry>& entries, int& code, std::string& reason);

// A -wal with frames in it beside path: commits the file alone does not hold.
bool hasJournalBeside(const std::string& path);

}  // namespace engine::store
