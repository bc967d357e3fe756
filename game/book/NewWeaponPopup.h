#pragma once

#include <cstdint>

#include "engine/Scene.h"
#include "ui/Popup.h"

// Celebrates a weapon level reached for the first time, as a scene pushed over the forge: the
// weapon and its aura fade in, two titles zoom in one after the other, then a tap or the back key
// closes it (from level 5 up also asking the host for a full-screen advertisement).
// The forge keeps one as a plain member only to call setnewweaponlv before it pushes the scene,
// so constructing one builds nothing: the nodes and listeners come with create().
class NewWeaponPopup : public Popup {
public:
    NewWeaponPopup();
    ~NewWeaponPopup() override;

    static NewWeaponPopup* create() { return make<NewWeaponPopup>(); }  // autoreleased; nullptr on failure
    static engine::Scene* createScene();  // an empty scene holding a new popup

    const char* typeName() const override { return "NewWeaponPopup"; }

    void setnewweaponlv(std::int32_t level);  // stores the level to show under "newweaponlv"
    std::int32_t getnewweaponlv() const;

    void showFullScreenAd();  // asks the host to show its prepared full-screen advertisement

    void tick(float delta);  // one frame of the celebration

protected:
    bool build() override;

private:
    void onFrame(float delta) override { tick(delta); }
    void onTouchEnded(engine::Touch* touch) override;
    void backKey() override;
    void advertisementRule();  // from level 5 up: lowers the closing count, requests the advertisement
    void leave();              // the closing sound and the pop of the popup's scene

    std::int32_t showstep = 0;     // 0 fade-in, 1 first title zooming, 2 second title, 3 waiting
    std::int32_t weaponalpha = 0;  // opacity of the weapon and its aura
    float title1scale = 10.0f;
    float title2scale = 10.0f;
    float title1speed = 0.0f;  // taken off title1scale each frame, growing
    float title2speed = 0.0f;
    engine::Sprite* newweaponimage = nullptr;
    engine::Sprite* auraimage = nullptr;
    engine::Sprite* titleimage1 = nullptr;
    engine::Sprite* titleimage2 = nullptr;
};
