#pragma once

#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "state/SaveData.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// The question whether to leave the game, opened by the back key on the title and the forge. Its
// close button (or the back key) stays in the game, its exit button ends the application, and
// its game-list button opens the maker's page. The screen under it keeps running.
class BackButtonPopup : public engine::Layer {
public:
    static constexpr int kZOrder = 1999;

    static BackButtonPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BackButtonPopup"; }

    // The back key on a screen that asks before leaving: when no popup took this release, plays
    // the click, locks the key for the next frames and opens the question over the screen.
    static void openByBackKey(int keyCode, engine::Node* screen, Sound& sound, SaveData& savedata);

protected:
    BackButtonPopup() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);

    SaveData savedata;
    Sound sound;
    engine::Sprite* buttoncover = nullptr;    // its picture and place are given at each touch down
    engine::Sprite* gamelistimage = nullptr;
    std::int32_t buttonwhat = 0;              // 0 none, 1 close, 2 exit, 3 game list
};
