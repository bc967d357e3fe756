#pragma once

#include <cstdint>
#include <string>

#include "StoreNotice.h"

struct SDL_Renderer;

namespace engine {
class DesktopPlatform;
}

namespace desktop {

// The bands the desktop shows over the game: what the store last had to say, a link the desktop
// could not open, and the sound switched off or on (M).
class Notices {
public:
    Notices(const std::string& fontPath, int language);

    void soundSwitched(bool muted);
    // Takes in the store's last report and the platform's last link trouble.
    void update(const engine::DesktopPlatform& platform, std::uint64_t nowMillis);
    bool isShown() const { return store_.isShown() || link_.isShown() || sound_.isShown(); }
    void draw(SDL_Renderer* renderer, int windowWidth, int windowHeight);

private:
    const int language_;
    StoreNotice store_;
    StoreNotice link_;
    StoreNotice sound_;
    std::uint64_t soundChanges_ = 0;
    std::string soundSaid_;
    std::uint64_t linkSerial_ = 0;
    std::string linkSaid_;
};

}  // namespace desktop
