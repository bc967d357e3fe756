#pragma once

#include <string>

namespace bot {

// SQLite's integrity check of the store file, read through a connection of its own while the game
// keeps the file open: "ok", or what SQLite found wrong (or why the file could not be read).
std::string checkStoreIntegrity(const std::string& path);

}  // namespace bot
