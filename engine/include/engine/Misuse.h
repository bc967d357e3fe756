#pragma once

namespace engine {

// A caller broke one of the engine's rules: a node given a second parent, a scene pushed while it
// is on the stack, a listener registered twice, a second set of services. The call is ignored.
// Debug builds stop right there (the message on standard error, then abort) so the fault is found
// where it happens; release builds write "engine misuse: WHAT" to the engine's log the first time
// each WHAT happens, and carry on.
void reportMisuse(const char* what);

// Every kind of misuse is logged again the next time it happens (tests).
void forgetReportedMisuses();

}  // namespace engine
