#pragma once

#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace desktop {

// A font of the host's own notices and its advertisement stand-in, through SDL2_ttf opened while
// the program runs (not linked): neither the library, the libraries it links, nor the font file
// is opened before the first line is drawn, so a game that shows no notice never opens them.
// Without the library or the font, every line renders as nothing (a null surface).
class UiFont {
public:
    // `missingNote`: said once on standard error when the font cannot be had; empty for nothing.
    UiFont(std::string path, int size, std::string missingNote = {});
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    // The line in an opaque colour on a clear surface, which the caller frees; nullptr when
    // there is no font or the line cannot be drawn.
    SDL_Surface* render(const std::string& line, unsigned char r, unsigned char g, unsigned char b);
    // White text wrapped at `width` pixels, lines broken at "\n" too.
    SDL_Surface* renderWrapped(const std::string& text, int width);

    // Whether the font was opened (false also before the first line).
    bool isOpen() const { return font_ != nullptr; }

private:
    TTF_Font* font();  // opened on the first call

    const std::string path_;
    const int size_;
    const std::string missingNote_;
    bool tried_ = false;
    TTF_Font* font_ = nullptr;
};

}  // namespace desktop
