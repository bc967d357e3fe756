/*
 * Scenes are built under autorelease and measure as the window until given a size.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Size Scene::getContentSize() const {
    // One non-zero side is enough: 0 x 5 stays 0 x 5.
    const Size own = Node::getContentSize();
    if (own.width != 0.0f || own.height != 0.0f) return own;
    return Director::getInstance()->getWinSize();
}

}  // namespace engine
