#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/backends/CallRecorder.h"

namespace engine {
class Scene;
}

namespace runner {

// The three dumps, each one JSON object on one line (no newline), as the runner prints them.

// {"frame": F, "store": {"KEY": VALUE, ...}}
std::string storeDump(std::uint64_t frame, const std::map<std::string, std::int32_t>& store);

// {"frame": F, "scenes": [NODE, ...]}: the scene stack, bottom first, each scene as a node tree.
std::string treeDump(std::uint64_t frame, const std::vector<engine::Scene*>& scenes);

// {"frame": F, "log": [EVENT, ...]}: what the game asked of the platform, in order.
std::string logDump(std::uint64_t frame, const std::vector<engine::PlatformCall>& calls);

}  // namespace runner
