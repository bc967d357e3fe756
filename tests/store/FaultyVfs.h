#pragma once

// A SQLite file system over the usual one, for faults no real disk makes on demand: writes to a WAL
// journal that fail with SQLITE_BUSY (a COMMIT that fails so leaves its transaction open, which no
// disk error does: SQLite rolls those back itself), and reads of a save that fail as a failing
// disk's do. A program that uses these functions has it installed as the default file system
// before main, so that one the store registers over the default later goes through it; until told
// to fail it passes everything through.
namespace store_test {

// The next `count` writes to any -wal file fail.
void failJournalWrites(int count);
int journalWritesStillToFail();

// While on, every read of a main database file fails with SQLITE_IOERR_READ.
void failSaveReads(bool on);

}  // namespace store_test
