#pragma once

namespace engine {

class QuadBatch;

// A shader pair sprites are drawn with: a textured quad of premultiplied colour, scaled by each
// sprite's opacity, or (for sprites at full opacity, most of a frame) drawn as the texture gives
// it, which spares a software rasteriser an interpolation and a product for every pixel and shows
// the same colours. Built on first use in the current context.
class ShaderProgram {
public:
    enum class Opacity { scales, full };
    explicit ShaderProgram(Opacity opacity = Opacity::scales) : opacity_(opacity) {}

    // Builds the program if it is not built yet; false (with a message) when GL refuses it.
    bool use();
    // The context is gone: the program with it (nothing is deleted).
    void forget() { program_ = 0; }
    void destroy();
    // Draws every quad of the batch with the texture bound to unit 0, in one call; after use().
    void draw(QuadBatch& batch) const;

private:
    Opacity opacity_;
    unsigned program_ = 0;
    int sampler_ = -1;
};

}  // namespace engine
