/*
 * Records the draw calls of a frame and, once it ends, replays them twice, each time with the
 * target surface's GL context current: first through a second renderer onto a surface just cleared
 * to black, then through the renderer under test.
 */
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

// A file that cannot be opened gives nullopt, while an empty one gives an empty vector.
std::optional<std::vector<unsigned char>> WholeRedraw::Folder::read(const std::string& name) const {
    std::ifstream file(root_ + "/" + name, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WholeRedraw::beginFrame(engine::Size designSize) { frame_.begin(designSize); }

void WholeRedraw::pushClip(const engine::Rect& rect) { frame_.pushClip(rect); }

void WholeRedraw::popClip() { frame_.popClip(); }

void WholeRedraw::drawSprite(const engine::SpriteDraw& sprite) { frame_.drawSprite(sprite); }

void WholeRedraw::endFrame() {
    if (wholeOutput_.makeCurrent()) {
        // glClear is limited by the scissor box, so a test left enabled would keep the previous
        // frame's pixels outside it.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        frame_.replay(whole_);
    }
    // Left current: the library goes on in its context.
    if (testedOutput_.makeCurrent()) frame_.replay(tested_);
}

}  // namespace jvmprobe
