#pragma once

#include "ScratchDir.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Small helpers shared by the store's tests: a scratch directory, standard error captured at the
// file-descriptor level, raw file bytes, and a direct look into a store file with SQLite.
namespace store_test {

using TempDir = testsupport::ScratchDir;

// Redirects file descriptor 2 into a temporary file until finish(), which returns what was written.
class StderrCapture {
public:
    StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture();

    std::string finish();

private:
    int saved_ = -1;
    std::FILE* sink_ = nullptr;
};

int lineCount(const std::string& text);

// The log sink the store's tests run with (UserDefault::setLogSink): the line on standard error.
void writeToStandardError(const std::string& line);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);

// Names in dir that start with prefix, sorted.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix);

// Runs SQL on a database file through the SQLite C API; returns the error text, empty on success.
std::string runSql(const std::string& path, const std::string& sql);

// The rows of the store table as another program would read them now.
std::map<std::string, std::int64_t> rowsOf(const std::string& path);

inline constexpr const char* kStoreTable =
    "CREATE TABLE store(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;";

// A store file as the store writes it, with rows "key number I ..." = I, in rollback-journal mode
// (no -wal beside it).
void makeStoreFile(const std::string& path, int rows);

// Runs sql on path in WAL mode in a child process that dies before closing it, as a killed game
// does: the commits stay in the -wal only. Without keepSharedMemory the -shm goes too (as a
// file manager copying the save, or a system clearing shared memory, leaves it).
void leaveJournalOfAKilledWriter(const std::string& path, const std::string& sql, bool keepSharedMemory);

// Every name in dir with its size and a hash of its bytes ("not a file" for the rest): a whole
// picture of what a test may not have changed, short enough for a failure message.
std::map<std::string, std::string> folderContents(const std::string& dir);

// In a forked child gtest assertions cannot report; the child prints what failed and exits 1.
[[noreturn]] void exitWith(const std::string& failures);

}  // namespace store_test

#define CHILD_REQUIRE(failures, condition) \
    ((condition) ? void() : void((failures) += std::string("failed: ") + #condition + "\n"))

namespace store_test {

}  // namespace store_test
