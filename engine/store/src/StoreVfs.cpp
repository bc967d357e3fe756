#include "StoreVfs.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace engine::store {
namespace {

constexpr const char* kName = "ironvale-store";
// A file control of this VFS's own (far above SQLite's): how many pages failed their checksum.
constexpr int kMismatchesControl = 0x49560001;

// A file of the VFS below, with this VFS's methods in front of it. The file below lives in the
// same allocation, after this one.
struct StoreFile {
    sqlite3_file base;  // first: SQLite sees a StoreFile as its sqlite3_file
    sqlite3_file* below = nullptr;
    bool mainDatabase = false;
    bool heapIndex = false;
    bool checksummed = false;  // the header asks for the checksums' reserved bytes
    int pageSize = 0;
    int mismatches = 0;  // pages read whose checksum did not match
    std::vector<unsigned char> page;  // a page with its checksum filled in, as it is written
};

constexpr std::size_t kBelowOffset = (sizeof(StoreFile) + 15) / 16 * 16;

StoreFile& storeFile(sqlite3_file* file) { return *reinterpret_cast<StoreFile*>(file); }
sqlite3_file* below(sqlite3_file* file) { return storeFile(file).below; }
sqlite3_vfs* belowVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

std::uint32_t littleEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

void putLittleEndian32(std::uint32_t value, unsigned char* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Two running sums over the page's 32-bit words, each feeding the other (as SQLite's journal
// frames are summed), so that a flipped bit, two words swapped or a run of zeros all show. The
// sums start from a constant: a page of zeros has no checksum of zeros.
void pageChecksum(const unsigned char* page, int size, unsigned char* checksum) {
    std::uint32_t first = 0x9e3779b9u;
    std::uint32_t second = 0x7f4a7c15u;
    const int covered = size - kChecksumBytes;
    for (int i = 0; i < covered; i += 8) {
        first += littleEndian32(page + i) + second;
        second += littleEndian32(page + i + 4) + first;
    }
    putLittleEndian32(first, checksum);
    putLittleEndian32(second, checksum + 4);
}

// The database header (the first 100 bytes of page 1) says the page size and the reserved bytes.
void noteHeader(StoreFile& file, const void* bytes, int amount, sqlite3_int64 offset) {
    const auto* header = static_cast<const unsigned char*>(bytes);
    if (offset != 0 || amount < 100 || std::memcmp(header, "SQLite format 3", 16) != 0) return;
    const int size = header[16] << 8 | header[17];
    file.pageSize = size == 1 ? 65536 : size;
    file.checksummed = header[20] == kChecksumBytes;
}

bool isWholePage(const StoreFile& file, int amount, sqlite3_int64 offset) {
    return file.mainDatabase && file.checksummed && file.pageSize >= 512 && amount == file.pageSize &&
           offset % file.pageSize == 0;
}

int close(sqlite3_file* file) {
    const int result = below(file)->pMethods->xClose(below(file));
    storeFile(file).~StoreFile();
    return result;
}

int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const int result = below(file)->pMethods->xRead(below(file), buffer, amount, offset);
    StoreFile& self = storeFile(file);
    if (result != SQLITE_OK || !self.mainDatabase) return result;
    noteHeader(self, buffer, amount, offset);
    if (!isWholePage(self, amount, offset)) return result;
    unsigned char expected[kChecksumBytes];
    pageChecksum(static_cast<const unsigned char*>(buffer), amount, expected);
    if (std::memcmp(expected, static_cast<const unsigned char*>(buffer) + amount - kChecksumBytes, kChecksumBytes) != 0) {
        sqlite3_log(SQLITE_IOERR_DATA, "the checksum of page %lld does not match", offset / amount + 1);
        ++self.mismatches;
        return SQLITE_IOERR_DATA;
    }
    return result;
}

int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    StoreFile& self = storeFile(file);
    if (self.mainDatabase) noteHeader(self, buffer, amount, offset);
    if (!isWholePage(self, amount, offset)) return below(file)->pMethods->xWrite(below(file), buffer, amount, offset);
    // The page is SQLite's own buffer: the checksum goes into a copy.
    self.page.assign(static_cast<const unsigned char*>(buffer), static_cast<const unsigned char*>(buffer) + amount);
    pageChecksum(self.page.data(), amount, self.page.data() + amount - kChecksumBytes);
    return below(file)->pMethods->xWrite(below(file), self.page.data(), amount, offset);
}

int truncate(sqlite3_file* file, sqlite3_int64 size) { return below(file)->pMethods->xTruncate(below(file), size); }
int sync(sqlite3_file* file, int flags) { return below(file)->pMethods->xSync(below(file), flags); }
int fileSize(sqlite3_file* file, sqlite3_int64* size) { return below(file)->pMethods->xFileSize(below(file), size); }
int lock(sqlite3_file* file, int level) { return below(file)->pMethods->xLock(below(file), level); }
int unlock(sqlite3_file* file, int level) { return below(file)->pMethods->xUnlock(below(file), level); }
int checkReservedLock(sqlite3_file* file, int* reserved) {
    return below(file)->pMethods->xCheckReservedLock(below(file), reserved);
}
int fileControl(sqlite3_file* file, int operation, void* argument) {
    if (operation == kMismatchesControl) {
        *static_cast<int*>(argument) = storeFile(file).mismatches;
        return SQLITE_OK;
    }
    return below(file)->pMethods->xFileControl(below(file), operation, argument);
}
int sectorSize(sqlite3_file* file) { return below(file)->pMethods->xSectorSize(below(file)); }
int deviceCharacteristics(sqlite3_file* file) { return below(file)->pMethods->xDeviceCharacteristics(below(file)); }

// Without a shared index: "the index may only be read, and no writer keeps it", to which SQLite
// answers by indexing the journal in its own memory (and asking again, with this same answer,
// before it trusts that index). Nothing is shared, so there is nothing to lock in it; the main
// file's own locks still keep writers out.
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    if (storeFile(file).heapIndex) {
        *mapped = nullptr;
        return SQLITE_READONLY_CANTINIT;
    }
    return below(file)->pMethods->xShmMap(below(file), region, size, extend, mapped);
}
int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    if (storeFile(file).heapIndex) return SQLITE_OK;
    return below(file)->pMethods->xShmLock(below(file), offset, count, flags);
}
void shmBarrier(sqlite3_file* file) {
    if (!storeFile(file).heapIndex) below(file)->pMethods->xShmBarrier(below(file));
}
int shmUnmap(sqlite3_file* file, int deleteIndex) {
    if (storeFile(file).heapIndex) return SQLITE_OK;
    return below(file)->pMethods->xShmUnmap(below(file), deleteIndex);
}

// Version 2: the shared-memory methods, without memory-mapped reads (which would pass by the
// checksums).
constexpr sqlite3_io_methods kMethods = {2,         close,      read,      write,       truncate,    sync,
                                         fileSize,  lock,       unlock,    checkReservedLock,
                                         fileControl, sectorSize, deviceCharacteristics,
                                         shmMap,    shmLock,    shmBarrier, shmUnmap,    nullptr,     nullptr};

int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    StoreFile* const self = new (file) StoreFile{};
    self->below = reinterpret_cast<sqlite3_file*>(reinterpret_cast<unsigned char*>(file) + kBelowOffset);
    self->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    self->heapIndex = self->mainDatabase && readOnly && name != nullptr && sqlite3_uri_boolean(name, kHeapIndex, 0) != 0;
    sqlite3_vfs* const vfsBelow = belowVfs(vfs);
    self->below->pMethods = nullptr;
    const int result = vfsBelow->xOpen(vfsBelow, name, self->below, flags, outFlags);
    if (self->below->pMethods == nullptr) {
        self->~StoreFile();
        file->pMethods = nullptr;
    } else {
        file->pMethods = &kMethods;  // closed through us, even when opening failed
    }
    return result;
}

int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    return belowVfs(vfs)->xDelete(belowVfs(vfs), name, syncDirectory);
}
int access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return belowVfs(vfs)->xAccess(belowVfs(vfs), name, flags, result);
}
int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return belowVfs(vfs)->xFullPathname(belowVfs(vfs), name, size, out);
}
void* dlOpen(sqlite3_vfs* vfs, const char* name) { return belowVfs(vfs)->xDlOpen(belowVfs(vfs), name); }
void dlError(sqlite3_vfs* vfs, int size, char* out) { belowVfs(vfs)->xDlError(belowVfs(vfs), size, out); }
void (*dlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    return belowVfs(vfs)->xDlSym(belowVfs(vfs), library, symbol);
}
void dlClose(sqlite3_vfs* vfs, void* library) { belowVfs(vfs)->xDlClose(belowVfs(vfs), library); }
int randomness(sqlite3_vfs* vfs, int size, char* out) { return belowVfs(vfs)->xRandomness(belowVfs(vfs), size, out); }
int sleep(sqlite3_vfs* vfs, int microseconds) { return belowVfs(vfs)->xSleep(belowVfs(vfs), microseconds); }
int currentTime(sqlite3_vfs* vfs, double* now) { return belowVfs(vfs)->xCurrentTime(belowVfs(vfs), now); }
int lastError(sqlite3_vfs* vfs, int size, char* out) { return belowVfs(vfs)->xGetLastError(belowVfs(vfs), size, out); }
int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    sqlite3_vfs* const vfsBelow = belowVfs(vfs);
    if (vfsBelow->iVersion >= 2 && vfsBelow->xCurrentTimeInt64 != nullptr) return vfsBelow->xCurrentTimeInt64(vfsBelow, now);
    double days = 0;
    const int result = vfsBelow->xCurrentTime(vfsBelow, &days);
    *now = static_cast<sqlite3_int64>(days * 86400000.0);
    return result;
}

}  // namespace

const char* storeVfs() {
    static std::once_flag registered;
    static sqlite3_vfs vfs{};
    std::call_once(registered, [] {
        sqlite3_vfs* const vfsBelow = sqlite3_vfs_find(nullptr);
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(kBelowOffset) + vfsBelow->szOsFile;
        vfs.mxPathname = vfsBelow->mxPathname;
        vfs.zName = kName;
        vfs.pAppData = vfsBelow;
        vfs.xOpen = open;
        vfs.xDelete = remove;
        vfs.xAccess = access;
        vfs.xFullPathname = fullPathname;
        vfs.xDlOpen = dlOpen;
        vfs.xDlError = dlError;
        vfs.xDlSym = dlSym;
        vfs.xDlClose = dlClose;
        vfs.xRandomness = randomness;
        vfs.xSleep = sleep;
        vfs.xCurrentTime = currentTime;
        vfs.xGetLastError = lastError;
        vfs.xCurrentTimeInt64 = currentTimeInt64;
        sqlite3_vfs_register(&vfs, /*makeDflt=*/0);
    });
    return kName;
}

bool hasChangedPages(sqlite3* connection) {
    int mismatches = 0;
    return sqlite3_file_control(connection, "main", kMismatchesControl, &mismatches) == SQLITE_OK && mismatches > 0;
}

std::string fileUri(const std::string& path, const std::string& query) {
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace engine::store
