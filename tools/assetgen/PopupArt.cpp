// The popups' panels. Every button is drawn exactly over the rectangle that the popup's touch
// handler tests, so a player taps what they see; rectangles are given as on screen.

#include "PopupArt.h"

namespace art {

namespace {

const Color kPanel = Color::rgb(236, 214, 170);
const Color kInk = Color::rgb(70, 44, 24);
const Color kBuy = Color::rgb(70, 170, 70);
const Color kWatch = Color::rgb(60, 130, 220);
const Color kLink = Color::rgb(150, 90, 200);
const Color kGoldStrip = Color::rgb(250, 238, 205);
const Color kSwitchFace = Color::rgb(214, 186, 140);

TextStyle ink(float size, Align align = Align::Left) {
    TextStyle style;
    style.size = size;
    style.fill = kInk;
    style.align = align;
    return style;
}

TextStyle onButton(float size) {
    TextStyle style;
    style.size = size;
    style.outline = Color::rgb(0, 0, 0, 150);
    style.outlineWidth = 1.5f;
    return style;
}

// A button on screen x0..x1, y0..y1 (inclusive bounds) drawn in the picture of `frame`.
void screenButton(Canvas& cv, const ScreenFrame& f, float x0, float x1, float y0, float y1, Color body) {
    drawButton(cv, f.left(x0), f.top(y1), x1 - x0, y1 - y0, body);
}

void screenClose(Canvas& cv, const ScreenFrame& f, float x0, float x1, float y0, float y1) {
    drawCloseButton(cv, f.left(x0), f.top(y1), x1 - x0, y1 - y0);
}

void screenText(Context& ctx, Canvas& cv, const ScreenFrame& f, const std::string& text, assets::Language lang,
                float x0, float x1, float y0, float y1, const TextStyle& style) {
    ctx.text.draw(cv, text, lang, f.left(x0), f.top(y1), x1 - x0, y1 - y0, style);
}

std::string part(const std::vector<std::string>& parts, std::size_t i) { return i < parts.size() ? parts[i] : std::string(); }

// The icons of the first three upgrade rows (the hammer row shows the hammer itself), each
// in the room its row's level digits leave in the picture's language: stamina speed a bolt
// on a green disc, maximum stamina a heart, the gold bonus a coin with a plus.
void upgradeIcon(Canvas& cv, const ScreenFrame& f, int row, bool english) {
    const Point centres[3] = {english ? Point{62, 880} : Point{112, 872}, {105, 762}, {115, 665}};
    const float cx = f.left(centres[row].x), cy = f.top(centres[row].y), r = 22;
    const Color white = Color::rgb(255, 255, 255);
    if (row == 0) {
        cv.circle(cx, cy, r, Paint::solid(Color::rgb(30, 110, 50)));
        cv.circle(cx, cy, r - 3, Paint::solid(Color::rgb(80, 190, 90)));
        cv.fill(Contour{{cx + 4, cy - 16}, {cx - 9, cy + 3}, {cx - 1, cy + 3}, {cx - 5, cy + 16}, {cx + 9, cy - 3}, {cx + 1, cy - 3}},
                Paint::solid(Color::rgb(255, 240, 90)));
    } else if (row == 1) {
        const Color red = Color::rgb(215, 45, 55);
        const auto heart = [&](float grow, const Color& c) {
            cv.circle(cx - 8, cy - 5, 10 + grow, Paint::solid(c));
            cv.circle(cx + 8, cy - 5, 10 + grow, Paint::solid(c));
            cv.fill(Contour{{cx - 17.5f - grow, cy - 1}, {cx + 17.5f + grow, cy - 1}, {cx, cy + 18 + grow * 1.4f}}, Paint::solid(c));
        };
        heart(2.5f, Color::rgb(110, 20, 30));
        heart(0, red);
        cv.rect(cx - 2.5f, cy - 11, 5, 16, Paint::solid(white));
        cv.rect(cx - 8, cy - 5.5f, 16, 5, Paint::solid(white));
    } else {
        drawCoin(cv, cx - 3, cy + 2, r - 3);
        cv.circle(cx + 12, cy - 12, 10, Paint::solid(Color::rgb(30, 110, 50)));
        cv.rect(cx + 10.5f, cy - 18, 3, 12, Paint::solid(white));
        cv.rect(cx + 6, cy - 13.5f, 12, 3, Paint::solid(white));
    }
}

}  // namespace

void paintMarketPanel(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    const ScreenFrame f{25, 45, static_cast<float>(cv.height())};
    const std::vector<std::string> parts = textParts(file.text);
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), kPanel);
    screenText(ctx, cv, f, part(parts, 0), file.language, 42, 262, 976, 1012, ink(34));
    // The player's gold sits on a light strip right of the title, in the market's dark ink; the
    // strip reaches under the ones digit (550-566), just short of the close button.
    cv.roundRect(f.left(262), f.top(972), 306, 36, 10, Paint::solid(Color::rgb(120, 80, 44)));
    cv.roundRect(f.left(264), f.top(970), 302, 32, 8, Paint::solid(kGoldStrip));

    const float bottoms[8] = {845, 737, 629, 516, 415, 307, 187, 79};
    const bool english = file.language == assets::Language::English;
    for (int row = 0; row < 8; ++row) {
        const float b = bottoms[row];
        const Color strip = row % 2 == 0 ? Color::rgb(222, 196, 150) : Color::rgb(212, 184, 138);
        cv.roundRect(f.left(37), f.top(b + 78), 566, 106, 12, Paint::solid(strip));
        // Labels keep clear of the numbers the market draws in each row.
        float lx0 = row == 3 ? 180 : (row < 3 ? 150 : 60), lx1 = 480, ly0 = b + 24, ly1 = b + 58;
        if (row == 4) { ly0 = b + 12; ly1 = b + 54; }
        if (row == 5) {
            ly0 = b + 11;
            ly1 = b + 52;
            if (english) lx0 = 322;
        }
        if (row >= 6) { ly0 = b + 8; ly1 = b + 48; }
        screenText(ctx, cv, f, part(parts, 1 + row), file.language, lx0, lx1, ly0, ly1, ink(28));
        if (row < 3) upgradeIcon(cv, f, row, english);
        if (row == 5) {
            // The gold offer's amount is drawn in the large light digits: a dark plate under them,
            // where each language puts them.
            const float x0 = english ? 120 : 150, x1 = english ? 318 : 372, y0 = english ? 332 : 280;
            cv.roundRect(f.left(x0), f.top(y0 + 38), x1 - x0, 38, 10, Paint::solid(Color::rgb(70, 42, 22)));
        }
        const Color body = row < 4 ? kBuy : (row < 6 ? kWatch : kLink);
        screenButton(cv, f, 493, 593, b, b + 56, body);
        screenText(ctx, cv, f, part(parts, row < 4 ? 9 : (row < 6 ? 10 : 11)), file.language, 498, 588, b + 6, b + 50,
                   onButton(26));
    }
    screenClose(cv, f, 569, 635, 944, 1010);
}

void paintSettingPanel(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    const bool large = file.path.find("settingpopup2") != std::string::npos;
    const float ly = large ? 130 : 80;
    const ScreenFrame f{55, large ? 320.0f : 390.0f, static_cast<float>(cv.height())};
    const std::vector<std::string> parts = textParts(file.text);
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), kPanel);
    const float top = f.originY + cv.height();
    screenText(ctx, cv, f, part(parts, 0), file.language, 80, 500, top - 56, top - 14, ink(36));
    screenClose(cv, f, 539, 605, 728 + ly, 794 + ly);

    struct Switch { float x0, x1, y0, y1; std::size_t label; bool onOff; };
    std::vector<Switch> switches = {{77, 303, 612, 752, 1, true},
                                    {327, 553, 612, 752, 2, true},
                                    {77, 553, 452, 592, 3, true},
                                    {77, 553, 332, 432, 4, true}};
    if (large) switches.push_back({77, 553, 212, 312, 5, false});
    for (const Switch& s : switches) {
        const float y0 = s.y0 + ly, y1 = s.y1 + ly;
        if (s.onOff) {
            drawSwitchFace(ctx, cv, f.left(s.x0), f.top(y1), s.x1 - s.x0, y1 - y0, part(parts, s.label), part(parts, 6),
                           file.language, true);
            continue;
        }
        cv.roundRect(f.left(s.x0), f.top(y1), s.x1 - s.x0, y1 - y0, 14, Paint::solid(kSwitchFace));
        cv.roundRectOutline(f.left(s.x0), f.top(y1), s.x1 - s.x0, y1 - y0, 14, 3, Paint::solid(Color::rgb(150, 110, 70)));
        screenText(ctx, cv, f, part(parts, s.label), file.language, s.x0 + 12, s.x1 - 12, y0 + 6, y1 - 6, ink(30, Align::Center));
        cv.circle(f.left(s.x1 - 40), f.top((y0 + y1) / 2), 20, Paint::solid(kWatch));
        ctx.text.draw(cv, "?", assets::Language::English, f.left(s.x1 - 60), f.top((y0 + y1) / 2 + 20), 40, 40, onButton(30));
    }
}

void drawSwitchFace(Context& ctx, Canvas& cv, float x, float y, float w, float h, const std::string& label,
                    const std::string& state, assets::Language language, bool on) {
    cv.roundRect(x, y, w, h, 14, Paint::solid(kSwitchFace));
    cv.roundRectOutline(x, y, w, h, 14, 3, Paint::solid(Color::rgb(150, 110, 70)));
    // The label over the upper part, the pill under it: green with its knob right when on, grey
    // with its knob left when off.
    // Every switch's pill the same size, however tall its face: the label takes what is left.
    constexpr float pillW = 120, pillH = 49;
    const float split = pillH + 14;
    ctx.text.draw(cv, label, language, x + 12, y + 6, w - 24, h - split - 10, ink(30, Align::Center));
    const float pillX = x + w / 2 - pillW / 2, pillY = y + h - split + 4;
    const Color body = on ? Color::rgb(70, 180, 80) : Color::rgb(120, 112, 104);
    cv.roundRect(pillX, pillY, pillW, pillH, pillH / 2, Paint::solid(body));
    const float knob = pillH / 2 - 3;
    cv.circle(on ? pillX + pillW - pillH / 2 : pillX + pillH / 2, pillY + pillH / 2, knob, Paint::solid(Color::rgb(255, 255, 255)));
    const float textLeft = on ? pillX + 6 : pillX + pillH;
    ctx.text.draw(cv, state, language, textLeft, pillY + 2, pillW - pillH - 6, pillH - 4, onButton(24));
}

void paintBookPanel(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    // Popup coordinates: the book sits 5 px lower on screen, and so do its rectangles.
    const ScreenFrame f{25, 26, static_cast<float>(cv.height())};
    const std::vector<std::string> parts = textParts(file.text);
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), Color::rgb(120, 70, 40));
    cv.roundRect(f.left(37), f.top(944), 566, 907, 10, Paint::solid(Color::rgb(60, 36, 22)));
    drawButton(cv, f.left(37), f.top(998), 279, 47, Color::rgb(200, 140, 60));
    drawButton(cv, f.left(324), f.top(998), 244, 47, Color::rgb(80, 140, 200));
    TextStyle tab = onButton(30);
    screenText(ctx, cv, f, part(parts, 0), file.language, 45, 308, 955, 994, tab);
    screenText(ctx, cv, f, part(parts, 1), file.language, 332, 560, 955, 994, tab);
    screenClose(cv, f, 569, 635, 964, 1030);
}

void paintBonusTutorialPanel(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    const ScreenFrame f{55, 358, static_cast<float>(cv.height())};
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), Color::rgb(250, 226, 150));
    screenClose(cv, f, 539, 605, 631, 697);
    screenText(ctx, cv, f, file.text, file.language, 80, 530, 380, 625, ink(34, Align::Center));
}

void paintEndPanel(const assets::AssetFile&, Canvas& cv, Context&) {
    const ScreenFrame f{55, 431, static_cast<float>(cv.height())};
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), kPanel);
    screenClose(cv, f, 539, 605, 695, 761);
    screenButton(cv, f, 270, 370, 463, 519, Color::rgb(210, 70, 60));
}

void paintEndText(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    const ScreenFrame f{55, 431, static_cast<float>(cv.height())};
    const std::vector<std::string> parts = textParts(file.text);
    screenText(ctx, cv, f, part(parts, 0), file.language, 80, 530, 560, 690, ink(38, Align::Center));
    screenText(ctx, cv, f, part(parts, 1), file.language, 274, 366, 467, 515, onButton(28));
}

void paintAvGoldPanel(const assets::AssetFile&, Canvas& cv, Context& ctx) {
    const ScreenFrame f{55, 380, static_cast<float>(cv.height())};
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), Color::rgb(250, 226, 150));
    // The gift, above the gold line that the popup draws at panel y 129 to 170.
    const float gx = 265, gy = f.top(700);
    cv.roundRect(gx - 70, gy, 140, 100, 8, Paint::solid(Color::rgb(220, 60, 70)));
    cv.rect(gx - 80, gy - 10, 160, 34, Paint::solid(Color::rgb(235, 80, 90)));
    cv.rect(gx - 12, gy - 10, 24, 110, Paint::solid(Color::rgb(250, 210, 70)));
    cv.ellipse(gx - 26, gy - 22, 26, 14, Paint::solid(Color::rgb(250, 210, 70)));
    cv.ellipse(gx + 26, gy - 22, 26, 14, Paint::solid(Color::rgb(250, 210, 70)));
    // The gold line's plate: dark under the light digits.
    cv.roundRect(f.left(110), f.top(560), 420, 60, 14, Paint::solid(Color::rgb(70, 42, 22)));
    screenButton(cv, f, 252, 388, 402, 470, kBuy);
    // A check mark: the take button needs no words.
    cv.line({f.left(292), f.top(438)}, {f.left(312), f.top(418)}, 9, Paint::solid(Color::rgb(255, 255, 255)));
    cv.line({f.left(310), f.top(418)}, {f.left(350), f.top(456)}, 9, Paint::solid(Color::rgb(255, 255, 255)));
    (void)ctx;
}

void paintExplanationPanel(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    drawPanel(cv, 0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height()), Color::rgb(250, 226, 150));
    const std::string::size_type nl = file.text.find('\n');
    const std::string title = file.text.substr(0, nl);
    const std::string body = nl == std::string::npos ? std::string() : file.text.substr(nl + 1);
    ctx.text.draw(cv, title, file.language, 30, 24, cv.width() - 60.0f, 64, ink(44, Align::Center));
    ctx.text.draw(cv, body, file.language, 36, 100, cv.width() - 72.0f, cv.height() - 140.0f, ink(30, Align::Center));
}

void paintTutorialCover(const assets::AssetFile&, Canvas& cv, Context&) {
    const ScreenFrame f{25, 45, static_cast<float>(cv.height())};
    cv.clear(Color::rgb(0, 0, 0, 140));
    // Row 1 and the close button stay open during the tutorial.
    cv.erase(f.left(37), f.top(923), 566, 106);
    cv.erase(f.left(569), f.top(1010), 66, 66);
}

}  // namespace art
