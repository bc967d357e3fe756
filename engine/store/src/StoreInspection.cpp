#include "StoreInspection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <iterator>
#include <limits>

#include "StoreSqlite.h"
#include "StoreVfs.h"

namespace engine::store {
namespace {

constexpr const char* kChangedPage = "a page of it is not as it was written (its checksum does not match)";

// Checks every object in the file's schema: nothing at all (a new or zero-length file) or our one
// table. Anything else belongs to some other program or to an older shape we cannot read.
bool hasStoreShape(sqlite3* connection, bool& tableExists, std::string& reason) {
    tableExists = false;
    Statement schema(connection, "SELECT type, name, tbl_name FROM sqlite_schema");
    if (!schema.prepared()) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    int step;
    while ((step = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = text(schema.get(), 0);
        const std::string name = text(schema.get(), 1);
        const std::string table = text(schema.get(), 2);
        if (type == "table" && name == "store") {
            tableExists = true;
        } else if (!(type == "index" && table == "store" && name.starts_with("sqlite_autoindex_store_"))) {
            reason = "it holds a " + type + " \"" + printable(name) + "\" that is not the store's";
            return false;
        }
    }
    if (step != SQLITE_DONE) {
        reason = step == SQLITE_IOERR_DATA ? kChangedPage : sqlite3_errmsg(connection);
        return false;
    }
    if (!tableExists) return true;

    Statement columns(connection, "SELECT name, upper(type), pk, \"notnull\" FROM pragma_table_info('store')");
    if (!columns.prepared()) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    bool key = false;
    bool value = false;
    int count = 0;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        ++count;
        const std::string name = text(columns.get(), 0);
        const std::string type = text(columns.get(), 1);
        const int primaryKey = sqlite3_column_int(columns.get(), 2);
        const int notNull = sqlite3_column_int(columns.get(), 3);
        key = key || (name == "key" && type == "TEXT" && primaryKey == 1);
        value = value || (name == "value" && type == "INTEGER" && primaryKey == 0 && notNull == 1);
    }
    if (count != 2 || !key || !value) {
        reason = "its table \"store\" has other columns than (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
        return false;
    }
    return true;
}

// Reads every row; a key that is not text or a value that is not a 32-bit integer means the file
// was not written by this store, so none of it is trusted.
bool loadEntries(sqlite3* connection, std::vector<Entry>& entries, std::string& reason) {
    Statement rows(connection, "SELECT key, value FROM store");
    if (!rows.prepared()) {
        reason = sqlite3_errmsg(connection);
        return false;
    }
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            reason = "it holds a key that is not text";
            return false;
        }
        std::string key = text(rows.get(), 0);
        const bool integer = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (!integer || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            reason = "the value under key \"" + printable(key) + "\" is not a 32-bit integer";
            return false;
        }
        entries.push_back({std::move(key), static_cast<std::int32_t>(value)});
    }
    if (step != SQLITE_DONE) {
        reason = step == SQLITE_IOERR_DATA ? kChangedPage : sqlite3_errmsg(connection);
        return false;
    }
    return true;
}


}  // namespace

bool hasJournalBeside(const std::string& path) {
    struct stat wal {};
    return ::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
}

bool inspect(const std::string& path, std::vector<Entry>& entries, int& code, std::string& reason) {
    struct stat main {};
    struct stat wal {};
    if (::stat(path.c_str(), &main) == 0 && main.st_size == 0 && ::stat((path + "-wal").c_str(), &wal) == 0 &&
        wal.st_size > 0) {
        // SQLite would delete this -wal as stale; it is not ours to delete.
        code = SQLITE_CORRUPT;
        reason = "it is empty but has a -wal file beside it";
        return false;
    }
    enum class Way {
        plain,
        unchanging,      // opened as immutable: no locks, no -shm, no -wal read
        journalInHeap,   // the -wal read, its index kept in our memory instead of a -shm
    };
    struct Look {
        int mode;
        Way way;
    };
    constexpr Look kLooks[] = {{SQLITE_OPEN_READONLY, Way::plain},
                               {SQLITE_OPEN_READONLY, Way::unchanging},
                               {SQLITE_OPEN_READWRITE, Way::plain},
                               {SQLITE_OPEN_READONLY, Way::journalInHeap}};
    constexpr int kReadWriteLook = 2;
    constexpr int kJournalInHeapLook = 3;
    int next = 0;
    while (next < static_cast<int>(std::size(kLooks))) {
        const Look look = kLooks[next++];
        const int mode = look.mode;
        sqlite3* raw = nullptr;
        const std::string name = look.way == Way::unchanging    ? fileUri(path, "immutable=1")
                                 : look.way == Way::journalInHeap ? fileUri(path, std::string(kHeapIndex) + "=1")
                                                                  : path;
        const int uri = look.way == Way::plain ? 0 : SQLITE_OPEN_URI;  // a plain path is never read as a URI
        code = sqlite3_open_v2(name.c_str(), &raw, mode | SQLITE_OPEN_NOMUTEX | uri, storeVfs());
        const Connection connection(raw);
        if (code != SQLITE_OK) {
            reason = raw != nullptr ? sqlite3_errmsg(raw) : "out of memory";
            return false;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 200);
        std::string answer;
        // The whole check, not quick_check: only it finds keys out of order, which would make
        // a later write add a second row for a key instead of replacing its value.
        if (!singleText(raw, "PRAGMA integrity_check", answer, code)) {
            // A rollback journal left by a process that died mid-transaction: SQLite's own
            // recovery needs to write, so look again over a read-write connection.
            if (code == SQLITE_READONLY_ROLLBACK && mode == SQLITE_OPEN_READONLY) {
                next = kReadWriteLook;
                continue;
            }
            // A WAL save where nothing may be written (its folder, a read-only file system, a
            // full disk): its shared-memory index cannot be made. With no journal beside it the
            // file alone is the whole save, and is read as a file that cannot change; with one,
            // the journal is read and indexed in memory, so that its commits are not lost.
            if (next == 1 && isDiskTrouble(code)) {
                if (hasJournalBeside(path)) next = kJournalInHeapLook;
                continue;
            }
            reason = hasChangedPages(raw) ? kChangedPage : sqlite3_errmsg(raw);
            return false;
        }
        if (answer != "ok") {
            code = SQLITE_CORRUPT;
            reason = hasChangedPages(raw) ? kChangedPage : "integrity_check found damage: " + printable(answer);
            return false;
        }
        bool tableExists = false;
        code = SQLITE_MISMATCH;
        if (!hasStoreShape(raw, tableExists, reason)) return false;
        if (tableExists && !loadEntries(raw, entries, reason)) return false;
        code = SQLITE_OK;
        return true;
    }
    return false;
}


}  // namespace engine::store
