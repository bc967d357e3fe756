// ironvale-sim: runs the game headless from a script (see README.md).

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "runner/RunMain.h"

namespace {

// The pictures the build generates sit beside the program, in assets/; without them the null
// renderer knows no picture sizes, which changes nothing of the game's rules.
std::string assetRootBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path assets = program.parent_path() / "assets";
    return std::filesystem::is_directory(assets, error) ? assets.string() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    runner::Session::Config config;
    config.assetRoot = assetRootBesideProgram();
    return runner::runMain(args, std::cin, std::cout, std::cerr, config);
}
