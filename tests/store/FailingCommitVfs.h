#pragma once

// A SQLite file system over the usual one whose writes to a WAL journal can be made to fail with
// SQLITE_BUSY: a COMMIT that fails so leaves its transaction open, which no disk error does (SQLite
// rolls those back itself). Installed as the default for as long as it lives, so the store's own
// connections use it; one at a time.
namespace store_test {

class FailingCommitVfs {
public:
    FailingCommitVfs();
    FailingCommitVfs(const FailingCommitVfs&) = delete;
    FailingCommitVfs& operator=(const FailingCommitVfs&) = delete;
    ~FailingCommitVfs();

    // The next `count` writes to any -wal file fail.
    void failJournalWrites(int count);
    int journalWritesStillToFail() const;
};

}  // namespace store_test
