#pragma once

// A SQLite file system over the usual one whose writes to a WAL journal can be made to fail with
// SQLITE_BUSY: a COMMIT that fails so leaves its transaction open, which no disk error does (SQLite
// rolls those back itself). A program that uses these functions has it installed as the default
// file system before main, so that one the store registers over the default later writes through
// it; until told to fail it passes everything through.
namespace store_test {

// The next `count` writes to any -wal file fail.
void failJournalWrites(int count);
int journalWritesStillToFail();

}  // namespace store_test
