#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/AssetSource.h"
#include "engine/PictureDecoding.h"

namespace engine {
class EglOffscreen;
class GlesRenderer;
class Node;
}  // namespace engine

namespace desktop {

// The pictures a scene shows as it stands: those of its visible sprites (under visible parents),
// in drawing order, each named once.
std::vector<std::string> picturesShown(const engine::Node& root);

// Pictures decoded on a thread of their own, while the caller's thread starts the driver (which
// takes its time loading and preparing its compiler). Nothing of the game is touched by that
// thread: it reads the files and decodes them, and the pictures go to the renderer once it is done.
class PicturesAhead {
public:
    PicturesAhead(const engine::AssetSource& assets, std::vector<std::string> names);
    ~PicturesAhead();  // waits for the thread
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // Waits for the decoding and gives each picture that decoded to the renderer.
    void giveTo(engine::GlesRenderer& renderer);

private:
    const engine::AssetSource& assets_;
    const std::vector<std::string> names_;
    std::vector<std::pair<std::string, engine::DecodedPicture>> decoded_;  // the thread's until joined
    std::thread thread_;
};

// For a game already launched: runs startDriver (which makes the context the renderer will draw
// with) while the pictures of the running scene are decoded beside it, then gives the renderer
// those pictures. Returns what startDriver returned.
bool startDriverBesideFirstPictures(const engine::AssetSource& assets, engine::GlesRenderer& renderer,
                                    const std::function<bool()>& startDriver);

// The off-screen context so made, current; nothing when no context could be made.
std::unique_ptr<engine::EglOffscreen> offscreenForFirstFrame(int width, int height, const engine::AssetSource& assets,
                                                             engine::GlesRenderer& renderer);

}  // namespace desktop
