#pragma once

#include <string>
#include <unordered_map>

#include "engine/Renderer.h"

namespace engine {

// Draws nothing. Knows the size of a picture from its PNG header when the file exists under the
// asset root, so anchors and scroll views behave as with real pictures; counts what it was given.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(std::string assetRoot = {}) : root_(std::move(assetRoot)) {}

    Size imageSize(const std::string& image) override;
    void beginFrame(Size designSize) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void drawSprite(const SpriteDraw& sprite) override;
    void endFrame() override;

    unsigned long spritesLastFrame() const { return lastFrame_; }

private:
    std::string root_;
    std::unordered_map<std::string, Size> sizes_;
    unsigned long current_ = 0;
    unsigned long lastFrame_ = 0;
};

}  // namespace engine
