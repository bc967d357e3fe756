#pragma once

#include <cstring>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace bot {

// The node's own class is Sprite (the one class named "Sprite"): a type compare, since most of
// the forge's hundreds of children are sprites and the bot looks every few frames.
inline bool isSprite(const engine::Node& node) { return typeid(node) == typeid(engine::Sprite); }

// The game's own layers name their class; the engine's nodes name their kind.
inline bool isGameScreen(const engine::Node& node) {
    const char* const type = node.typeName();
    return !isSprite(node) && std::strcmp(type, "Node") != 0 && std::strcmp(type, "Layer") != 0 &&
           std::strcmp(type, "Scene") != 0 && std::strcmp(type, "ScrollView") != 0;
}

}  // namespace bot
