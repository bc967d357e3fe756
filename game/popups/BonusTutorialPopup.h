#pragma once

#include "engine/Layer.h"

// Explains bonus time once, after the first level-7 weapon; closing it starts the first bonus.
// (Interface pinned for the forge; members to be completed.)
class BonusTutorialPopup : public engine::Layer {
public:
    static BonusTutorialPopup* create();
    const char* typeName() const override { return "BonusTutorialPopup"; }
};
