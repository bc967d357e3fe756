#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The game's premise, three lines typed out on black with a typing sound, shown before the first
// visit to the forge. It cannot be skipped (it takes no input) and after 584 frames gives way to
// the forge. It writes nothing: a game left during the story tells it again next time.
class StoryScene : public engine::Layer {
public:
    static constexpr int kLines = 3;

    static StoryScene* create();           // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();   // an empty scene with a story layer as its only child

    const char* typeName() const override { return "StoryScene"; }

    // The per-frame function; the frame time is not used, every call is one frame.
    void tick(float delta);

protected:
    StoryScene() = default;
    bool init() override;

private:
    void typeLine(int line);
    bool lineComplete(int line) const;

    Sound sound;
    engine::Sprite* backimage = nullptr;
    std::array<engine::Sprite*, kLines> storyimage{};
    std::array<std::int32_t, kLines> storywidth{};  // pixels of each line shown so far
    std::int32_t waitcnt = 0;    // frames counted in the pauses after the lines
    std::int32_t storystep = 0;  // the line being typed
    std::int32_t typingcnt = 0;  // frames towards the next typing sound
};
