/*
 * Fits text into a box and blends it onto a canvas through SDL_ttf. draw() tries one size after
 * another: font() supplies the face, opening it once per language, weight and pixel size, and
 * wrap() breaks the text for the width, until lines and height fit. Each line is then rendered as
 * an outline pass and a fill pass. The cached fonts are shared between calls and carry their
 * outline setting with them, so it has to be 0 whenever text is measured.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <vector>

namespace art {

namespace {

// The code points of a UTF-8 string, each as its own string.
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 >> 4 is 0xE, so a kana such as E3 81 82 takes 3
        // bytes. Any other lead byte counts as 4, and substr() stops at the end of the string if
        // the last sequence is cut short.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

// Gives at least one line, even for empty text, and keeps blank ones: "a\n\nb" becomes "a", "" and
// "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return lines;
        start = nl + 1;
    }
}

// Marks characters that must not start a Japanese line; wrap() glues them to the character before.
bool isClosingPunctuation(const std::string& point) {
    static const char* const closers[] = {"。", "、", "！", "？", "」", "）", "ー", "ッ", "ょ", "ゃ", "ゅ", "っ", "!", "?", ".", ","};
    for (const char* closer : closers) {
        if (point == closer) return true;
    }
    return false;
}

}  // namespace

TextRenderer::TextRenderer(Fonts fonts) : fonts_(std::move(fonts)) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, font] : cache_) TTF_CloseFont(font);
}

// Finds the face of a font collection by opening up to 16 of them and looking for `family` inside
// the family name. Without a match it settles on face 0, and that answer is remembered too, so a
// path is probed once per family.
int TextRenderer::faceIndex(const std::string& path, const char* family) {
    const auto key = std::make_pair(path, std::string(family));
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
    int index = 0;
    for (int i = 0; i < 16; ++i) {
        TTF_Font* const probe = TTF_OpenFontIndex(path.c_str(), 12, i);
        if (probe == nullptr) break;
        const char* const name = TTF_FontFaceFamilyName(probe);
        // Has to be worked out before the close, since the name belongs to the font.
        const bool match = name != nullptr && std::strstr(name, family) != nullptr;
        TTF_CloseFont(probe);
        if (match) {
            index = i;
            break;
        }
    }
    faces_[key] = index;
    return index;
}

TTF_Font* TextRenderer::font(assets::Language language, bool regular, int pixelSize) {
    const auto key = std::make_tuple(static_cast<int>(language), regular, pixelSize);
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    // Without a CJK font, Korean and Japanese fall back to the Latin face.
    const bool cjk = language != assets::Language::English && hasCjk();
    const std::string& path = cjk ? (regular ? fonts_.cjkRegular : fonts_.cjkBold)
                                  : (regular ? fonts_.latinRegular : fonts_.latinBold);
    const int index = cjk ? faceIndex(path, language == assets::Language::Korean ? "CJK KR" : "CJK JP") : 0;
    TTF_Font* const opened = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    // A failure is not cached, so the next request tries to open the file again.
    if (opened == nullptr) {
        std::cerr << "assetgen: cannot open the font " << path << ": " << TTF_GetError() << '\n';
        return nullptr;
    }
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    cache_[key] = opened;
    return opened;
}

std::vector<std::string> TextRenderer::wrap(TTF_Font* f, const std::string& text, assets::Language language,
                                            float maxWidth, int outline) {
    // Measures in canvas pixels and adds the outline on both sides itself, so the font's own
    // outline must be 0 here.
    const auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return static_cast<float>(w + 2 * outline);
    };
    std::vector<std::string> out;
    for (const std::string& paragraph : splitLines(text)) {
        if (width(paragraph) <= maxWidth) {
            out.push_back(paragraph);
            continue;
        }
        // Japanese breaks between any two characters; the others between words.
        std::vector<std::string> tokens;
        if (language == assets::Language::Japanese) {
            for (const std::string& point : codePoints(paragraph)) {
                if (!tokens.empty() && isClosingPunctuation(point)) {
                    tokens.back() += point;
                } else {
                    tokens.push_back(point);
                }
            }
        } else {
            // Each word keeps its trailing space, so joining tokens restores the text; the space
            // is trimmed where a line ends.
            std::string word;
            for (const char c : paragraph) {
                word += c;
                if (c == ' ') {
                    tokens.push_back(word);
                    word.clear();
                }
            }
            if (!word.empty()) tokens.push_back(word);
        }
        std::string line;
        for (const std::string& token : tokens) {
            const std::string longer = line + token;
            // Lines are filled greedily. A token wider than the box still gets a line to itself,
            // and draw() then sees that it is too wide and tries a smaller size.
            if (!line.empty() && width(longer) > maxWidth) {
                while (!line.empty() && line.back() == ' ') line.pop_back();
                out.push_back(line);
                line = token;
            } else {
                line = longer;
            }
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
    }
    return out;
}

float TextRenderer::draw(Canvas& canvas, const std::string& text, assets::Language language, float x, float y,
                         float w, float h, const TextStyle& style) {
    if (text.empty()) return 0;
    const int s = canvas.scale();
    const int outline = static_cast<int>(std::lround(style.outlineWidth * s));
    float size = style.size;
    TTF_Font* f = nullptr;
    std::vector<std::string> lines;
    float lineHeight = 0;
    // Shrink until every line fits the width and all lines the height.
    for (; size >= 5; size *= 0.94f) {
        // The factor 0.8 turns the wanted line height into a font size: 32 at scale 2 asks for 51
        // pixels (51.2 rounded). Every retry is 6 % smaller and wraps afresh, as smaller glyphs
        // may need fewer lines. If nothing fits down to 5, the last wrapping tried is drawn all
        // the same.
        f = font(language, style.regular, std::max(4, static_cast<int>(std::lround(size * s * 0.8f))));
        if (f == nullptr) return 0;
        TTF_SetFontOutline(f, 0);
        lines = wrap(f, text, language, w * s, outline);
        lineHeight = TTF_FontHeight(f) * style.lineSpacing + 2 * outline;
        bool fits = lines.size() * lineHeight <= h * s + 0.5f * s;
        for (const std::string& line : lines) {
            int lw = 0, lh = 0;
            TTF_SizeUTF8(f, line.c_str(), &lw, &lh);
            if (lw + 2 * outline > w * s) fits = false;
        }
        if (fits) break;
    }
    if (f == nullptr) return 0;
    smallest_ = smallest_ == 0 ? size : std::min(smallest_, size);

    // The extra spacing below the last line is left out of the centring: with font height 50,
    // spacing 1.1 and outline 2, a line takes 59, and two lines count 118 - 5 = 113.
    const float total = lines.size() * lineHeight - (lineHeight - TTF_FontHeight(f) - 2 * outline);
    float top = y * s + (h * s - total) / 2;
    const auto render = [&](const std::string& line, int outlinePx, const Color& color, int offset, float lineTop) {
        TTF_SetFontOutline(f, outlinePx);
        SDL_Surface* const rendered = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        // A line without a surface draws nothing, but the loop below still moves `top` on, so the
        // lines after it keep their places.
        if (rendered == nullptr) return;
        SDL_Surface* const argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb == nullptr) return;
        std::vector<float> pixels(static_cast<std::size_t>(argb->w) * argb->h * 4);
        for (int py = 0; py < argb->h; ++py) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + py * argb->pitch);
            for (int px = 0; px < argb->w; ++px) {
                // The text is rendered white, so only its alpha matters; the colour is applied
                // here, premultiplied.
                const float a = ((row[px] >> 24) & 0xFF) / 255.0f * color.a;
                float* const p = &pixels[(static_cast<std::size_t>(py) * argb->w + px) * 4];
                p[0] = color.r * a;
                p[1] = color.g * a;
                p[2] = color.b * a;
                p[3] = a;
            }
        }
        float left = x * s;
        // Both passes must arrive at the same width to line up. For glyphs 100 wide and an outline
        // of 3, the outline pass has 106 - 6 + 6 and the fill pass 100 - 0 + 6, both 106; the fill
        // is then shifted by 3 to sit inside the outline.
        const float lineWidth = static_cast<float>(argb->w - 2 * outlinePx + 2 * outline);
        if (style.align == Align::Center) left += (w * s - lineWidth) / 2;
        if (style.align == Align::Right) left += w * s - lineWidth;
        canvas.blitInternal(pixels, argb->w, argb->h, static_cast<int>(std::lround(left)) + offset,
                            static_cast<int>(std::lround(lineTop)) + offset, 1.0f);
        SDL_FreeSurface(argb);
    };
    for (const std::string& line : lines) {
        // The outline goes first so that the fill covers its inner part.
        if (outline > 0 && style.outline.a > 0) render(line, outline, style.outline, 0, top);
        render(line, 0, style.fill, outline, top);
        top += lineHeight;
    }
    TTF_SetFontOutline(f, 0);
    return size;
}

}  // namespace art
