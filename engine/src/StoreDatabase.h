#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

struct Change {
    std::string_view key;
    std::int32_t value;
};

struct Entry {
    std::string key;
    std::int32_t value;
};

class Database;

// Why a path could not be used as the store's file.
enum class OpenProblem {
    none,
    locationUnusable,  // no file there and none can be made (missing or unwritable directory)
    fileUnusable,      // a file is there but it is not a store we can read and write
    fileBusy,          // a usable file that another process holds locked: leave it alone
};

struct OpenResult {
    std::unique_ptr<Database> database;  // set exactly when problem is none
    std::vector<Entry> entries;          // everything the file held
    OpenProblem problem = OpenProblem::none;
    std::string reason;                  // what was wrong, for the one line on standard error
};

// The store's SQLite file: one table of (key, value) rows, WAL journal. Not thread-safe: the
// owner serialises every call.
class Database {
public:
    // Opens or creates the file, checks it (quick_check, the table's shape, every value a 32-bit
    // integer) before writing anything to it, then switches it to WAL and creates the table.
    static OpenResult open(const std::string& path);

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Writes the changes in one transaction; on failure nothing of them is kept and error says why.
    bool write(std::span<const Change> changes, std::string& error);

    // True once the file at path is no longer the file we write (removed or replaced).
    bool fileHasMoved() const;

private:
    Database(sqlite3* connection, sqlite3_stmt* begin, sqlite3_stmt* upsert, sqlite3_stmt* commit,
             sqlite3_stmt* rollback);

    sqlite3* connection_;
    sqlite3_stmt* begin_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* commit_;
    sqlite3_stmt* rollback_;
};

}  // namespace engine::store
