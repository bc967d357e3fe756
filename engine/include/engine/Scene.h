#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a tree that the director runs.
class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }
    // The director's window size until a size of its own is given.
    Size getContentSize() const override;

protected:
    Scene() = default;
    bool ignoresAnchorForPosition() const override { return true; }
};

}  // namespace engine
