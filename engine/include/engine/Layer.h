#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen node; its origin sits at its position whatever its anchor.
class Layer : public Node {
public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }

protected:
    Layer() = default;
    bool ignoresAnchorForPosition() const override { return true; }
};

}  // namespace engine
