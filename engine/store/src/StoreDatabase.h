#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "StoreFileHold.h"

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
    leftAlone,         // not ours to touch: not a regular file, another program holds it, or the disk
                       // would not let it be read
    readOnly,          // a sound save that cannot be written: its entries are read, the file is kept
    noRoomNow,         // the disk is full or failing: the save (its entries, when they could be read)
                       // is kept as it is, and may be written again once the disk allows
    fileUnusable,      // a regular file that is not a save we can read and write: a damaged save
};

struct OpenResult {
    std::unique_ptr<Database> database;  // set exactly when problem is none
    std::vector<Entry> entries;          // everything the file held (also for readOnly and noRoomNow)
    OpenProblem problem = OpenProblem::none;
    std::string reason;                  // what was wrong, for the store's report
    // For fileUnusable: the damaged file, still locked, so that it is set aside by the program
    // that found it and by no other (a second one starting at the same moment is turned away).
    FileHold hold;
};

// Whether the file at the store's path is still the one we write, as it was left.
enum class FileState {
    intact,
    moved,    // removed, or another file put in its place
    damaged,  // the same file, but cut short or overwritten since our last commit
};

// The store's SQLite file: one table of (key, value) rows, WAL journal. Not thread-safe: the
// owner serialises every call.
class Database {
public:
    // Checks what is at the path (only a regular file or nothing is used), takes the file's
    // exclusive lock, checks the file (SQLite's header, integrity_check, the table's shape, every
    // value a 32-bit integer) before writing anything to it, then switches it to WAL, creates the
    // table and proves that it can really be written with a write transaction rolled back.
    static OpenResult open(const std::string& path);

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Writes the changes in one transaction; on failure nothing of them is kept and error says why.
    bool write(std::span<const Change> changes, std::string& error);

    FileState fileState() const;

    // For a file found damaged under us: closing will neither checkpoint our journal into it nor
    // leave the journal behind (every value it held is written again by the owner).
    void forsakeJournal() { journalForsaken_ = true; }

private:
    bool writeOnce(std::span<const Change> changes, std::string& error);
    void keepJournalSmall();  // copies the journal into the file when it is due

    Database(std::string path, FileHold hold, sqlite3* connection, sqlite3_stmt* begin, sqlite3_stmt* upsert,
             sqlite3_stmt* commit, sqlite3_stmt* rollback);

    std::string path_;
    FileHold hold_;  // released after the connection is closed (see FileHold)
    off_t knownSize_;  // the file's size after our last commit; it never shrinks while we hold it
    bool journalForsaken_ = false;
    int journalPages_ = 0;  // in the journal after the last commit
    std::chrono::steady_clock::time_point lastCopy_{};

    sqlite3* connection_;
    sqlite3_stmt* begin_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* commit_;
    sqlite3_stmt* rollback_;
};

}  // namespace engine::store
