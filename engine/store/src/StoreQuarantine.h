#pragma once

#include <ctime>
#include <string>

namespace engine::store {

struct MovedAside {
    bool moved = false;
    std::string newPath;  // where the file went, when moved
    std::string error;    // why it could not be moved, when not
};

// Moves a file the store cannot use (and its -wal, -shm and -journal companions) out of the way
// without deleting or overwriting anything: to "<path>.broken-YYYYMMDD-HHMMSS", with "-2", "-3" ...
// added when that name is taken. The companions must go too: SQLite would replay an old -wal
// into the fresh file started at the same path.
MovedAside moveAside(const std::string& path, std::time_t now);

}  // namespace engine::store
