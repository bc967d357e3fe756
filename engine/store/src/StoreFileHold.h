#pragma once

#include <sys/types.h>

#include <string>

namespace engine::store {

// What stands at a path, as the store sees it. Only a regular file (or nothing) may ever be
// opened, renamed or written: a folder, a device, a FIFO or a socket belongs to someone else,
// and opening a FIFO would wait for a writer for ever.
enum class PathKind { absent, regularFile, other };

// Follows symbolic links. For PathKind::other, what names the kind ("a folder", "a FIFO", ...).
PathKind kindAt(const std::string& path, std::string& what);

// The store's own hold on its main file: an open descriptor carrying an exclusive lock, so that a
// second program on the same save is turned away instead of mixing its writes into ours.
//
// The lock is flock(2), which is independent of the POSIX record locks SQLite takes. Those are
// dropped for the whole process when any descriptor of the file is closed, so the hold must be
// released only after SQLite's connection to the file has been closed.
class FileHold {
public:
    enum class Outcome {
        held,           // the file is ours until release
        inUse,          // another program holds it
        notAFile,       // not a regular file (it changed since kindAt, or it is something else)
        cannotCreate,   // absent, and no file can be made at the path
        failed,         // it could not be opened for another reason
    };

    FileHold() = default;
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    ~FileHold() { release(); }

    // Opens path (creating it when absent and create is set) without ever blocking, checks that
    // it is a regular file, and locks it. reason says what went wrong for any other outcome.
    static Outcome take(const std::string& path, bool create, FileHold& hold, std::string& reason);

    void release();

    // False when the user may only read the file or the folder it lives in: the save can then be
    // read but never written, and must be left as it is.
    bool writable() const { return writable_; }

    off_t size() const;  // -1 when it cannot be told
    // True when the file starts like a database: empty, or SQLite's 16-byte header magic. Files
    // shorter than a database header that are not empty are not saves.
    bool looksLikeADatabase() const;
    // The reserved bytes at the end of each page that the database header asks for; -1 for an
    // empty file or one that is not a database. Read through the hold's own descriptor: opening
    // and closing another would drop SQLite's locks on the file for the whole process.
    int reservedBytes() const;

private:
    static Outcome takeOnce(const std::string& path, bool create, FileHold& hold, std::string& reason);
    bool isAt(const std::string& path) const;  // the held file is the one at path now

    int descriptor_ = -1;
    bool writable_ = false;
};

}  // namespace engine::store
