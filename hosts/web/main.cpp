// ironvale in a web page: the page (page/shell.js) passes the runner's options as arguments, with
// a script's path when index.html?script=URL asked for one.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "Bridge.h"
#include "FramePace.h"
#include "PageGame.h"
#include "PageScript.h"
#include "WebCanvas.h"
#include "engine/Director.h"
#include "runner/Dumps.h"
#include "runner/Options.h"

namespace {

std::unique_ptr<web::WebCanvas> canvas;
std::unique_ptr<web::Page> page;
web::FramePace pace;
bool picturesStreaming = false;  // the page said so before the program started, or since

void frame() {
    if (page == nullptr) return;
    pace.frameBegins();
    pace.frameEnded(page->frame());
}

EM_BOOL resized(int /*eventType*/, const EmscriptenUiEvent* /*event*/, void* /*userData*/) {
    pace.wake();
    return EM_FALSE;  // the page's own listener sizes the canvas's box
}

engine::Director* director() {
    engine::Director* const d = engine::Director::getInstance();
    return page != nullptr && !d->isEnded() ? d : nullptr;
}

// Starts the game or the script; false when there is nothing to run.
bool start(const std::vector<std::string>& args) {
    runner::GameOptions defaults;
    const runner::CommandLine line = runner::readCommandLine(args, defaults);
    canvas = std::make_unique<web::WebCanvas>(line.game.windowWidth, line.game.windowHeight);
    canvas->renderer().setPicturesStreaming(picturesStreaming);
    if (!canvas->hasContext()) {
        ironvale_page_error("ironvale: this browser gives the page no WebGL");
        return false;
    }
    if (!line.operands.empty()) {
        auto script = std::make_unique<web::PageScript>(runner::parseOptions(args), *canvas);
        const bool played = script->play();
        page = std::move(script);
        return played;
    }
    auto game = std::make_unique<web::PageGame>(line.game, *canvas);
    if (!game->launch()) {
        ironvale_page_error("ironvale: the game did not start");
        return false;
    }
    page = std::move(game);
    return true;
}

}  // namespace

// What the page's events call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ironvale_touch(int phase, int finger, double x, double y) {
    engine::Director* const d = director();
    if (d == nullptr) return;
    pace.wake();
    switch (phase) {
        case 0: d->handleTouchBegan(finger, x, y); break;
        case 1: d->handleTouchMoved(finger, x, y); break;
        case 2: d->handleTouchEnded(finger, x, y); break;
        default: d->handleTouchCancelled(finger, x, y); break;
    }
}

EMSCRIPTEN_KEEPALIVE void ironvale_key(int code) {
    pace.wake();
    if (engine::Director* const d = director()) d->handleKeyReleased(code);
}

EMSCRIPTEN_KEEPALIVE void ironvale_host_event(int code) {
    pace.wake();
    if (page != nullptr) page->queueHostEvent(code);
}

EMSCRIPTEN_KEEPALIVE void ironvale_visible(int visible) {
    if (page == nullptr) return;
    if (visible != 0) {
        page->enterForeground();
    } else {
        page->enterBackground();
    }
    pace.setHidden(visible == 0);
}

// The page wrote pictures and sounds that streamed in after the first frame into /assets: the
// pictures a screen asked for before they came are looked for again, and drawn once they are there.
EMSCRIPTEN_KEEPALIVE void ironvale_assets_arrived() {
    if (canvas == nullptr) return;
    pace.wake();
    canvas->renderer().forgetMissingPictures();
    engine::Director::getInstance()->picturesArrived();
}

// The page streams pictures in (1), or has written the last of them, or gave up on the rest (0):
// until then a picture not there yet is not reported missing; after, one still absent is.
EMSCRIPTEN_KEEPALIVE void ironvale_assets_streaming(int streaming) {
    picturesStreaming = streaming != 0;
    if (canvas == nullptr) return;
    canvas->renderer().setPicturesStreaming(picturesStreaming);
    if (!picturesStreaming) ironvale_assets_arrived();
}

// Runner commands on the scripted game, one a line; 1 when they ran.
EMSCRIPTEN_KEEPALIVE int ironvale_command(const char* lines) {
    pace.wake();
    return page != nullptr && page->command(lines) ? 1 : 0;
}

// The scene stack as the runner's tree dump, for the page's tests: which screen is showing.
EMSCRIPTEN_KEEPALIVE const char* ironvale_tree() {
    static std::string dump;
    dump = page == nullptr ? std::string("{}")
                           : runner::treeDump(page->framesRun(), engine::Director::getInstance()->getSceneStack());
    return dump.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool started = false;
    try {
        started = start(args);
    } catch (const std::exception& error) {
        ironvale_page_error(("ironvale: " + std::string(error.what())).c_str());
    }
    if (!started) ironvale_page_stopped();
    if (page == nullptr) return started ? 0 : 1;
    // The browser calls the frame at its display's pace, or from a timer while nothing changes.
    emscripten_set_main_loop(frame, 0, false);
    pace.started();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, resized);
    return 0;
}
