#pragma once

#include <string>

namespace engine {

// The game's application object derives from this. The host creates it once, then drives it:
// launch() when the surface exists, enterBackground()/enterForeground() as the app comes and goes.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();  // the one object, or nullptr

    // --- what the game implements ---
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // --- what the game asks of the platform ---
    int getCurrentLanguage() const;
    bool openURL(const std::string& url);

    // --- what hosts call ---
    bool launch();            // context attributes, then applicationDidFinishLaunching (once)
    void enterBackground();   // commits the store, then applicationDidEnterBackground
    void enterForeground();   // applicationWillEnterForeground
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
    bool launchResult_ = false;  // what the one applicationDidFinishLaunching returned
};

}  // namespace engine
