#include "engine/Application.h"

#include "engine/Misuse.h"
#include "engine/Platform.h"
#include "engine/ServiceSlot.h"
#include "engine/UserDefault.h"

namespace engine {

namespace {

// No stand-in: without an application object the game asks nothing of one.
ServiceSlot<Application> slot(nullptr);

}  // namespace

// The application object installs itself for its lifetime: there is one per process, like the
// activity it stands for.
Application::Application() {
    if (slot.isInstalled()) {
        reportMisuse("a second application object while one exists");  // the first stays the one
        return;
    }
    slot.set(this);
}

Application::~Application() { slot.clear(this); }

Application* Application::getInstance() { return slot.get(); }

int Application::getCurrentLanguage() const { return Platform::getInstance()->currentLanguage(); }

bool Application::openURL(const std::string& url) { return Platform::getInstance()->openURL(url); }

bool Application::launch() {
    if (launched_) return launchResult_;
    launched_ = true;
    initGLContextAttrs();
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::enterBackground() {
    // What the last frames wrote is on disk before the system may end the process.
    UserDefault::getInstance()->commit();
    applicationDidEnterBackground();
}

void Application::enterForeground() { applicationWillEnterForeground(); }

}  // namespace engine
