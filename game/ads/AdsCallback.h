#pragma once

#include <cstdint>

// The game's side of the host activity's native callback: the host reports what happened to an
// advertisement (1 watched to its end, 2 closed, 3 none available, 4 music may play, 5 music must
// stop). Runs on whichever thread the host calls it; only writes store keys and pauses or resumes
// the music. Returns the code unchanged; any other code changes nothing.
std::int32_t adsdatavalue(std::int32_t code);
