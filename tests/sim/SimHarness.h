#pragma once

#include "ScratchDir.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/Options.h"
#include "runner/Session.h"

// What the runner tests share: running the runner in-process or as the real program, a scratch
// folder, and an interactive session that keeps the transcript of what it ran.
namespace simtest {

struct Result {
    int status = -1;
    std::string out;  // standard output: the dumps
    std::string err;  // standard error: the messages

    // Every line of standard output, parsed; fails the test when a line is not one JSON object.
    std::vector<nlohmann::json> dumps() const;
};

// The runner's whole main path in this process (script "-" reads `input`).
Result runInProcess(const std::vector<std::string>& args, const std::string& input = {});

// build/ironvale-sim as its own process, with `input` on its standard input.
Result runProgram(const std::vector<std::string>& args, const std::string& input = {});

// The session configuration that the program itself would use (the build's pictures, if any).
runner::Session::Config programConfig();

using ScratchDir = testsupport::ScratchDir;

// One game played step by step: each step is script text, checked and run at once, and kept in
// the transcript, so that the whole game can be run again later as one script.
class Play {
public:
    explicit Play(const std::vector<std::string>& optionArgs);

    void run(const std::string& lines);
    nlohmann::json dumpStore();  // the "store" object
    nlohmann::json dumpTree();   // the "scenes" array
    nlohmann::json dumpLog();    // the "log" array
    std::uint64_t frame() const { return session_.framesRun(); }

    const std::string& transcript() const { return transcript_; }
    const std::string& output() const { return out_; }  // every dump so far, one a line
    const std::vector<std::string>& optionArgs() const { return optionArgs_; }

private:
    nlohmann::json lastDump(const std::string& command, const char* field);

    std::vector<std::string> optionArgs_;
    runner::Options options_;
    std::ostringstream stream_;
    runner::Session session_;
    std::string transcript_;
    std::string out_;
};

// The script of the opening from the launch to the forge's first frame: the logo, the title until
// its start button is ready, a tap on it, the fade-out and, on a first start, the story.
std::string openingScript(bool firstStart);

// --- reading the dumps ---

// The value of a store key in a dumped "store" object (0 when absent, as the game reads it).
int storeValue(const nlohmann::json& store, const std::string& key);

// The first node of the given type anywhere in a tree (depth first), or nullptr.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& type);

}  // namespace simtest
