/*
 * Registers a SQLite file system that forwards each call to the default one and can inject two
 * faults on demand. Opening a file records from SQLite's flags whether it is a WAL journal or a
 * main database; the read and write methods then consult that mark and two shared atomics before
 * forwarding. The static initialiser at the bottom must have run before a connection is opened,
 * since it supplies the file system everything forwards to.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <new>

namespace store_test {
namespace {

std::atomic<int> writesToFail{0};
std::atomic<bool> savesUnreadable{false};
sqlite3_vfs* usual = nullptr;
// SQLite keeps a pointer to this object once it is registered, so it needs static storage.
sqlite3_vfs failing{};

// Our file: the usual file's handle follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, which is
    // cast back to File here.
    sqlite3_file base;
    bool journal;
    bool save;
};

// Adding 1 steps over one whole File, to where the usual system's handle begins.
sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1); }
const sqlite3_io_methods& io(sqlite3_file* file) { return *real(file)->pMethods; }

int closeFile(sqlite3_file* f) { return io(f).xClose(real(f)); }
int readFile(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    // Only the main database is affected; pages read from the journal still arrive.
    if (reinterpret_cast<File*>(f)->save && savesUnreadable) return SQLITE_IOERR_READ;
    return io(f).xRead(real(f), data, amount, offset);
}
int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (reinterpret_cast<File*>(f)->journal) {
        int left = writesToFail.load();
        // Takes one failure from the count without losing a concurrent change: a failed exchange
        // reloads left and tries again. After a success left still holds the old value, so with a
        // count of 2 the writes see 2, 1 and 0: two are refused and the third goes through.
        while (left > 0 && !writesToFail.compare_exchange_weak(left, left - 1)) {
        }
        if (left > 0) return SQLITE_BUSY;
    }
    return io(f).xWrite(real(f), data, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) { return io(f).xTruncate(real(f), size); }
int syncFile(sqlite3_file* f, int flags) { return io(f).xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return io(f).xFileSize(real(f), size); }
int lockFile(sqlite3_file* f, int level) { return io(f).xLock(real(f), level); }
int unlockFile(sqlite3_file* f, int level) { return io(f).xUnlock(real(f), level); }
int checkLock(sqlite3_file* f, int* out) { return io(f).xCheckReservedLock(real(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return io(f).xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file* f) { return io(f).xSectorSize(real(f)); }
int characteristics(sqlite3_file* f) { return io(f).xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return io(f).xShmMap(real(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) { return io(f).xShmLock(real(f), offset, n, flags); }
void shmBarrier(sqlite3_file* f) { io(f).xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file* f, int remove) { return io(f).xShmUnmap(real(f), remove); }

// Version 2: no memory-mapped reads, so every page goes through readFile.
const sqlite3_io_methods kMethods{2,          closeFile,  readFile,    writeFile,       truncateFile, syncFile,
                                  fileSize,   lockFile,   unlockFile,  checkLock,       control,      sectorSize,
                                  characteristics, shmMap, shmLock,    shmBarrier,      shmUnmap,     nullptr,
                                  nullptr};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Constructs only the header; the bytes behind it are left for the usual xOpen to fill.
    File* const ours = new (file) File{};
    ours->journal = (flags & SQLITE_OPEN_WAL) != 0;
    ours->save = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int result = usual->xOpen(usual, name, real(file), flags, outFlags);
    // A file the usual system could not open has no methods, and SQLite closes nothing of it.
    ours->base.pMethods = result == SQLITE_OK && real(file)->pMethods != nullptr ? &kMethods : nullptr;
    return result;
}

// These pass usual, not the pointer they receive, because the usual system's functions expect
// their own object.
int deleteFile(sqlite3_vfs*, const char* name, int sync) { return usual->xDelete(usual, name, sync); }
int access(sqlite3_vfs*, const char* name, int flags, int* out) { return usual->xAccess(usual, name, flags, out); }
int fullName(sqlite3_vfs*, const char* name, int size, char* out) { return usual->xFullPathname(usual, name, size, out); }
int randomness(sqlite3_vfs*, int size, char* out) { return usual->xRandomness(usual, size, out); }
int sleepFor(sqlite3_vfs*, int microseconds) { return usual->xSleep(usual, microseconds); }
int currentTime(sqlite3_vfs*, double* out) { return usual->xCurrentTime(usual, out); }
int lastError(sqlite3_vfs*, int size, char* out) { return usual->xGetLastError(usual, size, out); }

// Before main: the store's own file system, registered at its first use, wraps the default it finds.
const bool installed = [] {
    // Makes SQLite register its built-in file systems. The default must be looked up before ours
    // takes its place, or usual would point to failing and each call would forward to itself.
    sqlite3_initialize();
    usual = sqlite3_vfs_find(nullptr);
    failing.iVersion = 1;
    // SQLite allocates this many bytes per open file, so it must cover our header and the usual
    // handle after it.
    failing.szOsFile = static_cast<int>(sizeof(File)) + usual->szOsFile;
    failing.mxPathname = usual->mxPathname;
    failing.zName = "ironvale-failing-commit";
    failing.xOpen = openFile;
    failing.xDelete = deleteFile;
    failing.xAccess = access;
    failing.xFullPathname = fullName;
    failing.xRandomness = randomness;
    failing.xSleep = sleepFor;
    failing.xCurrentTime = currentTime;
    failing.xGetLastError = lastError;
    // xDlOpen and its kin are never used: the store loads no extension.
    return sqlite3_vfs_register(&failing, /*makeDflt=*/1) == SQLITE_OK;
}();

}  // namespace

// Replaces what is left of an earlier count rather than adding to it, and stays at 0 when
// registration failed.
void failJournalWrites(int count) { writesToFail = installed ? count : 0; }
int journalWritesStillToFail() { return writesToFail.load(); }
void failSaveReads(bool on) { savesUnreadable = on && installed; }

}  // namespace store_test
