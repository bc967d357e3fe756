#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace engine {
class Touch;
}

// Pays the gold advertisement's reward: shows the amount with a take button; taking it, by the
// button or the back key, adds the gold and closes the popup. There is no way to refuse. The
// forge opens it when "avgoldonoff" reads 1 (and again at its creation while it reads 1 or 2).
class AvGoldPopup : public engine::Layer {
public:
    static AvGoldPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "AvGoldPopup"; }

    void howgoldFunction();       // the amount, from the best weapon on the board
    void goldlocationFunction();  // how far the gold line moves left to look centred
    void goldFunction();          // draws the amount

protected:
    AvGoldPopup() = default;
    bool init() override;

private:
    friend struct AvGoldPopupInspector;  // tests look at the gold line

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(int keyCode);
    void takeFunction();  // pays the gold and removes the popup

    SaveData savedata;
    Sound sound;
    engine::Sprite* buttoncover = nullptr;
    engine::Sprite* goldicon = nullptr;
    std::array<engine::Sprite*, 9> goldnumber{};  // index = decimal place − 1
    std::array<engine::Sprite*, 2> goldcomma{};
    engine::Sprite* goldchar = nullptr;
    std::int32_t buttonwhat = 0;    // 1 once a touch went down on the take button; never reset
    std::int32_t avgoldvalue = 0;   // the amount offered
    std::int32_t goldlocation = 0;  // shift of the whole gold line to the left
};
