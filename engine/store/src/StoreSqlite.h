#pragma once

// The store's small helpers over SQLite's C interface: connections and statements that finalise
// themselves, and the answers of a statement read as text.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::store {

struct ConnectionCloser {
    // close_v2: a connection given up while statements are still prepared is freed with the last
    // of them, not leaked.
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// A prepared statement that finalises itself unless released to its long-term owner.
class Statement {
public:
    Statement(sqlite3* connection, const char* sql)
        : result_(sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    bool prepared() const { return result_ == SQLITE_OK && statement_ != nullptr; }
    int result() const { return result_; }
    sqlite3_stmt* get() const { return statement_; }
    sqlite3_stmt* release() { return std::exchange(statement_, nullptr); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int result_;
};

inline bool isBusy(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The disk, not the file, is in the way: no room (for the file, its journal or its shared-memory
// index), an error reading or writing, or a place where nothing may be written. A save that
// cannot be read or written for these reasons says nothing against the save itself.
// A page whose checksum does not match (SQLITE_IOERR_DATA) is damage, not trouble of the disk.
inline bool isDiskTrouble(int result) {
    const int primary = result & 0xff;
    if (result == SQLITE_IOERR_DATA) return false;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_READONLY || primary == SQLITE_NOMEM;
}

inline std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                            : std::string();
}

// Keys are any bytes; the line on standard error shows a short, printable form of one.
inline std::string printable(std::string_view key) {
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (const char c : key.substr(0, kShown)) {
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return key.size() > kShown ? shown + "..." : shown;
}

// Runs a statement that answers with one text row (a pragma) and returns that text.
inline bool singleText(sqlite3* connection, const char* sql, std::string& answer, int& result) {
    Statement statement(connection, sql);
    result = statement.result();
    if (!statement.prepared()) return false;
    result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW) return false;
    answer = text(statement.get(), 0);
    result = SQLITE_OK;
    return true;
}


}  // namespace engine::store
