/*
 * Renders text to surfaces through SDL2_ttf, which is loaded at run time, so the program starts
 * without it. Nothing is loaded until the first render asks for the font; from then on the library
 * is shared by all UiFont objects, while each holds its own font handle. Any failure ends in a
 * null surface, which callers must expect.
 */
#include "UiFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>

#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/RuntimeLibrary.h"

namespace desktop {

using engine::sdl;

namespace {

// The SDL2_ttf functions the host uses; the soname is SDL2_ttf's for every 2.x release.
struct FontLibrary {
    engine::RuntimeLibrary library{"libSDL2_ttf-2.0.so.0"};
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_WasInit) wasInit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderBlended = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderWrapped = nullptr;

    FontLibrary() {
        library.bind(init, "TTF_Init");
        library.bind(wasInit, "TTF_WasInit");
        library.bind(openFont, "TTF_OpenFont");
        library.bind(closeFont, "TTF_CloseFont");
        library.bind(renderBlended, "TTF_RenderUTF8_Blended");
        library.bind(renderWrapped, "TTF_RenderUTF8_Blended_Wrapped");
        if (!library.isOpen()) {
            std::cerr << "ironvale: no font library (libSDL2_ttf-2.0.so.0: " << library.trouble()
                      << "): the notices show no text\n";
        }
    }
};

// Opened on the first font's first line; nullptr when the library cannot be used.
const FontLibrary* fonts() {
    // A function-local static is built once, so the library is opened, and its absence reported, a
    // single time.
    static const FontLibrary loaded;
    return loaded.library.isOpen() ? &loaded : nullptr;
}

}  // namespace

UiFont::UiFont(std::string path, int size, std::string missingNote)
    : path_(std::move(path)), size_(size), missingNote_(std::move(missingNote)) {}

UiFont::~UiFont() {
    // A non-null font_ can only have come from a loaded library, so fonts() needs no check here.
    if (font_ != nullptr) fonts()->closeFont(font_);
}

TTF_Font* UiFont::font() {
    // Remembers failure as well as success: a missing font is neither looked for nor reported
    // again at each draw.
    if (tried_) return font_;
    tried_ = true;
    const FontLibrary* const ttf = fonts();
    if (ttf == nullptr) return nullptr;
    // TTF_Init is called only if the library is not yet initialised, since several fonts share it.
    if (ttf->wasInit() == 0 && ttf->init() != 0) return nullptr;
    font_ = ttf->openFont(path_.c_str(), size_);
    if (font_ == nullptr && !missingNote_.empty()) std::cerr << "ironvale: " << missingNote_ << " (" << sdl().SDL_GetError() << ")\n";
    return font_;
}

SDL_Surface* UiFont::render(const std::string& line, unsigned char r, unsigned char g, unsigned char b) {
    TTF_Font* const f = font();
    return f != nullptr ? fonts()->renderBlended(f, line.c_str(), SDL_Color{r, g, b, 255}) : nullptr;
}

// The caller owns the returned surface and frees it. The width must not be negative, because the
// cast to Uint32 would make it huge.
SDL_Surface* UiFont::renderWrapped(const std::string& text, int width) {
    TTF_Font* const f = font();
    return f != nullptr ? fonts()->renderWrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(width))
                        : nullptr;
}

}  // namespace desktop
