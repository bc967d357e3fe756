#include "engine/Application.h"

#include "engine/Platform.h"
#include "engine/UserDefault.h"

namespace engine {

namespace {

Application* currentApplication = nullptr;

}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

int Application::getCurrentLanguage() const { return platform().currentLanguage(); }

bool Application::openURL(const std::string& url) { return platform().openURL(url); }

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
