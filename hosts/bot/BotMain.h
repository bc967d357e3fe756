#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace bot {

// The bot's whole program: parses the arguments, plays one run a policy (several in parallel
// processes), adds them to the output folder and prints a summary line a run. Exit status 0 when
// every run finished, 2 for a bad command line, 1 when a run failed (the message says why).
int botMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bot
