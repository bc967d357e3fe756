#include "StoreQuarantine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::store {
namespace {

constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};
constexpr int kMostAttempts = 1000;

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool nameIsFree(const std::string& name) {
    if (exists(name)) return false;
    for (const char* companion : kCompanions) {
        if (exists(name + companion)) return false;
    }
    return true;
}

std::string timeStamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// rename() would replace a file that appeared at the new name in the meantime; a hard link
// refuses to. Where hard links are not supported, a name checked free just before is the best
// there is.
bool moveWithoutReplacing(const std::string& from, const std::string& to, int& error) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        error = errno;
        ::unlink(to.c_str());  // the original is still in place: undo the second name
        return false;
    }
    error = errno;
    if (error == EEXIST) return false;
    if (exists(to)) {
        error = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

}  // namespace

MovedAside moveAside(const std::string& path, std::time_t now) {
    MovedAside result;
    const std::string base = path + ".broken-" + timeStamp(now);
    int error = 0;
    for (int attempt = 1; attempt <= kMostAttempts && !result.moved; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (!nameIsFree(name)) continue;
        if (moveWithoutReplacing(path, name, error)) {
            result.moved = true;
            result.newPath = name;
        } else if (error != EEXIST) {
            result.error = std::strerror(error);
            return result;
        }
    }
    if (!result.moved) {
        result.error = "no free name beside it";
        return result;
    }
    for (const char* companion : kCompanions) {
        const std::string from = path + companion;
        if (!exists(from)) continue;
        if (!moveWithoutReplacing(from, result.newPath + companion, error)) {
            result.error = std::string("its ") + companion + " file stays behind: " + std::strerror(error);
        }
    }
    return result;
}

}  // namespace engine::store
