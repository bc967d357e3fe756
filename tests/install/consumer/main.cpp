// Starts the game headless on the engine's stand-in services and runs a second of frames.

#include <cstdio>

#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/UserDefault.h"

int main() {
    // Declared before the game, so the services exist when it is constructed and are destroyed
    // after it.
    const engine::Services services(engine::Services::Config{});
    GameApplication game(GameApplication::FirstScene::Forge);
    if (!game.launch()) return 1;
    engine::Director* const director = engine::Director::getInstance();
    // Nothing else drives the loop here, so each call steps one frame by hand.
    for (int frame = 0; frame < 60; ++frame) director->mainLoop();
    const engine::Scene* const running = director->getRunningScene();
    // With no scene running there is nothing to report, so the exit code signals failure, as it
    // does for a failed launch.
    if (running == nullptr) return 1;
    std::printf("running scene %s holding", running->typeName());
    for (const engine::Node* const child : running->getChildren()) std::printf(" %s", child->typeName());
    std::printf(", stamina %d\n", engine::UserDefault::getInstance()->getIntegerForKey("savemyhp"));
    return 0;
}
