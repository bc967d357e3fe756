#pragma once

#include <iostream>
#include <memory>

#include "Page.h"
#include "WebCanvas.h"
#include "runner/Options.h"
#include "runner/Session.h"

namespace web {

// A runner script played in the page (index.html?script=URL), for tests and bug reports: the
// runner's own session, drawn on the canvas, with each dump one line of the console, as
// ironvale-sim prints it. After the script the same session goes on, one frame at a time, under
// the player's fingers.
class PageScript : public Page {
public:
    PageScript(const runner::Options& options, WebCanvas& canvas);

    // Reads and plays the whole script; false (with the reason on the console) when a line is
    // bad, which runs nothing, or when a command fails.
    bool play();

    bool frame() override;
    void enterBackground() override;
    void enterForeground() override;
    bool command(const char* lines) override;
    std::uint64_t framesRun() const override { return session_ != nullptr ? session_->framesRun() : 0; }
    void queueHostEvent(int code) override {
        if (session_ != nullptr) session_->queueHostEvent(code);
    }

private:
    void runOne(runner::Command::Kind kind);

    const runner::Options options_;
    WebCanvas& canvas_;
    std::unique_ptr<runner::Session> session_;
};

}  // namespace web
