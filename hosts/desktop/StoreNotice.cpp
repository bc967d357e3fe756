/*
 * Shows the store's latest report as a band over the game. Timing turns reports and the clock into
 * a text that is either shown or empty; draw reads it, adds a title and paints it, reusing the
 * rendered surface while text and width stay the same.
 */
#include "StoreNotice.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/sdl/SdlLibrary.h"

namespace desktop {

using engine::sdl;

namespace {

constexpr int kMargin = 12;
constexpr int kFontSize = 17;

}  // namespace

void StoreNotice::Timing::update(const engine::UserDefault::Report& report, std::uint64_t now) {
    // Only a new serial restarts the clock. A brief report first seen at 1000 shows until 8999 and
    // is gone at 9000; serial 0 shows nothing.
    if (report.serial != serial_) {
        serial_ = report.serial;
        since_ = now;
        text_ = report.text;
    }
    ongoing_ = report.ongoing;
    visible_ = serial_ != 0 && (ongoing_ || now - since_ < kShownMillis);
}

StoreNotice::StoreNotice(const std::string& fontPath, Titles titles) : titles_(std::move(titles)), font_(fontPath, kFontSize) {}

StoreNotice::~StoreNotice() {
    if (rendered_ != nullptr) sdl().SDL_FreeSurface(rendered_);
}

SDL_Surface* StoreNotice::textFor(const std::string& text, int wrapWidth) {
    // The surface stays owned by this object, so callers must not free it. A failed render is not
    // kept and is tried again at the next draw.
    if (rendered_ != nullptr && text == renderedText_ && wrapWidth == renderedWrap_) return rendered_;
    if (rendered_ != nullptr) sdl().SDL_FreeSurface(rendered_);
    rendered_ = font_.renderWrapped(text, wrapWidth);
    renderedText_ = text;
    renderedWrap_ = wrapWidth;
    return rendered_;
}

void StoreNotice::draw(SDL_Renderer* renderer, int w, int h) {
    const std::string& report = timing_.shown();
    if (report.empty()) return;
    const std::string& title = timing_.lasting() ? titles_.lasting : titles_.brief;
    SDL_Surface* const text = textFor(title.empty() ? report : title + "\n" + report, std::max(w - 4 * kMargin, 1));
    // Text too tall is cut at the bottom, not scaled: with h 800 it gets at most 764, and the band
    // then ends exactly at the window's edge.
    const int textHeight = text != nullptr ? std::min(text->h, h - 3 * kMargin) : 0;
    sdl().SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    sdl().SDL_SetRenderDrawColor(renderer, timing_.lasting() ? 150 : 40, 30, 30, 225);
    const SDL_Rect band{kMargin, kMargin, w - 2 * kMargin, textHeight + 2 * kMargin};
    sdl().SDL_RenderFillRect(renderer, &band);
    if (text == nullptr || textHeight <= 0) return;
    SDL_Texture* const texture = sdl().SDL_CreateTextureFromSurface(renderer, text);
    if (texture == nullptr) return;
    const SDL_Rect shown{0, 0, text->w, textHeight};
    const SDL_Rect where{2 * kMargin, 2 * kMargin, text->w, textHeight};
    sdl().SDL_RenderCopy(renderer, texture, &shown, &where);
    sdl().SDL_DestroyTexture(texture);
}

}  // namespace desktop
