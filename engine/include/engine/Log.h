#pragma once

namespace engine {

// printf-style line to the engine's log (the platform decides where it goes).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
