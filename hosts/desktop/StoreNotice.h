#pragma once

#include <cstdint>
#include <string>

#include "UiFont.h"
#include "engine/UserDefault.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace desktop {

// What the save store last had to say, as a short notice over the game, so that a player learns
// that progress is not being saved (or that a damaged save was set aside) without reading a
// terminal; the same band tells of a link the desktop could not open. A trouble that lasts stays on screen while it lasts; any other report shows for a few
// seconds. The notice takes no input: the game goes on under it.
class StoreNotice {
public:
    static constexpr std::uint64_t kShownMillis = 8000;

    // Decides what is shown; no SDL here, so that it is tested without a window.
    class Timing {
    public:
        void update(const engine::UserDefault::Report& report, std::uint64_t nowMillis);
        // The report's text while it is shown, empty otherwise.
        const std::string& shown() const { return visible_ ? text_ : kNothing; }
        bool lasting() const { return ongoing_; }

    private:
        static inline const std::string kNothing;
        std::uint64_t serial_ = 0;
        std::uint64_t since_ = 0;
        std::string text_;
        bool ongoing_ = false;
        bool visible_ = false;
    };

    // The two titles: over a trouble that lasts, and over any other report.
    struct Titles {
        std::string lasting;
        std::string brief;
    };
    StoreNotice(const std::string& fontPath, Titles titles);
    ~StoreNotice();
    StoreNotice(const StoreNotice&) = delete;
    StoreNotice& operator=(const StoreNotice&) = delete;

    void update(const engine::UserDefault::Report& report, std::uint64_t nowMillis) { timing_.update(report, nowMillis); }
    bool isShown() const { return !timing_.shown().empty(); }
    // A band across the top of the window: a title and the store's own words, wrapped.
    void draw(SDL_Renderer* renderer, int windowWidth, int windowHeight);

private:
    // The text as pixels, kept while it is the same: a surface belongs to no renderer, so it
    // outlives the overlay's renderer being made again when the window changes size.
    SDL_Surface* textFor(const std::string& text, int wrapWidth);

    Timing timing_;
    const Titles titles_;
    UiFont font_;
    SDL_Surface* rendered_ = nullptr;
    std::string renderedText_;
    int renderedWrap_ = 0;
};

}  // namespace desktop
