#pragma once

namespace engine {

class QuadBatch;

// The one shader pair every sprite is drawn with: a textured quad of premultiplied colour,
// scaled by the sprite's opacity. Built on first use in the current context.
class ShaderProgram {
public:
    // Builds the program if it is not built yet; false (with a message) when GL refuses it.
    bool use();
    // The context is gone: the program with it (nothing is deleted).
    void forget() { program_ = 0; }
    void destroy();
    // Draws every quad of the batch with the texture bound to unit 0, in one call; after use().
    void draw(QuadBatch& batch) const;

private:
    unsigned program_ = 0;
    int position_ = -1, texCoord_ = -1, opacity_ = -1, sampler_ = -1;
};

}  // namespace engine
