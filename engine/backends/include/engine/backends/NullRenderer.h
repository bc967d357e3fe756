#pragma once

#include <string>
#include <unordered_map>

#include "engine/Renderer.h"

namespace engine {

// Draws nothing, and says so: the director hands it no frames. Knows the size of a picture from
// its PNG header when the file exists under the asset root, so anchors and scroll views behave as
// with real pictures.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(std::string assetRoot = {}) : root_(std::move(assetRoot)) {}

    Size imageSize(const std::string& image) override;
    bool drawsFrames() const override { return false; }
    void beginFrame(Size) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void drawSprite(const SpriteDraw&) override {}
    void endFrame() override {}

private:
    std::string root_;
    std::unordered_map<std::string, Size> sizes_;
};

}  // namespace engine
