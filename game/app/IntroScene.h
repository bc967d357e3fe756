#pragma once

#include <array>
#include <cstdint>

#include "engine/ActionList.h"
#include "ui/Popup.h"

namespace engine {
class Scene;
}

// The title: an opening played by frame counters (two weapons slide together and merge in a puff,
// the title art drops in, the start button rises and its caption blinks), then the start button
// fades to black and leads to the story on the very first run, to the forge afterwards. The back
// key asks whether to leave. A first start also switches music and effects on here.
class IntroScene : public Popup {
public:
    static IntroScene* create() { return make<IntroScene>(); }  // autoreleased; nullptr on failure
    static engine::Scene* createScene();   // an empty scene with a title layer as its only child

    const char* typeName() const override { return "IntroScene"; }

    // The per-frame function; the frame time is not used, every call is one frame.
    void tick(float delta);

    // The back key asks whether to leave.
    void onKeyReleased(int keyCode) override;

protected:
    friend class Popup;
    IntroScene() : Popup(Listens::KeysAndTouches, Ticks::EveryFrame) {}
    bool build() override;

private:
    void onFrame(float delta) override { tick(delta); }
    std::span<const popupframe::PopupButton> buttons() const override;
    bool pressable(const popupframe::PopupButton& button) const override;
    void pressed(std::int32_t button) override;
    void buildNodes();
    void slideWeapons();
    void mergeWeapons();
    void dropTitle();
    void raiseStartButton();
    void blinkCaption();
    void goToNextScene();

    engine::Sprite* titleimage = nullptr;
    std::array<engine::Sprite*, 2> weaponimage{};
    engine::Sprite* startbutton = nullptr;
    engine::Sprite* startchar = nullptr;
    engine::Sprite* blackbackground = nullptr;
    engine::Sprite* datadelete = nullptr;
    float titlescale = 0.0f;
    float titlespeed = 0.0f;
    std::array<std::int32_t, 2> weaponx{};
    std::int32_t titlestep = 0;   // 0 weapons only, 1 title dropping, 2 start button rising, 3 ready
    std::int32_t puffcnt = 0;     // frames since the weapons met
    std::int32_t puffonoff = 0;   // 1 while the puff and the merged weapon show
    std::int32_t blinkcnt = 0;
    std::int32_t startbuttony = 0;
    std::int32_t scenechange = 0; // 1 once the start button was released on: the fade-out runs
    engine::ActionList opening;   // the cover lifting, first in every frame
    engine::ActionList closing;   // after the start button: the cover falling, then the next scene
};
