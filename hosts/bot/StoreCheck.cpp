/*
 * Runs SQLite's integrity check on a store file and folds each outcome, from a failed open to the
 * check's own rows, into one string, so callers test text, not status codes.
 */
#include "StoreCheck.h"

#include <sqlite3.h>

#include <memory>

namespace bot {

std::string checkStoreIntegrity(const std::string& path) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Ownership is taken before the status is tested because SQLite can return a handle from a
    // failed open; it supplies the message and still has to be closed.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, &sqlite3_close);
    if (status != SQLITE_OK) return "cannot open " + path + ": " + (db ? sqlite3_errmsg(db.get()) : "out of memory");
    sqlite3_busy_timeout(db.get(), 2000);

    std::string report;
    const auto collect = [](void* into, int columns, char** values, char** /*names*/) {
        auto* const text = static_cast<std::string*>(into);
        for (int i = 0; i < columns; ++i) {
            if (!text->empty()) text->append("; ");
            text->append(values[i] != nullptr ? values[i] : "NULL");
        }
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db.get(), "PRAGMA integrity_check", collect, &report, &error) != SQLITE_OK) {
        // The message is copied first, since sqlite3_free releases its buffer.
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        return "cannot check " + path + ": " + message;
    }
    return report.empty() ? "no answer from the integrity check" : report;
}

}  // namespace bot
