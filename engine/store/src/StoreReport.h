#pragma once

#include <string>

#include "engine/UserDefault.h"

namespace engine::store {

// The store's troubles go to the log sink as one whole line each ("ironvale store: ..."), so that
// lines from two threads never interleave. With no sink they go nowhere.
void reportLine(const std::string& message);
void setReportSink(UserDefault::LogSink sink);

inline std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace engine::store
