#include "WholeRedraw.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <iterator>

namespace jvmprobe {

WholeRedraw::WholeRedraw(engine::GlesRenderer& tested, engine::EglOffscreen& testedOutput,
                         const std::string& assetFolder, engine::EglOffscreen& wholeOutput, Area picture)
    : tested_(tested), testedOutput_(testedOutput), assets_(assetFolder), whole_(assets_), wholeOutput_(wholeOutput) {
    whole_.setOutputSize(picture.width, picture.height);
    whole_.setOutputOrigin(picture.x, picture.bottom);
}

std::optional<std::vector<unsigned char>> WholeRedraw::Folder::read(const std::string& name) const {
    std::ifstream file(root_ + "/" + name, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WholeRedraw::beginFrame(engine::Size designSize) {
    design_ = designSize;
    calls_.clear();
}

void WholeRedraw::pushClip(const engine::Rect& rect) { calls_.push_back({Call::Kind::push, {}, {}, rect}); }

void WholeRedraw::popClip() { calls_.push_back({Call::Kind::pop, {}, {}, {}}); }

void WholeRedraw::drawSprite(const engine::SpriteDraw& sprite) {
    calls_.push_back({Call::Kind::sprite, sprite, *sprite.image, {}});
}

void WholeRedraw::endFrame() {
    if (wholeOutput_.makeCurrent()) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        replay(whole_);
    }
    // Left current: the library goes on in its context.
    if (testedOutput_.makeCurrent()) replay(tested_);
}

void WholeRedraw::replay(engine::GlesRenderer& renderer) {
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

}  // namespace jvmprobe
