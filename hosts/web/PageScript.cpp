#include "PageScript.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "Bridge.h"
#include "runner/RunMain.h"

namespace web {

PageScript::PageScript(const runner::Options& options, WebCanvas& canvas) : options_(options), canvas_(canvas) {}

bool PageScript::play() {
    runner::Script script;
    try {
        script = runner::readScript(options_.scriptPath, std::cin);
    } catch (const runner::ScriptError& error) {
        ironvale_page_error(error.what());  // "line N: ...", as the native runner says it
        return false;
    } catch (const std::exception& error) {
        ironvale_page_error(("ironvale-sim: " + std::string(error.what())).c_str());
        return false;
    }
    try {
        // The dumps go to standard output, which the page writes to its console line by line.
        session_ = std::make_unique<runner::Session>(
            options_, std::cout, runner::Session::Config{.assetRoot = WebCanvas::kAssetRoot, .renderer = &canvas_.renderer()});
        session_->run(script);
    } catch (const std::exception& error) {
        // The commands before the failing one ran (a thread of its own, say, which the page
        // cannot start): the game goes on from where they left it.
        ironvale_page_error(("ironvale-sim: " + std::string(error.what())).c_str());
        if (session_ == nullptr) return false;
    }
    ironvale_page_first_frame();
    ironvale_page_after_frame();
    return true;
}

void PageScript::runOne(runner::Command::Kind kind) {
    if (session_ == nullptr) return;
    runner::Command command;
    command.kind = kind;
    command.count = 1;
    try {
        session_->run(command);
    } catch (const std::exception& error) {
        ironvale_page_error(("ironvale: " + std::string(error.what())).c_str());
    }
}

bool PageScript::command(const char* lines) {
    if (session_ == nullptr) return false;
    try {
        session_->run(runner::parseScript(lines));
    } catch (const std::exception& error) {
        ironvale_page_error(error.what());
        return false;
    }
    return true;
}

bool PageScript::frame() {
    if (session_ == nullptr) return false;
    const std::uint64_t before = session_->framesRun();
    runOne(runner::Command::Kind::Frames);
    ironvale_page_after_frame();
    return session_->framesRun() != before && canvas_.renderer().presentedLastFrame();
}

void PageScript::enterBackground() { runOne(runner::Command::Kind::Background); }
void PageScript::enterForeground() { runOne(runner::Command::Kind::Foreground); }

}  // namespace web
