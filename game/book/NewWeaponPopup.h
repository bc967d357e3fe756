#pragma once

#include <cstdint>

#include "engine/Layer.h"
#include "engine/Scene.h"

// Celebrates a weapon level reached for the first time, as a scene pushed over the forge.
// The forge keeps one as a plain member only to call setnewweaponlv before it pushes the scene.
// (Interface pinned for the forge; members to be completed.)
class NewWeaponPopup : public engine::Layer {
public:
    NewWeaponPopup();
    ~NewWeaponPopup() override;

    static NewWeaponPopup* create();     // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();  // an empty scene holding a new popup

    const char* typeName() const override { return "NewWeaponPopup"; }

    void setnewweaponlv(std::int32_t level);  // stores the level to show under "newweaponlv"
    std::int32_t getnewweaponlv() const;
};
