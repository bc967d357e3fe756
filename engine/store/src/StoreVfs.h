#pragma once

#include <string>

struct sqlite3;

namespace engine::store {

// The store's file layer, a SQLite VFS over the default one, through which every connection of
// the store opens its file:
//
// - Every page of a save carries a checksum in its last 8 bytes (the file's reserved bytes, which
//   plain SQLite reads and writes past as any other reader does), written when the page is
//   written into the file and checked whenever it is read back: a page changed behind SQLite's
//   back (a flipped bit, a sector written by some other program) fails with SQLITE_IOERR_DATA
//   instead of handing the game values nobody wrote. The journal's pages are covered by SQLite's
//   own frame checksums and pass as they are. A file whose header does not ask for 8 reserved
//   bytes (a save from before checksums) passes as it is, until addChecksums rewrites it.
//
// - A file opened with the URI parameter kHeapIndex=1 (read-only connections only) is read
//   without its shared-memory index (-shm): SQLite then indexes the journal in its own memory,
//   from the journal itself, as it does when the -shm may only be read. So the commits of a
//   journal whose -shm is missing and cannot be made (a read-only file system, a folder that may
//   only be read, a full disk) are read, not dropped.
const char* storeVfs();  // the VFS's name, registered on first use; never the default VFS

inline constexpr const char* kHeapIndex = "ironvale_heap_index";

// The reserved bytes a save needs for its checksums.
inline constexpr int kChecksumBytes = 8;

// Whether a page read over this connection (opened through storeVfs) failed its checksum. SQLite's
// integrity check reports such a page only as one it could not read.
bool hasChangedPages(sqlite3* connection);

// A SQLite URI for path ('%', '?' and '#' escaped), with the given query ("immutable=1", ...).
std::string fileUri(const std::string& path, const std::string& query);

}  // namespace engine::store
