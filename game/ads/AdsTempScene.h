#pragma once

#include <cstdint>

#include "audio/Sound.h"
#include "engine/Layer.h"
#include "state/SaveData.h"

namespace engine {
class Scene;
}

// The blank scene that the market pushes over the forge while the host shows a rewarded
// advertisement: it suspends the forge (no ticks, no input) and pops itself once the host has
// reported the advertisement closed ("adsSceneonoff" back to 0), giving the music back and
// keeping the back key dead for the forge's next 25 frames.
//
// A host that never reports the close must not leave the game blank for ever: after
// kLongestWaitFrames frames on this scene it leaves as if the close had come. It counts only the
// frames it runs, and the frame loop stands still while the game is in the background (where a
// phone's advertisement puts it), so the wait is time the player sees the blank screen.
class AdsTempScene : public engine::Layer {
public:
    static constexpr std::int32_t kLongestWaitFrames = 60 * 60;  // one minute
    static constexpr std::int32_t kBackKeyLockFrames = 25;

    static AdsTempScene* create();        // autoreleased; nullptr when creation fails
    static engine::Scene* createScene();  // an empty scene holding a new advertisement scene

    const char* typeName() const override { return "AdsTempScene"; }

    void onFrame(float delta);

protected:
    AdsTempScene() = default;
    bool init() override;

private:
    Sound sound;
    SaveData savedata;
    std::int32_t waitedframes = 0;  // frames this scene has run while the close was awaited
};
