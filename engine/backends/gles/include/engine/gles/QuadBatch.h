#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The corners of sprites waiting to be drawn with one texture, in the GPU's layout: per vertex the
// position in clip space, the texture coordinate and the opacity. Four vertices a quad, drawn as
// two triangles through a shared index list.
class QuadBatch {
public:
    struct Vertex {
        float x, y;  // clip space, -1 .. 1, y up
        float u, v;  // texture, 0 .. 1, v down the picture's rows
        float opacity;
    };
    // The most quads one draw call takes: their vertices must be numbered by 16-bit indices.
    static constexpr std::size_t kMostQuads = 65536 / 4;

    // Corners in the order top left, top right, bottom left, bottom right.
    void add(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomLeft, const Vertex& bottomRight);
    bool empty() const { return vertices_.empty(); }
    // Whether some corner of the batch has an opacity below 1 (else it may be drawn unscaled).
    bool hasPartOpacity() const { return partOpacity_; }
    bool full() const { return quads() == kMostQuads; }
    std::size_t quads() const { return vertices_.size() / 4; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Two triangles for each of the first `quads` quads.
    const std::vector<unsigned short>& indices(std::size_t quads);
    void clear() {
        vertices_.clear();
        partOpacity_ = false;
    }

private:
    std::vector<Vertex> vertices_;
    bool partOpacity_ = false;
    std::vector<unsigned short> indices_;
};

}  // namespace engine
