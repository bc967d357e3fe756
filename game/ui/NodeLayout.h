#pragma once

#include "engine/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One entry of a screen's fixed layout: a node with the picture it starts with, its anchor,
// place, depth and whether it is shown at first. A screen builds its tree from such entries in
// the order of drawing among equal depths.
struct NodeLayout {
    const char* picture;  // nullptr: an empty node that another part of the screen gives a picture
    bool localized;       // the picture has language variants
    engine::Vec2 anchor;
    engine::Vec2 position;
    int z;
    bool shown;
};

// Adds the node an entry describes to parent and returns it.
engine::Sprite* addLayoutNode(engine::Node* parent, const NodeLayout& node);
