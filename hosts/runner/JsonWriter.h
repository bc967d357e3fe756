#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace runner {

// The dumps' documents: keys kept in the order they were added, numbers held as the floats and
// integers the engine reports.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// The document on one line, as the dumps have always printed it: ", " between items, ": " after a
// key; strings escaped by the library (bytes that are not UTF-8 become U+FFFD, so the line always
// parses); a float null when not finite, a whole one (below 1e15 in magnitude) as an integer (320
// prints "320", -0 prints "0"), any other in the shortest form that reads back as the same float.
std::string jsonLine(const Json& document);

}  // namespace runner
