#pragma once

#include <optional>
#include <string>

#include "DesktopTestSupport.h"

typedef struct _XDisplay Display;

namespace desktoptest {

// A virtual X server of its own (Xvfb, on a display number it picks), killed with the object.
class XvfbServer {
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

private:
    int pid_ = -1;
    std::string display_;
};

// A client of that server driving one window as a person would: real pointer and key events
// through the XTEST extension, the window's pixels read back, the window manager's close.
class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool ok() const { return display_ != nullptr; }
    // The first mapped window with this title, waiting up to `seconds`.
    bool findWindow(const std::string& title, double seconds);
    void press(int x, int y);  // window pixels
    void moveTo(int x, int y);
    void release(int x, int y);
    void click(int x, int y);
    void key(const std::string& keysymName);
    std::optional<Picture> capture();
    void closeWindow();  // as the window's close button: WM_DELETE_WINDOW
    void resize(int width, int height);  // as a player drags the window's edge
    // The keyboard focus, as a window manager moves it: to another window of this client (in the
    // screen's top left corner), and back to the game's.
    void focusElsewhere();
    void focusWindow();

private:
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long other_ = 0;  // the window that takes the focus away, made when first needed
};

}  // namespace desktoptest
