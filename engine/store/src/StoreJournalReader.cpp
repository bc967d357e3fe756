/*
 * Puts a thin layer over SQLite's default VFS so that a WAL database can be read without a shared
 * index. Every file SQLite opens through it is a small header with the default VFS's own file
 * behind it, and calls on the file or the VFS are passed down to that layer. The shared-memory
 * methods are the exception: they are answered here and never reach the layer below.
 * journalReaderVfs() must run before a connection asks for the VFS by name, since that call
 * registers it.
 */
#include "StoreJournalReader.h"

#include <sqlite3.h>

#include <mutex>

namespace engine::store {
namespace {

// The same string is registered and returned, so a caller that passes on the returned name finds
// this VFS.
constexpr const char* kName = "ironvale-journal-reader";

// A file of the underlying VFS, with this VFS's methods in front of it; the underlying file's own
// structure follows directly in the same allocation.
struct ReaderFile {
    // Must stay the first member: SQLite handles the whole allocation through a sqlite3_file
    // pointer, and the casts below rely on both having the same address.
    sqlite3_file base;
};

// Adding 1 steps over one whole ReaderFile, not one byte: with a header of 8 bytes, a file at
// address 1000 has its underlying file at 1008. The room for it comes from szOsFile, so the two
// must change together.
sqlite3_file* underlying(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<ReaderFile*>(file) + 1); }
sqlite3_vfs* underlyingVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// ReaderFile owns nothing, so closing the underlying file is all the cleanup there is; a member
// with a destructor would need it run here.
int close(sqlite3_file* file) { return underlying(file)->pMethods->xClose(underlying(file)); }
int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return underlying(file)->pMethods->xRead(underlying(file), buffer, amount, offset);
}
// Writes are passed down, not refused: keeping to reading is up to the flags the connection is
// opened with.
int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    return underlying(file)->pMethods->xWrite(underlying(file), buffer, amount, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size) { return underlying(file)->pMethods->xTruncate(underlying(file), size); }
int sync(sqlite3_file* file, int flags) { return underlying(file)->pMethods->xSync(underlying(file), flags); }
int fileSize(sqlite3_file* file, sqlite3_int64* size) { return underlying(file)->pMethods->xFileSize(underlying(file), size); }
int lock(sqlite3_file* file, int level) { return underlying(file)->pMethods->xLock(underlying(file), level); }
int unlock(sqlite3_file* file, int level) { return underlying(file)->pMethods->xUnlock(underlying(file), level); }
int checkReservedLock(sqlite3_file* file, int* reserved) {
    return underlying(file)->pMethods->xCheckReservedLock(underlying(file), reserved);
}
int fileControl(sqlite3_file* file, int operation, void* argument) {
    return underlying(file)->pMethods->xFileControl(underlying(file), operation, argument);
}
int sectorSize(sqlite3_file* file) { return underlying(file)->pMethods->xSectorSize(underlying(file)); }
int deviceCharacteristics(sqlite3_file* file) {
    return underlying(file)->pMethods->xDeviceCharacteristics(underlying(file));
}

// "The index may only be read, and no writer keeps it": SQLite's answer is to index the journal
// in its own memory (and to look again, with this same answer, before trusting that index).
int shmMap(sqlite3_file*, int, int, int, void volatile** region) {
    *region = nullptr;
    return SQLITE_READONLY_CANTINIT;
}
// No shared index, so nothing to lock in it; the main file's own locks still keep writers out.
int shmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
// No region is ever mapped, so there are no shared writes to put in order.
void shmBarrier(sqlite3_file*) {}
int shmUnmap(sqlite3_file*, int) { return SQLITE_OK; }

// Version 2: the shared-memory methods, without memory mapping (whose pages would bypass xRead).
constexpr sqlite3_io_methods kMethods = {
    2,     close,      read,      write,    truncate, sync,     fileSize, lock, unlock, checkReservedLock,
    fileControl, sectorSize, deviceCharacteristics, shmMap, shmLock, shmBarrier, shmUnmap, nullptr, nullptr};

int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite calls xClose only on a file that has methods, so this stays null unless the layer
    // below has something to close.
    file->pMethods = nullptr;
    sqlite3_vfs* const below = underlyingVfs(vfs);
    const int result = below->xOpen(below, name, underlying(file), flags, outFlags);
    if (underlying(file)->pMethods != nullptr) file->pMethods = &kMethods;  // closed through us, even on failure
    return result;
}

int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    return underlyingVfs(vfs)->xDelete(underlyingVfs(vfs), name, syncDirectory);
}
int access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return underlyingVfs(vfs)->xAccess(underlyingVfs(vfs), name, flags, result);
}
int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return underlyingVfs(vfs)->xFullPathname(underlyingVfs(vfs), name, size, out);
}
int randomness(sqlite3_vfs* vfs, int size, char* out) { return underlyingVfs(vfs)->xRandomness(underlyingVfs(vfs), size, out); }
int sleep(sqlite3_vfs* vfs, int microseconds) { return underlyingVfs(vfs)->xSleep(underlyingVfs(vfs), microseconds); }
int currentTime(sqlite3_vfs* vfs, double* now) { return underlyingVfs(vfs)->xCurrentTime(underlyingVfs(vfs), now); }
int lastError(sqlite3_vfs* vfs, int size, char* out) {
    return underlyingVfs(vfs)->xGetLastError(underlyingVfs(vfs), size, out);
}
// The 64-bit clock exists only from version 2 of the VFS structure on, so the version is checked
// before the field is read.
int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    sqlite3_vfs* const below = underlyingVfs(vfs);
    if (below->iVersion >= 2 && below->xCurrentTimeInt64 != nullptr) return below->xCurrentTimeInt64(below, now);
    // The older call gives days as a fraction and SQLite wants milliseconds, 86400000 to the day:
    // 2460000.5 days become 212544043200000.
    double days = 0;
    const int result = below->xCurrentTime(below, &days);
    *now = static_cast<sqlite3_int64>(days * 86400000.0);
    return result;
}

}  // namespace

const char* journalReaderVfs() {
    static std::once_flag registered;
    // Static because SQLite keeps the pointer it is given at registration, not a copy.
    static sqlite3_vfs vfs{};
    std::call_once(registered, [] {
        // A null name asks for the default VFS, which becomes the layer below for the rest of the
        // process.
        sqlite3_vfs* const below = sqlite3_vfs_find(nullptr);
        vfs.iVersion = 2;
        // SQLite allocates this many bytes for each file. With a header of 8 and an underlying
        // size of 120 it is 128; without the header's share, the underlying file would run past
        // the end.
        vfs.szOsFile = static_cast<int>(sizeof(ReaderFile)) + below->szOsFile;
        vfs.mxPathname = below->mxPathname;
        vfs.zName = kName;
        // underlyingVfs() reads this back, so it has to be set before registration makes the VFS
        // reachable.
        vfs.pAppData = below;
        vfs.xOpen = open;
        vfs.xDelete = remove;
        vfs.xAccess = access;
        vfs.xFullPathname = fullPathname;
        vfs.xDlOpen = nullptr;
        vfs.xRandomness = randomness;
        vfs.xSleep = sleep;
        vfs.xCurrentTime = currentTime;
        vfs.xGetLastError = lastError;
        vfs.xCurrentTimeInt64 = currentTimeInt64;
        sqlite3_vfs_register(&vfs, /*makeDflt=*/0);
    });
    return kName;
}

}  // namespace engine::store
