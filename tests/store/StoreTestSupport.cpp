/*
 * Helpers for the store's tests: they prepare save files, read them back without going through the
 * store, and capture what it reports. At static initialization a log sink is installed that sends
 * the store's reports to standard error, where a capture redirects descriptor 2 into a temporary
 * file until it is finished. Databases are built and queried through separate SQLite connections,
 * so a test sees what was committed to disk, not the store's memory. Helpers that assert return
 * nothing, and a fatal failure leaves just the helper, so its caller runs on.
 */
#include "StoreTestSupport.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/UserDefault.h"

namespace store_test {

// The newline added here is what lineCount counts, so a one-line report counts as 1.
void writeToStandardError(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

namespace {

// The store writes its reports nowhere itself; its tests read them on standard error, where the
// runner and the desktop program show them.
const bool reportsOnStandardError = (engine::UserDefault::setLogSink(writeToStandardError), true);

}  // namespace

StderrCapture::StderrCapture() {
    // Text buffered before the capture must go to the old target, not into the temporary file.
    std::fflush(stderr);
    sink_ = std::tmpfile();
    saved_ = ::dup(STDERR_FILENO);
    if (sink_ == nullptr || saved_ < 0) throw std::runtime_error("cannot capture standard error");
    ::dup2(::fileno(sink_), STDERR_FILENO);
}

// Restores standard error even when a test leaves early; after an explicit finish() this does
// nothing.
StderrCapture::~StderrCapture() { finish(); }

// Captures that overlap must finish in reverse order, because each one restores the descriptor it
// found. A second call returns an empty string.
std::string StderrCapture::finish() {
    if (sink_ == nullptr) return {};
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::string text;
    // The redirected descriptor shares its file offset with sink_, so after the writes it stands
    // at the end.
    std::rewind(sink_);
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, sink_)) > 0) text.append(buffer, read);
    std::fclose(sink_);
    sink_ = nullptr;
    return text;
}

// Counts newlines, so an unterminated last line is left out: "a\nb" gives 1.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A file that cannot be opened reads as an empty string, the same as an empty file; use exists()
// to tell them apart.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool exists(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns an empty string on success, otherwise SQLite's message. A missing database file is
// created.
std::string runSql(const std::string& path, const std::string& sql) {
    sqlite3* connection = nullptr;
    std::string error;
    if (sqlite3_open(path.c_str(), &connection) != SQLITE_OK) {
        error = sqlite3_errmsg(connection);
    } else {
        char* message = nullptr;
        if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = message != nullptr ? message : "error";
        }
        sqlite3_free(message);
    }
    sqlite3_close(connection);
    return error;
}

std::map<std::string, std::int64_t> rowsOf(const std::string& path) {
    std::map<std::string, std::int64_t> rows;
    sqlite3* connection = nullptr;
    sqlite3_stmt* select = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file stays missing and yields an empty map, as does a
    // missing table.
    if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(connection, "SELECT key, value FROM store", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            // The explicit byte count keeps keys that contain a NUL whole.
            rows[std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)))] =
                sqlite3_column_int64(select, 1);
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(connection);
    return rows;
}

void makeStoreFile(const std::string& path, int rows) {
    // A rollback journal instead of WAL leaves the rows in the main file, so callers can cut or
    // copy that one file. With rows = 3 the values are 0, 1 and 2.
    std::string sql = std::string("PRAGMA journal_mode=DELETE;") + kStoreTable + "BEGIN;";
    for (int i = 0; i < rows; ++i) {
        sql += "INSERT INTO store VALUES('key number " + std::to_string(i) + " with room to fill pages', " +
               std::to_string(i) + ");";
    }
    ASSERT_EQ(runSql(path, sql + "COMMIT;"), "");
}

// Closing the last connection normally would checkpoint the WAL and delete it, so a child process
// commits and exits without closing.
void leaveJournalOfAKilledWriter(const std::string& path, const std::string& sql, bool keepSharedMemory) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        sqlite3* connection = nullptr;
        const bool written = sqlite3_open(path.c_str(), &connection) == SQLITE_OK &&
                             sqlite3_exec(connection, ("PRAGMA journal_mode=WAL;" + sql).c_str(), nullptr, nullptr,
                                          nullptr) == SQLITE_OK;
        ::_exit(written ? 0 : 1);  // killed: nothing closes the connection, nothing is copied back
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sql;
    if (!keepSharedMemory) {
        // Without the -shm file the next connection has to rebuild the WAL index from the journal.
        ASSERT_EQ(::unlink((path + "-shm").c_str()), 0);
    }
    struct stat journal {};
    ASSERT_EQ(::stat((path + "-wal").c_str(), &journal), 0);
    ASSERT_GT(journal.st_size, 0) << "the commits are in the journal only";
}

// A short stand-in for a file's bytes that any change of them changes (FNV-1a), readable in a
// failure message.
std::string digest(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast stops a negative char from sign-extending and flipping the upper bits of the hash.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(hash);
}

std::map<std::string, std::string> folderContents(const std::string& dir) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        contents[name] = entry.is_regular_file() ? digest(readBytes(entry.path().string())) : "not a file";
    }
    return contents;
}

void exitWith(const std::string& failures) {
    std::fputs(failures.c_str(), stderr);
    // Ends a death test's child without running static destructors or exit handlers; empty
    // failures give status 0. Finish captures first, or the text goes to their temporary file.
    std::_Exit(failures.empty() ? 0 : 1);
}

}  // namespace store_test
