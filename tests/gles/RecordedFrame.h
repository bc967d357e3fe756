#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/gles/GlesRenderer.h"

namespace glestest {

// One frame as the director handed it to a renderer (its sprites, with their pictures' names
// copied, and its clips), to be drawn again by other renderers: the one under test and one that
// draws every frame whole, each in a context of its own. Header only, for the JVM tests' probe
// too, which links no engine code of its own.
class RecordedFrame {
public:
    void begin(engine::Size designSize) {
        design_ = designSize;
        calls_.clear();
    }
    void pushClip(const engine::Rect& rect) { calls_.push_back({Call::Kind::push, {}, {}, rect}); }
    void popClip() { calls_.push_back({Call::Kind::pop, {}, {}, {}}); }
    void drawSprite(const engine::SpriteDraw& sprite) { calls_.push_back({Call::Kind::sprite, sprite, *sprite.image, {}}); }

    // The frame drawn by `renderer` into the context current now.
    void replay(engine::GlesRenderer& renderer) {
        renderer.beginFrame(design_);
        for (Call& call : calls_) {
            if (call.kind == Call::Kind::push) renderer.pushClip(call.clip);
            if (call.kind == Call::Kind::pop) renderer.popClip();
            if (call.kind != Call::Kind::sprite) continue;
            call.sprite.image = &call.image;
            renderer.drawSprite(call.sprite);
        }
        renderer.endFrame();
    }

private:
    struct Call {
        enum class Kind { sprite, push, pop } kind;
        engine::SpriteDraw sprite;
        std::string image;
        engine::Rect clip;
    };
    engine::Size design_{};
    std::vector<Call> calls_;
};

}  // namespace glestest
