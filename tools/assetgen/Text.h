#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "Canvas.h"
#include "Manifest.h"

typedef struct _TTF_Font TTF_Font;

// Text drawn into pictures with the fonts of Debian's packages: a Latin face for English and the
// CJK face of the text's language for Korean and Japanese, so every language gets its own glyphs.
namespace art {

enum class Align { Left, Center, Right };

struct TextStyle {
    float size = 32;                 // line height wanted, in picture pixels; shrunk to fit the box
    Color fill = Color::rgb(255, 255, 255);
    Color outline = Color::rgb(0, 0, 0, 0);
    float outlineWidth = 0;          // picture pixels; 0 = none
    Align align = Align::Center;
    float lineSpacing = 1.1f;
    bool regular = false;            // the regular face instead of the bold one
};

class TextRenderer {
public:
    struct Fonts {
        std::string latinBold, latinRegular;  // .ttf
        std::string cjkBold, cjkRegular;      // .ttc with the KR and JP faces (may be empty)
    };

    explicit TextRenderer(Fonts fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `text` ('\n' breaks lines, long lines wrap) inside the box, centred vertically,
    // at the largest size up to style.size that fits. Returns the size used.
    float draw(Canvas& canvas, const std::string& text, assets::Language language, float x, float y, float w,
               float h, const TextStyle& style);

    bool hasCjk() const { return !fonts_.cjkBold.empty(); }

    // The smallest size any text was drawn at since the last call (0 when none was): what a
    // player reads is checked against it.
    float takeSmallestSize() { return std::exchange(smallest_, 0.0f); }

private:
    TTF_Font* font(assets::Language language, bool regular, int pixelSize);
    std::vector<std::string> wrap(TTF_Font* font, const std::string& text, assets::Language language, float maxWidth,
                                  int outline);
    int faceIndex(const std::string& path, const char* family);

    Fonts fonts_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> cache_;
    std::map<std::pair<std::string, std::string>, int> faces_;
    float smallest_ = 0;
};

}  // namespace art
