/*
 * Runs a small state machine over kind_ and openedAt_ and paints the state it is in. The open
 * calls stamp the start time, tick ends a full-screen advertisement, and click or back ends a
 * rewarded one; each returns the host event codes that the change gives rise to, often none. Time
 * comes only from the caller, so the calls must share one millisecond clock that never runs
 * backwards: the ages are unsigned differences.
 */
#include "AdOverlay.h"

#include <SDL.h>

#include "engine/sdl/SdlLibrary.h"
#include "HostTexts.h"
#include "protocol/HostProtocol.h"

namespace desktop {

using engine::sdl;

namespace {

using hostprotocol::kEventAdvertisementClosed;
using hostprotocol::kEventMusicMayPlay;
using hostprotocol::kEventMusicMustStop;
using hostprotocol::kEventRewardEarned;
constexpr int kCloseRadius = 28;

}  // namespace

AdOverlay::AdOverlay(const std::string& fontPath, int language)
    : language_(language), font_(fontPath, 26, "the advertisement stand-in has no font") {}

AdOverlay::~AdOverlay() {
    for (auto& [line, texture] : lines_) sdl().SDL_DestroyTexture(texture);
}

std::vector<int> AdOverlay::openRewarded(std::uint64_t now) {
    kind_ = Kind::Rewarded;
    openedAt_ = now;
    return {};
}

std::vector<int> AdOverlay::openFullScreen(std::uint64_t now) {
    // A rewarded advertisement in progress keeps its countdown; the request is dropped without an
    // event.
    if (kind_ == Kind::Rewarded) return {};
    const bool wasOpen = kind_ == Kind::FullScreen;
    kind_ = Kind::FullScreen;
    openedAt_ = now;
    // Reopening only restarts the time, so one stop is matched by the one play event from tick.
    return wasOpen ? std::vector<int>{} : std::vector<int>{kEventMusicMustStop};
}

std::vector<int> AdOverlay::closeRewarded(std::uint64_t now) {
    // Exactly 5000 ms counts as watched, 4999 does not; the reward is then reported ahead of the
    // close.
    const bool watched = now - openedAt_ >= kRewardedMillis;
    kind_ = Kind::None;
    return watched ? std::vector<int>{kEventRewardEarned, kEventAdvertisementClosed}
                   : std::vector<int>{kEventAdvertisementClosed};
}

std::vector<int> AdOverlay::click(int x, int y, int windowWidth, std::uint64_t now) {
    if (kind_ != Kind::Rewarded) return {};
    const int dx = x - (windowWidth - 2 * kCloseRadius), dy = y - 2 * kCloseRadius;
    // The touch area is wider than the drawn disc: twice the squared radius is 1568, a reach of
    // about 39 pixels against 28. A click 30 right and 20 below the centre gives 1300 and closes.
    if (dx * dx + dy * dy > kCloseRadius * kCloseRadius * 2) return {};
    return closeRewarded(now);
}

std::vector<int> AdOverlay::back(std::uint64_t now) {
    if (kind_ != Kind::Rewarded) return {};
    return closeRewarded(now);
}

std::vector<int> AdOverlay::tick(std::uint64_t now) {
    if (kind_ == Kind::FullScreen && now - openedAt_ >= kFullScreenMillis) {
        kind_ = Kind::None;
        return {kEventMusicMayPlay};
    }
    return {};
}

void AdOverlay::text(SDL_Renderer* renderer, const std::string& line, int cx, int cy, int maxWidth, bool dark) {
    // Textures belong to the renderer that made them, so a different renderer empties the cache.
    if (renderer != textRenderer_) {
        for (auto& [cached, texture] : lines_) sdl().SDL_DestroyTexture(texture);
        lines_.clear();
        textRenderer_ = renderer;
    }
    SDL_Texture* texture = nullptr;
    if (const auto found = lines_.find({line, dark}); found != lines_.end()) {
        texture = found->second;
    } else {
        // Dark on the yellow banner, white on the dark backdrop: either way well over 4.5:1.
        SDL_Surface* const surface = dark ? font_.render(line, 40, 28, 10) : font_.render(line, 255, 255, 255);
        // A line that cannot be rendered is skipped and not cached, so the next draw tries again.
        if (surface == nullptr) return;
        texture = sdl().SDL_CreateTextureFromSurface(renderer, surface);
        sdl().SDL_FreeSurface(surface);
        if (texture == nullptr) return;
        lines_[{line, dark}] = texture;
    }
    int w = 0, h = 0;
    sdl().SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (w > maxWidth && w > 0) {
        // Height first, while w still holds the natural width: 600 by 30 in 420 becomes 420 by 21.
        h = h * maxWidth / w;
        w = maxWidth;
    }
    const SDL_Rect dst{cx - w / 2, cy - h / 2, w, h};
    sdl().SDL_RenderCopy(renderer, texture, nullptr, &dst);
}

void AdOverlay::draw(SDL_Renderer* renderer, int w, int h, std::uint64_t now) {
    if (kind_ == Kind::None) return;
    sdl().SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    sdl().SDL_SetRenderDrawColor(renderer, 20, 30, 60, 240);
    const SDL_Rect all{0, 0, w, h};
    sdl().SDL_RenderFillRect(renderer, &all);
    sdl().SDL_SetRenderDrawColor(renderer, 250, 200, 60, 255);
    const SDL_Rect banner{w / 8, h / 3, w * 3 / 4, h / 6};
    sdl().SDL_RenderFillRect(renderer, &banner);
    const int bannerText = banner.w - banner.w / 8;
    if (kind_ == Kind::FullScreen) {
        text(renderer, hostText(HostText::FullScreenAdvertisement, language_), w / 2, h / 3 + h / 12, bannerText, true);
        return;
    }
    text(renderer, hostText(HostText::ShortAdvertisement, language_), w / 2, h / 3 + h / 12, bannerText, true);
    const std::uint64_t elapsed = now - openedAt_;
    const int lineWidth = w - w / 8;
    if (elapsed < kRewardedMillis) {
        // Rounds up, so the countdown starts at 5 and still shows 1 with a millisecond left, never
        // 0.
        const auto left = static_cast<int>((kRewardedMillis - elapsed + 999) / 1000);
        text(renderer, hostText(HostText::RewardIn, language_, std::to_string(left)), w / 2, h / 2 + h / 10, lineWidth, false);
    } else {
        text(renderer, hostText(HostText::RewardEarned, language_), w / 2, h / 2 + h / 10, lineWidth, false);
    }
    // The close button, top right: always there, as closing early is the player's choice.
    const int cx = w - 2 * kCloseRadius, cy = 2 * kCloseRadius;
    sdl().SDL_SetRenderDrawColor(renderer, 210, 50, 45, 255);
    for (int dy = -kCloseRadius; dy <= kCloseRadius; ++dy) {
        // Finds the widest half-row that stays inside the circle: 28 at dy 0, 19 at dy 20, 0 at
        // the top and bottom.
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= kCloseRadius * kCloseRadius) ++dx;
        sdl().SDL_RenderDrawLine(renderer, cx - dx, cy + dy, cx + dx, cy + dy);
    }
    sdl().SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    // Five copies, one pixel apart, thicken each stroke of the cross.
    for (int k = -2; k <= 2; ++k) {
        sdl().SDL_RenderDrawLine(renderer, cx - 12 + k, cy - 12, cx + 12 + k, cy + 12);
        sdl().SDL_RenderDrawLine(renderer, cx - 12 + k, cy + 12, cx + 12 + k, cy - 12);
    }
}

}  // namespace desktop
