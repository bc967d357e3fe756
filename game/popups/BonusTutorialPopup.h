#pragma once

#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace engine {
class Touch;
}

// Explains bonus time once, after the first level-7 weapon; closing it starts the first bonus.
// Its whole effect is the step of "bonustutorial" from 2 (showing) to 3 (closed): the forge tick
// then starts the 50-second bonus.
class BonusTutorialPopup : public engine::Layer {
public:
    static BonusTutorialPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BonusTutorialPopup"; }

protected:
    BonusTutorialPopup() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void close();  // marks the tutorial closed when it was showing and removes the popup

    SaveData savedata;
    Sound sound;
    engine::Sprite* buttoncover = nullptr;  // over the close button while it is held
    std::int32_t buttonwhat = 0;            // 0 none, 1 close button held
};
