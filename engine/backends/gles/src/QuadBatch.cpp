/*
 * Collects sprite quads as four vertices each and supplies the indices that let one draw call
 * render them all.
 */
#include "engine/gles/QuadBatch.h"

namespace engine {

void QuadBatch::add(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomLeft, const Vertex& bottomRight) {
    vertices_.push_back(topLeft);
    vertices_.push_back(topRight);
    vertices_.push_back(bottomLeft);
    vertices_.push_back(bottomRight);
    for (const Vertex* corner : {&topLeft, &topRight, &bottomLeft, &bottomRight}) partOpacity_ |= corner->opacity < 1.0f;
}

const std::vector<unsigned short>& QuadBatch::indices(std::size_t quads) {
    // Grown once to the most a frame has needed, then reused.
    for (std::size_t quad = indices_.size() / 6; quad < quads; ++quad) {
        const auto first = static_cast<unsigned short>(quad * 4);
        // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 9, 11, 10: two triangles sharing a
        // diagonal, wound the same way.
        for (const unsigned short corner : {0, 1, 2, 1, 3, 2}) indices_.push_back(static_cast<unsigned short>(first + corner));
    }
    return indices_;
}

}  // namespace engine
