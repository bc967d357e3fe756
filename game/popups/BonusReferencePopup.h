#pragma once

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "state/SaveData.h"

namespace engine {
class Touch;
}

// The bonus explanation that the settings popup opens as its own child; a tap anywhere (or the
// back key) closes it and the settings popup stays open. It changes nothing in the store but the
// back-key lock.
class BonusReferencePopup : public engine::Layer {
public:
    static BonusReferencePopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BonusReferencePopup"; }

protected:
    BonusReferencePopup() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);

    Sound sound;
    SaveData savedata;
};
