#pragma once

#include <string>
#include <string_view>

#include "engine/UserDefault.h"

namespace engine::store {

// The store's troubles go to the log sink as one whole line each ("ironvale store: ..."), so that
// lines from two threads never interleave. With no sink they go nowhere.
void reportLine(const std::string& message);
void setReportSink(UserDefault::LogSink sink);

// The bytes as valid UTF-8: a path, a key or SQLite's text about a file may carry any bytes, and
// a line of the log (or a notice the host draws) must be text. Bytes that are not well-formed
// UTF-8, and control characters, become \xNN.
std::string validUtf8(std::string_view bytes);

inline std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace engine::store
