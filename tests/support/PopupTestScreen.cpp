/*
 * Sets up the scene a popup test opens its popup over, keeps the back-key lock counting down and
 * finds pictures in the node tree.
 */
#include "PopupTestScreen.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

engine::Layer* openerScreen(testsupport::TestWorld& world) {
    engine::Scene* const scene = engine::Scene::create();
    engine::Layer* const screen = engine::Layer::create();
    scene->addChild(screen);
    world.run(scene);
    world.set("effectsoundonoff", 1);
    world.set("backgroundsoundonoff", 1);
    // Empties the recorder, so the test's next takeCalls() starts after this setup.
    world.takeCalls();
    return screen;
}

void lowerBackKeyLockEachFrame(engine::Node* node) {
    node->schedule([](float) {
        SaveData savedata;
        // The check stops the count at 0.
        if (savedata.getbackbuttoncnt() > 0) savedata.addbackbuttoncnt(-1);
    });
}

const engine::Node* findImage(const engine::Node* node, const std::string& image) {
    if (node == nullptr) return nullptr;
    // The node itself is tested before its children, so a match higher up hides those below it.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getImage() == image) {
        return node;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (const engine::Node* found = findImage(child, image)) return found;
    }
    return nullptr;
}
