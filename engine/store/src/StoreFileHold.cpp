#include "StoreFileHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine::store {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool permissionRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

PathKind kindAt(const std::string& path, std::string& what) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A dangling symbolic link is absent for stat; creating the file would follow it.
        return ::lstat(path.c_str(), &status) == 0 ? (what = "a broken symbolic link", PathKind::other)
                                                   : PathKind::absent;
    }
    if (S_ISREG(status.st_mode)) return PathKind::regularFile;
    what = kindOf(status.st_mode);
    return PathKind::other;
}

FileHold::FileHold(FileHold&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), writable_(other.writable_) {}

FileHold& FileHold::operator=(FileHold&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
        writable_ = other.writable_;
    }
    return *this;
}

FileHold::Outcome FileHold::take(const std::string& path, bool create, FileHold& hold, std::string& reason) {
    // The file locked must still be the one at path: a program setting a damaged save aside
    // renames it while holding its lock, and the lock it then gives up is no longer the save's.
    constexpr int kMostTries = 8;
    Outcome outcome = Outcome::failed;
    for (int attempt = 0; attempt < kMostTries; ++attempt) {
        outcome = takeOnce(path, create, hold, reason);
        if (outcome != Outcome::held || hold.isAt(path)) return outcome;
        hold.release();
    }
    reason = "the save is being replaced by another ironvale";
    return Outcome::inUse;
}

bool FileHold::isAt(const std::string& path) const {
    struct stat held {};
    struct stat atPath {};
    return ::fstat(descriptor_, &held) == 0 && ::stat(path.c_str(), &atPath) == 0 && held.st_dev == atPath.st_dev &&
           held.st_ino == atPath.st_ino;
}

FileHold::Outcome FileHold::takeOnce(const std::string& path, bool create, FileHold& hold, std::string& reason) {
    hold.release();
    // O_NONBLOCK: should a FIFO appear at the path after kindAt, opening it must not wait.
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int descriptor = ::open(path.c_str(), O_RDWR | kFlags | (create ? O_CREAT : 0), 0644);
    bool writable = descriptor >= 0;
    if (descriptor < 0 && permissionRefused(errno) && ::access(path.c_str(), F_OK) == 0) {
        descriptor = ::open(path.c_str(), O_RDONLY | kFlags);
    }
    if (descriptor < 0) {
        const int error = errno;
        reason = std::strerror(error);
        if (error == EISDIR || error == ENXIO) return Outcome::notAFile;
        return create && ::access(path.c_str(), F_OK) != 0 ? Outcome::cannotCreate : Outcome::failed;
    }
    hold.descriptor_ = descriptor;

    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = std::string("it is ") + kindOf(status.st_mode);
        hold.release();
        return Outcome::notAFile;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        hold.release();
        if (error == EWOULDBLOCK) {
            reason = "the save is in use by another ironvale";
            return Outcome::inUse;
        }
        reason = std::string("it cannot be locked: ") + std::strerror(error);
        return Outcome::failed;
    }
    // The journal and the shared-memory index live beside the file: a folder we may not write
    // makes the save as read-only as the file's own mode does.
    hold.writable_ = writable && ::faccessat(AT_FDCWD, folderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    return Outcome::held;
}

void FileHold::release() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing drops the lock
    descriptor_ = -1;
    writable_ = false;
}

off_t FileHold::size() const {
    struct stat status {};
    return descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0 ? status.st_size : -1;
}

bool FileHold::looksLikeADatabase() const {
    constexpr std::array<char, 16> kMagic{'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    constexpr off_t kHeaderSize = 100;
    const off_t bytes = size();
    if (bytes == 0) return true;
    if (bytes < kHeaderSize) return false;
    std::array<char, kMagic.size()> start{};
    return ::pread(descriptor_, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size()) &&
           start == kMagic;
}

int FileHold::reservedBytes() const {
    constexpr off_t kReservedBytesAt = 20;  // in the database header
    if (!looksLikeADatabase() || size() == 0) return -1;
    unsigned char reserved = 0;
    return ::pread(descriptor_, &reserved, 1, kReservedBytesAt) == 1 ? reserved : -1;
}

}  // namespace engine::store
