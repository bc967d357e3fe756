#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "state/SaveData.h"

namespace engine {
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The title: an opening played by frame counters (two weapons slide together and merge in a puff,
// the title art drops in, the start button rises and its caption blinks), then the start button
// fades to black and leads to the story on the very first run, to the forge afterwards. The back
// key asks whether to leave. A first start also switches music and effects on here.
class IntroScene : public engine::Layer {
public:
    static IntroScene* create();           // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();   // an empty scene with a title layer as its only child

    const char* typeName() const override { return "IntroScene"; }

    // The per-frame function; the frame time is not used, every call is one frame.
    void scheduleFunction(float delta);

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);

protected:
    IntroScene() = default;
    bool init() override;

private:
    void buildNodes();
    void slideWeapons();
    void mergeWeapons();
    void dropTitle();
    void raiseStartButton();
    void blinkCaption();
    void leave();

    Sound sound;
    SaveData savedata;
    engine::Sprite* titleimage = nullptr;
    std::array<engine::Sprite*, 2> weaponimage{};
    engine::Sprite* startbutton = nullptr;
    engine::Sprite* startbuttoncover = nullptr;
    engine::Sprite* startchar = nullptr;
    engine::Sprite* blackbackground = nullptr;
    engine::Sprite* datadelete = nullptr;
    float titlescale = 0.0f;
    float titlespeed = 0.0f;
    std::array<std::int32_t, 2> weaponx{};
    std::int32_t titlestep = 0;   // 0 weapons only, 1 title dropping, 2 start button rising, 3 ready
    std::int32_t pungcnt = 0;     // frames since the weapons met
    std::int32_t pungonoff = 0;   // 1 while the puff and the merged weapon show
    std::int32_t blinkcnt = 0;
    std::int32_t startbuttony = 0;
    std::int32_t buttonwhat = 0;  // 1 while a touch that went down on the start button is held
    std::int32_t scenechange = 0; // 1 once the start button was released on: the fade-out runs
    std::int32_t blackopacity = 0;
    std::int32_t fadeend = 0;     // 1 once the opening fade-in has finished
};
