#pragma once

#include <string>
#include <vector>

#include "engine/AssetSource.h"
#include "engine/Renderer.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"
#include "RecordedFrame.h"

namespace jvmprobe {

// Every frame the director hands the library's renderer goes, beside it, to a renderer of the
// test's own that draws it whole onto a surface of its own with black bars around the picture:
// what the library shows can then be compared with what drawing the frame whole shows. Both see
// the same frames from the first on, so each places its pictures in its atlas as the other does.
class WholeRedraw final : public engine::Renderer {
public:
    struct Area {
        int x, bottom, width, height;  // the picture on the surface, from its lower left
    };
    WholeRedraw(engine::GlesRenderer& tested, engine::EglOffscreen& testedOutput, const std::string& assetFolder,
                engine::EglOffscreen& wholeOutput, Area picture);

    engine::Size imageSize(const std::string& image) override { return tested_.imageSize(image); }
    void beginFrame(engine::Size designSize) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override;
    void drawSprite(const engine::SpriteDraw& sprite) override;
    void endFrame() override;

private:
    class Folder final : public engine::AssetSource {
    public:
        explicit Folder(std::string root) : root_(std::move(root)) {}
        std::optional<std::vector<unsigned char>> read(const std::string& name) const override;

    private:
        const std::string root_;
    };

    engine::GlesRenderer& tested_;
    engine::EglOffscreen& testedOutput_;
    const Folder assets_;
    engine::GlesRenderer whole_;
    engine::EglOffscreen& wholeOutput_;
    glestest::RecordedFrame frame_;
};

}  // namespace jvmprobe
