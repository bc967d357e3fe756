#pragma once

#include "engine/Application.h"

// The game's application object: prepares the display once launching has finished, chooses the
// design resolution from the screen's shape, runs the first scene, and stops and restarts the
// frame loop as the app leaves and re-enters the foreground. It holds no game state.
class GameApplication : public engine::Application {
public:
    // Where launching leads: the normal start, or straight to the forge scene (scripted runs).
    enum class FirstScene { Normal, Forge };

    explicit GameApplication(FirstScene first = FirstScene::Normal) : first_(first) {}

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    FirstScene first_;
};
