#pragma once

#include <string>

namespace engine {

// One line to the Android log, tagged "ironvale"; off Android (the JVM tests) to standard error.
void writeAndroidLog(const std::string& line);

}  // namespace engine
