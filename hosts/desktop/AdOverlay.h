#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "UiFont.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

// The desktop's stand-in for the advertisements that the host activity shows over the game.
//
// A rewarded advertisement is a window-wide overlay: "a short advertisement", a countdown, then
// a close button that reports the reward earned (watched to the end) and the advertisement
// closed; closing before the countdown ends reports only the close. A full-screen advertisement is
// a brief overlay that closes by itself, with the music stopped meanwhile (the music must stop,
// then may play). While an overlay is open
// it takes every click and key. The events are returned to the caller, which reports them to
// the game between frames, never during the game's own call.
class AdOverlay {
public:
    static constexpr std::uint64_t kRewardedMillis = 5000;
    static constexpr std::uint64_t kFullScreenMillis = 1500;

    AdOverlay(const std::string& fontPath, int language);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    bool isOpen() const { return kind_ != Kind::None; }
    std::vector<int> openRewarded(std::uint64_t nowMillis);
    std::vector<int> openFullScreen(std::uint64_t nowMillis);

    std::vector<int> click(int x, int y, int windowWidth, std::uint64_t nowMillis);
    std::vector<int> back(std::uint64_t nowMillis);
    std::vector<int> tick(std::uint64_t nowMillis);
    void draw(SDL_Renderer* renderer, int windowWidth, int windowHeight, std::uint64_t nowMillis);

private:
    enum class Kind { None, Rewarded, FullScreen };
    std::vector<int> closeRewarded(std::uint64_t nowMillis);
    // A line centred at the point, shrunk to `maxWidth` when it is wider, in a colour of its own.
    void text(SDL_Renderer* renderer, const std::string& line, int centreX, int centreY, int maxWidth, bool dark);

    Kind kind_ = Kind::None;
    std::uint64_t openedAt_ = 0;
    const int language_;
    UiFont font_;
    SDL_Renderer* textRenderer_ = nullptr;  // the renderer the cached lines belong to
    std::map<std::pair<std::string, bool>, SDL_Texture*> lines_;
};

}  // namespace desktop
