#pragma once

#include <string>

#include "TestWorld.h"
#include "engine/Layer.h"

// What the popup tests add to the shared world: the screen a popup opens over, found pictures,
// and the forge tick's countdown of the back-key lock.

// Runs a scene with one layer in it, which plays the popup's opener, and switches music and
// effects on. Returns the layer.
engine::Layer* openerScreen(testsupport::TestWorld& world);

// Lowers "backbuttoncnt" by 1 each frame while it is above 0, as the forge tick does.
void lowerBackKeyLockEachFrame(engine::Node* node);

// The first sprite under node (depth first) that shows image, or nullptr.
const engine::Node* findImage(const engine::Node* node, const std::string& image);
