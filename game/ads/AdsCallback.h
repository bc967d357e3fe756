#pragma once

#include <cstdint>

// The game's side of the host activity's native callback: the host reports what happened to an
// advertisement (the events of protocol/HostProtocol.h: watched to its end, closed, none available,
// music may play, music must stop). Runs on whichever thread the host calls it; only writes store keys and pauses or resumes
// the music. Returns the code unchanged; any other code changes nothing.
std::int32_t adsdatavalue(std::int32_t code);
