/*
 * Starts a private Xvfb server and drives one window in it through Xlib and XTEST. The server
 * object's constructor blocks until a display number arrives through a pipe, and that string then
 * opens the client's connection. findWindow stores the window id that the input, capture, resize,
 * close and focus calls work on, so it has to succeed before them. The calls that send input or
 * change the window end with XSync: the server has handled the request on return, but the program
 * owning the window may not have reacted yet, so callers poll for the effect.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

extern char** environ;

namespace desktoptest {

XvfbServer::XvfbServer(int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv = {XVFB_PATH, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    // These pointers lead into the strings of argv, which must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 in the child has to match the number given after -displayfd above.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a server that dies early ends the read loop
    // below with end of file instead of blocking it forever.
    close(pipeFds[1]);
    if (failed == 0) {
        pid_ = pid;
        // Xvfb writes the display number it took once it is ready for clients.
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        // "99" and a newline give ":99"; a server that exits without writing leaves display_
        // empty, which makes ok() false.
        if (!number.empty()) display_ = ":" + number;
    }
    close(pipeFds[0]);
}

XvfbServer::~XvfbServer() {
    // pid_ is still -1 when nothing was spawned, and kill with -1 would signal every process the
    // user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Reaps the child, so no zombie remains; blocks until the server has exited.
        waitpid(pid_, &status, 0);
    }
}

namespace {

// Windows come and go while the client looks for the game's (SDL makes short-lived ones): an X
// error about one of them is no reason to end the test program, as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XClient::XClient(const std::string& display) {
    // The handler is process-wide and stays installed after this object is gone. With it, failed
    // requests show up only as zero or null results, which the calls below check.
    XSetErrorHandler(&ignoreXError);
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XClient::~XClient() {
    if (display_ == nullptr) return;
    if (other_ != 0) XDestroyWindow(display_, other_);
    XCloseDisplay(display_);
}

namespace {

bool titled(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    const bool match = XFetchName(d, w, &name) != 0 && name != nullptr && title == name;
    if (name != nullptr) XFree(name);
    if (!match) return false;
    XWindowAttributes attributes{};
    // IsViewable also requires all ancestors to be mapped, so a window inside a hidden parent
    // doesn't count.
    return XGetWindowAttributes(d, w, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Depth first, a window before its own children; root itself is not tested. Returns 0 if nothing
// matches or if the window vanished before it could be queried.
Window search(Display* d, Window root, const std::string& title) {
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        if (titled(d, children[i], title)) found = children[i];
        else found = search(d, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

bool XClient::findWindow(const std::string& title, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // Each pass overwrites window_, so it is 0 after a timeout; with zero seconds no search is
        // made at all.
        window_ = search(display_, DefaultRootWindow(display_), title);
        if (window_ != 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void XClient::moveTo(int x, int y) {
    int rx = 0, ry = 0;
    Window child = 0;
    // XTEST moves the pointer in screen coordinates: for a window at (95, 50), the point (10, 20)
    // becomes (105, 70). Asking on every call keeps this right after the window has moved.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rx, ry, CurrentTime);
    XSync(display_, False);
}

void XClient::press(int x, int y) {
    moveTo(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
}

void XClient::release(int x, int y) {
    moveTo(x, y);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XClient::click(int x, int y) {
    press(x, y);
    // Held for some frames, so that a program reading its input once a frame can see the press and
    // the release apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    release(x, y);
}

void XClient::key(const std::string& keysymName) {
    // Only the plain key is pressed, without modifiers, so "A" types the same as "a". The event
    // goes to whichever window has the focus.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

std::optional<Picture> XClient::capture() {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window_, &attributes) == 0) return std::nullopt;
    // Fails, giving nullopt, if the window shrank since its size was read or lies partly off the
    // screen.
    XImage* const image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    Picture picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            std::uint8_t* const o = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            // The shifts fit the 0xRRGGBB layout of a 24-bit screen: 0x336699 becomes 0x33, 0x66,
            // 0x99, and alpha is always opaque.
            o[0] = static_cast<std::uint8_t>((p & image->red_mask) >> 16);
            o[1] = static_cast<std::uint8_t>((p & image->green_mask) >> 8);
            o[2] = static_cast<std::uint8_t>(p & image->blue_mask);
            o[3] = 255;
        }
    }
    XDestroyImage(image);
    return picture;
}

void XClient::resize(int width, int height) {
    // To the screen's corner first, so that the window stays on the screen (and readable).
    XMoveResizeWindow(display_, window_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

void XClient::closeWindow() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask delivers the message to the client that created the window; that program
    // itself decides to close.
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XSync(display_, False);
}

void XClient::focusElsewhere() {
    // Made once and reused by later calls; the destructor destroys it.
    if (other_ == 0) {
        other_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 32, 32, 0, 0, 0);
        XMapWindow(display_, other_);
        XSync(display_, False);  // no window manager: mapped, hence focusable, once the server has it
    }
    XSetInputFocus(display_, other_, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void XClient::focusWindow() {
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

}  // namespace desktoptest
