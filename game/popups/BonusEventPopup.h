#pragma once

#include "engine/Layer.h"

// Announces a bonus time over the forge; removes itself when its animation ends and hands the
// bonus to the forge through the store. (Interface pinned for the forge; members to be completed.)
class BonusEventPopup : public engine::Layer {
public:
    static BonusEventPopup* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BonusEventPopup"; }
};
