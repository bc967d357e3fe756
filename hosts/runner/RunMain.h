#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "runner/Session.h"

namespace runner {

// The runner's exit statuses.
enum ExitStatus : int {
    kExitDone = 0,        // the script ran to its end
    kExitFailure = 1,     // anything else went wrong; the message is on the error stream
    kExitBadInput = 2,    // a bad option or script line; nothing of the script ran
};

// The whole runner: options, reading and checking the script, running it. `args` are the
// arguments after the program name; "-" reads the script from `in`. Dumps go to `out`, every
// message to `err`. Never throws.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, const Session::Config& config);

// The script, read and checked piece by piece from the file or (for "-") from `in`: never held
// whole in memory, and read once (a pipe can be). Throws ScriptError for a bad line,
// std::runtime_error when reading fails. `firstLine`, when given, receives the first line as read.
Script readScript(const std::string& path, std::istream& in, std::string* firstLine = nullptr);

}  // namespace runner
