#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen node; its origin sits at its position whatever its anchor.
class Layer : public Node {
public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }
    // The director's window size until a size of its own is given.
    Size getContentSize() const override;

protected:
    Layer() = default;
    bool ignoresAnchorForPosition() const override { return true; }
};

}  // namespace engine
