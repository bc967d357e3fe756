/*
 * Shortens the wait for the first frame by decoding the running scene's pictures on a second
 * thread while the calling thread makes the OpenGL context. The names are gathered from the node
 * tree before that thread starts, and the renderer receives the pictures only after it has been
 * joined, so the second thread works on neither the tree nor the renderer.
 */
#include "FirstPictures.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/gles/EglOffscreen.h"
#include "engine/gles/GlesRenderer.h"

namespace desktop {

namespace {

// An invisible node ends its whole branch, so a visible child under it is not listed.
void collectShown(const engine::Node& node, std::vector<std::string>& names) {
    if (!node.isVisible()) return;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite != nullptr && sprite->hasImage()) {
        if (std::find(names.begin(), names.end(), sprite->getImage()) == names.end()) names.push_back(sprite->getImage());
    }
    for (const engine::Node* child : node.getChildren()) collectShown(*child, names);
}

}  // namespace

std::vector<std::string> picturesShown(const engine::Node& root) {
    std::vector<std::string> names;
    collectShown(root, names);
    return names;
}

PicturesAhead::PicturesAhead(const engine::AssetSource& assets, std::vector<std::string> names)
    : assets_(assets), names_(std::move(names)) {
    thread_ = std::thread([this] {
        for (const std::string& name : names_) {
            const auto bytes = assets_.read(name);
            auto picture = bytes ? engine::decodePicture(*bytes) : std::nullopt;
            // One that does not decode is left to the renderer, which reports it as it draws.
            if (picture) decoded_.emplace_back(name, std::move(*picture));
        }
    });
}

// A std::thread destroyed while still joinable ends the program; this join covers the case where
// startDriver throws before giveTo is reached.
PicturesAhead::~PicturesAhead() {
    if (thread_.joinable()) thread_.join();
}

void PicturesAhead::giveTo(engine::GlesRenderer& renderer) {
    // The join comes first because decoded_ is filled without a lock.
    if (thread_.joinable()) thread_.join();
    for (auto& [name, picture] : decoded_) renderer.givePrepared(name, std::move(picture));
    decoded_.clear();
}

bool startDriverBesideFirstPictures(const engine::AssetSource& assets, engine::GlesRenderer& renderer,
                                    const std::function<bool()>& startDriver) {
    const engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    PicturesAhead ahead(assets, scene != nullptr ? picturesShown(*scene) : std::vector<std::string>{});
    const bool started = startDriver();
    ahead.giveTo(renderer);
    return started;
}

std::unique_ptr<engine::EglOffscreen> offscreenForFirstFrame(int width, int height, const engine::AssetSource& assets,
                                                             engine::GlesRenderer& renderer) {
    std::unique_ptr<engine::EglOffscreen> offscreen;
    const bool made = startDriverBesideFirstPictures(assets, renderer, [&] {
        offscreen = engine::EglOffscreen::create(width, height);
        return offscreen != nullptr && offscreen->makeCurrent();
    });
    // A context that was created but could not be made current is dropped here too.
    return made ? std::move(offscreen) : nullptr;
}

}  // namespace desktop
