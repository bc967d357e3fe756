/*
 * Runs game scripts for the tests and turns the printed dumps into JSON they can query. A script
 * goes either through the runner's main function on string streams or to a spawned program whose
 * standard streams are files; both ways end in a Result that parses its output line by line. Play
 * instead keeps one session alive across calls, moving what each step printed from a shared stream
 * into its collected output. The lookup helpers at the end work on the parsed dumps of either
 * kind.
 */
#include "SimHarness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "runner/RunMain.h"
#include "runner/Script.h"

// POSIX leaves this declaration to the program; the spawned process gets this environment
// unchanged.
extern char** environ;

namespace simtest {

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<nlohmann::json> Result::dumps() const {
    std::vector<nlohmann::json> parsed;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions switched off, a bad line parses to a discarded value, which is not an
        // object and so fails the check. It is still added, so the number of dumps matches the
        // number of lines.
        const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(value.is_object()) << "not one JSON object on a line: " << line;
        parsed.push_back(value);
    }
    return parsed;
}

runner::Session::Config programConfig() {
    runner::Session::Config config;
    const std::filesystem::path assets = std::filesystem::path(IRONVALE_SIM_PATH).parent_path() / "assets";
    std::error_code error;
    // The error_code overload makes a missing folder a plain false instead of an exception;
    // assetRoot then keeps its default.
    if (std::filesystem::is_directory(assets, error)) config.assetRoot = assets.string();
    return config;
}

Result runInProcess(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.status = runner::runMain(args, in, out, err, programConfig());
    result.out = out.str();
    result.err = err.str();
    return result;
}

Result runProgram(const std::vector<std::string>& args, const std::string& input) {
    const ScratchDir scratch;
    scratch.write("stdin", input);
    // Files let the parent wait first and read afterwards. With pipes, a child that filled one
    // would block while the parent sat in waitpid.
    const std::string inPath = scratch.path("stdin").string();
    const std::string outPath = scratch.path("stdout").string();
    const std::string errPath = scratch.path("stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // A cross build's tests run under an emulator, and so must the program they start.
    std::vector<std::string> argvStrings;
    if (!std::string(IRONVALE_PROGRAM_EMULATOR).empty()) argvStrings.push_back(IRONVALE_PROGRAM_EMULATOR);
    argvStrings.push_back(IRONVALE_SIM_PATH);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers borrow the strings' buffers, so argvStrings must not change from here until
    // the spawn. The closing null pointer marks the end of the arguments.
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    Result result;
    pid_t child = 0;
    // The first string is the emulator if there is one, otherwise the program. posix_spawn doesn't
    // search PATH, and it returns its error number instead of setting errno.
    const int spawned = posix_spawn(&child, argvStrings.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << IRONVALE_SIM_PATH;
        return result;
    }
    int waitStatus = 0;
    // If waiting fails, the status stays at -1. An abort, signal 6, gives 134.
    if (waitpid(child, &waitStatus, 0) == child) {
        // A crash shows as 128 + the signal, as a shell would report it.
        result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    }
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

Play::Play(const std::vector<std::string>& optionArgs)
    : optionArgs_(optionArgs),
      options_([&] {
          // Works on a copy, so optionArgs_ stays without the "-" that stands in the script's
          // place; the script text arrives through run().
          std::vector<std::string> args = optionArgs;
          args.push_back("-");
          return runner::parseOptions(args);
      }()),
      session_(options_, stream_, programConfig()) {}

// The text is parsed as a whole before any of it runs, and it joins the transcript only after the
// session has run it.
void Play::run(const std::string& lines) {
    const runner::Script script = runner::parseScript(lines);
    session_.run(script);
    transcript_ += lines;
    // Without this newline the next step would be glued to the last command, as in "dump
    // treeframes 5".
    if (!lines.empty() && lines.back() != '\n') transcript_ += '\n';
    out_ += stream_.str();
    // Empties the stream, or the next step would append this output to out_ a second time.
    stream_.str({});
}

// Parses only what the command added to out_, so the command must print exactly one dump; a second
// one would make the parse throw.
nlohmann::json Play::lastDump(const std::string& command, const char* field) {
    const std::size_t before = out_.size();
    run(command);
    const std::string line = out_.substr(before);
    const nlohmann::json dump = nlohmann::json::parse(line);
    EXPECT_EQ(dump.at("frame").get<std::uint64_t>(), frame());
    return dump.at(field);
}

nlohmann::json Play::dumpStore() { return lastDump("dump store", "store"); }
nlohmann::json Play::dumpTree() { return lastDump("dump tree", "scenes"); }
nlohmann::json Play::dumpLog() { return lastDump("dump log", "log"); }

// The first wait is 100 + 205 = 305 frames. After the tap come 37 frames, or 37 + 584 = 621 on a
// first start.
std::string openingScript(bool firstStart) {
    constexpr int kLogoFrames = 100;
    constexpr int kTitleReadyFrames = 205;
    constexpr int kTitleLeavingFrames = 37;
    constexpr int kStoryFrames = 584;
    std::string script = "frames " + std::to_string(kLogoFrames + kTitleReadyFrames) + "\ntap 320 250\n";
    script += "frames " + std::to_string(kTitleLeavingFrames + (firstStart ? kStoryFrames : 0)) + "\n";
    return script;
}

int storeValue(const nlohmann::json& store, const std::string& key) {
    const auto found = store.find(key);
    return found == store.end() ? 0 : found->get<int>();
}

// Takes a single node or an array such as "scenes", and a matching node is returned before its
// children are searched. The pointer leads into the given JSON, which must outlive it. An object
// without "children" makes at() throw.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& type) {
    if (node.is_object() && node.value("type", "") == type) return &node;
    const nlohmann::json& children = node.is_array() ? node : node.at("children");
    for (const nlohmann::json& child : children) {
        if (const nlohmann::json* found = findNode(child, type)) return found;
    }
    return nullptr;
}

}  // namespace simtest
