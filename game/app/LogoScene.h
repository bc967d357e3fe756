#pragma once

#include <cstdint>

#include "audio/Sound.h"
#include "engine/ActionList.h"
#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The first scene: the maker's logo fades in from black, the sounds are preloaded during the
// pause, and after 100 frames the title scene takes over. It takes no input.
class LogoScene : public engine::Layer {
public:
    static LogoScene* create();           // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();  // an empty scene with a logo layer as its only child

    const char* typeName() const override { return "LogoScene"; }

    // The per-frame function; the frame time is not used, every call is one frame.
    void tick(float delta);

protected:
    LogoScene() = default;
    bool init() override;

private:
    Sound sound;
    engine::Sprite* blackbackground = nullptr;
    engine::ActionList actions;  // the cover's lifting and the logo's timeline
};
