// The dispatch from a manifest kind to its drawing, and the small pictures: buttons, covers,
// labels, digits, markers, puffs and cards.

#include "Painters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "PopupArt.h"
#include "ScreenArt.h"

namespace art {

namespace {

// Angles in the painters are radians. As y runs down, a growing angle turns clockwise on the
// picture.
constexpr float kPi = 3.14159265358979f;

using Painter = std::function<void(const assets::AssetFile&, Canvas&, Context&)>;

// The canvas size comes back as a float so that halves and shares keep their fraction: half of a
// picture 45 wide is 22.5, where integer division would give 22.
float W(const Canvas& cv) { return static_cast<float>(cv.width()); }
float H(const Canvas& cv) { return static_cast<float>(cv.height()); }

// Fields not set here, such as align and lineSpacing, keep TextStyle's defaults, and callers
// change them on the returned copy. An outline passed as {} is opaque black, since Color's alpha
// defaults to 1, so the callers that do so pass a width of 0 with it.
TextStyle outlined(float size, Color fill, Color outline, float width) {
    TextStyle style;
    style.size = size;
    style.fill = fill;
    style.outline = outline;
    style.outlineWidth = width;
    return style;
}

// Words and language come from the manifest's file, the box from the painter, in picture pixels.
// The size in the style is a request: the draw can settle on a smaller one, which commonNameSize
// reads back.
void text(Context& ctx, Canvas& cv, const assets::AssetFile& file, float x, float y, float w, float h, const TextStyle& style) {
    ctx.text.draw(cv, file.text, file.language, x, y, w, h, style);
}

// The margin is taken off all four sides: a 200 x 60 picture with margin 2 gives a box of 196 x 56
// at (2, 2). A picture must be more than twice the margin each way to leave any room for text.
void whole(Context& ctx, Canvas& cv, const assets::AssetFile& file, const TextStyle& style, float margin = 2) {
    text(ctx, cv, file, margin, margin, W(cv) - 2 * margin, H(cv) - 2 * margin, style);
}

// Text over the whole picture, its lines set close: a label's or a name's picture is the text.
void snug(Context& ctx, Canvas& cv, const assets::AssetFile& file, TextStyle style) {
    // The style is a by-value copy, so the tighter spacing stays in here and a caller can use its
    // own style again, as commonNameSize does for one name after another.
    style.lineSpacing = 1.0f;
    whole(ctx, cv, file, style, 1);
}

// A message box: a rounded panel with the text in the middle.
void messageBox(Context& ctx, Canvas& cv, const assets::AssetFile& file, Color body, Color border, Color ink) {
    // A low box gets smaller corners, so that its straight sides do not vanish: 48 high gives 16,
    // and from 66 up the radius stays 22. The body's corner is 4 less, which needs a box more than
    // 12 high.
    const float radius = std::min(22.0f, H(cv) / 3);
    cv.roundRect(0, 0, W(cv), H(cv), radius, Paint::solid(border));
    // The border is what this smaller body leaves uncovered of the panel beneath. The bodies
    // passed in have an alpha of 235 or 245, so a little of the border colour also tints them.
    cv.roundRect(4, 4, W(cv) - 8, H(cv) - 8, radius - 4, Paint::solid(body));
    TextStyle style = outlined(40, ink, Color::rgb(0, 0, 0, 0), 0);
    style.lineSpacing = 1.0f;
    // A thin box (the forge's tutorial, kept clear of the gold counter) gives its text all but the border.
    const float inset = std::min(10.0f, H(cv) * 0.08f);
    // The sides keep 18 clear, while the space above and below follows the height: a box 50 high
    // has an inset of 4 and 42 rows for text, and from 125 high the inset stays at 10.
    text(ctx, cv, file, 18, inset, W(cv) - 36, H(cv) - 2 * inset, style);
}

// The digit families differ in colours and rim alone, so the size and box set here keep them
// alike. The language is fixed to English whatever the file's own, so a figure does not change
// with the translation.
void digit(Context& ctx, Canvas& cv, const assets::AssetFile& file, Color fill, Color outline, float outlineWidth) {
    // The size asked for is larger than the picture and the box overhangs it, so that the figure
    // fills the height. For a picture 50 high: size 57.5, in a box from 3 above the top to 1 below
    // the bottom.
    TextStyle style = outlined(H(cv) * 1.15f, fill, outline, outlineWidth);
    style.lineSpacing = 1.0f;
    // Digits of one family share one width; the font's figures are all as wide.
    ctx.text.draw(cv, file.text, assets::Language::English, 0, -H(cv) * 0.06f, W(cv), H(cv) * 1.08f, style);
}

// A translucent white sheet with a yellowish frame 3 thick inside its edge. Both take the same
// radius, so the frame follows the sheet's corners.
void cover(Canvas& cv, float radius) {
    cv.roundRect(0, 0, W(cv), H(cv), radius, Paint::solid(Color::rgb(255, 255, 255, 90)));
    cv.roundRectOutline(0, 0, W(cv), H(cv), radius, 3, Paint::solid(Color::rgb(255, 240, 150, 220)));
}

// The size at which the weapon names of a language fit their pictures: the book's names side by
// side are then all as large as the longest of them lets them be. A lone name far longer than
// the others (the legend's, in Japanese) would shrink every name with it: it takes its own size.
float commonNameSize(Context& ctx, const assets::AssetFile& file, const TextStyle& style) {
    constexpr float kLoneOutlier = 0.8f;  // below this share of the next smallest size
    // Kept for the life of the program, because finding a size means drawing each name of the
    // language once. The key is the language alone, so the result fits one kind and one style:
    // "name" is the only painter that may ask, unless the key grows.
    static std::map<assets::Language, float> sizes;
    const auto known = sizes.find(file.language);
    if (known != sizes.end()) return known->second;
    std::vector<float> best;
    for (const assets::AssetFile& other : ctx.manifest.files()) {
        if (other.entry->kind != file.entry->kind || other.language != file.language || !other.hasText) continue;
        // The name is really drawn, with the same size of picture and the same snug call as the
        // final one, as the fitted size is known only after a draw. The scratch canvas is then
        // dropped.
        Canvas scratch(other.width, other.height);
        snug(ctx, scratch, other, style);
        // Read after each single draw, so that the list holds one size per name; the sorting and
        // the outlier test below depend on that.
        best.push_back(ctx.text.takeSmallestSize());
    }
    // After sorting, only the smallest size is tested against the next. Sizes 20, 30 and 31 give
    // 30, since 20 is below 0.8 x 30 = 24; 25, 30 and 31 give 25. Two small names together, as in
    // 20, 21 and 30, are no outlier and give 20.
    std::sort(best.begin(), best.end());
    // With no matching name in the manifest, the size asked for is returned unchanged.
    float common = best.empty() ? style.size : best[0];
    if (best.size() > 1 && best[0] < best[1] * kLoneOutlier) common = best[1];
    sizes[file.language] = common;
    return common;
}

// A function of its own because two kinds use it: "notice" as it is, and "androidnotice" behind a
// check of the context.
void paintNotice(const assets::AssetFile& file, Canvas& cv, Context& ctx) {
    whole(ctx, cv, file, outlined(28, Color::rgb(230, 230, 230), Color::rgb(0, 0, 0, 180), 2));
}

// One frame of a cloud that grows and fades. Frames count from 1, where the cloud is at full
// strength, and must stop at 7: from 8 on the fade, and with it the alpha, would be negative.
void puff(Canvas& cv, int frame, bool bonus) {
    const float cx = W(cv) / 2, cy = H(cv) / 2;
    // Frame 1 has a grow of 0.57 and a fade of 1; frame 3 has 0.81 and 0.7.
    const float grow = 0.45f + 0.12f * frame;
    const float fade = 1.0f - 0.15f * (frame - 1);
    const Color base = bonus ? Color::rgb(255, 220, 90) : Color::rgb(235, 235, 235);
    for (int i = 0; i < 7; ++i) {
        // The 0.3 per frame turns the ring of lobes a little each time, so the cloud seems to roll
        // while it grows.
        const float a = 2 * kPi * i / 7 + frame * 0.3f;
        // Lobe centres lie 1.1 radii from the middle, which puts neighbours about 0.95 of a radius
        // apart: they overlap into one outline. A picture 100 wide has lobes of radius 11.4 at
        // frame 1.
        const float r = W(cv) * 0.2f * grow;
        // The gradient is centred on the cloud and not on the lobe, so the seven circles shade as
        // a single body.
        cv.circle(cx + std::cos(a) * r * 1.1f, cy + std::sin(a) * r * 1.1f, r,
                  Paint::radial({cx, cy}, W(cv) * 0.5f, base.withAlpha(0.95f * fade), base.darker(0.25f).withAlpha(0.8f * fade)));
    }
    // Drawn after the lobes, with a radius of 1.1 of theirs, this disc closes the small gap they
    // leave in the middle and hides their overlaps there.
    cv.circle(cx, cy, W(cv) * 0.22f * grow, Paint::solid(base.lighter(0.3f).withAlpha(fade)));
    if (bonus) {
        for (int i = 0; i < 5; ++i) {
            // The stars turn by a whole radian per frame, faster than the lobes, and sit just
            // inside the cloud's outer edge: 0.38 of the width against 0.42, both times grow.
            const float a = 2 * kPi * i / 5 + frame;
            // The star's size is fixed at 10 while its distance grows. Color::rgb takes integers
            // from 0 to 255, hence the scaled and cast fade.
            cv.star(cx + std::cos(a) * W(cv) * 0.38f * grow, cy + std::sin(a) * W(cv) * 0.38f * grow, 10, 3, 4, 0,
                    Paint::solid(Color::rgb(255, 255, 200, static_cast<int>(255 * fade))));
        }
    }
}

// Coordinates are fixed, so the picture must suit them: the palm spans x 39 to 101 and ends at 109
// + dy, which is 149 for "pointer". dy moves the whole hand and leaves the caption to the caller.
void hand(Canvas& cv, float dy) {
    // A pointing hand under the market button, its finger up into the button.
    const Color skin = Color::rgb(250, 210, 170);
    const Color line = Color::rgb(120, 70, 40);
    const float fx = 70, top = 20 + dy;
    // Each part is laid down in the line colour first and then a little smaller in skin, which
    // leaves the outline. The finger must come before the palm, whose own outline then crosses it
    // and hides its lower end.
    cv.roundRect(fx - 11, top - 1, 22, 62, 11, Paint::solid(line));
    cv.roundRect(fx - 9, top, 18, 60, 9, Paint::solid(skin));
    cv.roundRect(fx - 31, top + 39, 62, 50, 16, Paint::solid(line));
    cv.roundRect(fx - 29, top + 41, 58, 46, 14, Paint::solid(skin));
}

// (cx, cy) is the middle of the whole lock: at scale 1 it reaches from 20 above to 19 below and 17
// to either side.
void padlock(Canvas& cv, float cx, float cy, float scale) {
    const Color steel = Color::rgb(215, 215, 225), body = Color::rgb(240, 190, 60), line = Color::rgb(40, 30, 20);
    // The shackle is a full ring. The body, drawn after it, covers the lower part, so this order
    // is what makes it look like a bow.
    cv.ring(cx, cy - 8 * scale, 12 * scale, 7 * scale, Paint::solid(steel));
    cv.roundRect(cx - 17 * scale, cy - 7 * scale, 34 * scale, 26 * scale, 5 * scale, Paint::solid(line));
    cv.roundRect(cx - 15 * scale, cy - 5 * scale, 30 * scale, 22 * scale, 4 * scale, Paint::solid(body));
    cv.circle(cx, cy + 4 * scale, 3.5f * scale, Paint::solid(line));
}

// Built once, on the first call, and shared by reference afterwards. The key is the manifest's
// kind, matched exactly, and the painters share one signature; a lambda leaves unnamed what it has
// no use for. To add a kind, add an entry here: without one, paint returns false for it.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"black", [](const auto&, Canvas& cv, Context&) { cv.clear(Color::rgb(0, 0, 0)); }},
        {"empty", [](const auto&, Canvas&, Context&) {}},
        {"logo", paintLogo},
        {"titlebackground", [](const auto&, Canvas& cv, Context&) { paintTitleBackground(cv); }},
        {"forgebackground", paintForgeBackground},
        {"raysbackground", [](const auto&, Canvas& cv, Context&) {
             paintRays(cv, Color::rgb(120, 140, 255), Color::rgb(200, 210, 255, 120), Color::rgb(20, 20, 70), 16);
         }},
        {"bonusbackground", [](const auto&, Canvas& cv, Context&) {
             paintRays(cv, Color::rgb(255, 220, 120), Color::rgb(255, 250, 200, 140), Color::rgb(160, 70, 10), 20);
         }},
        {"bookbackground", [](const auto&, Canvas& cv, Context&) { paintBookBackground(cv); }},
        {"moonpicture", [](const auto&, Canvas& cv, Context&) { paintMoonPicture(cv, false); }},
        {"moonflash", [](const auto&, Canvas& cv, Context&) { paintMoonPicture(cv, true); }},
        {"title", [](const auto& f, Canvas& cv, Context& ctx) {
             // The plate covers the middle 60% of the height and is drawn first, so the words lie
             // on it.
             cv.roundRect(10, H(cv) * 0.2f, W(cv) - 20, H(cv) * 0.6f, 30, Paint::solid(Color::rgb(90, 40, 20, 200)));
             whole(ctx, cv, f, outlined(120, Color::rgb(255, 210, 80), Color::rgb(60, 20, 10), 6), 24);
         }},
        {"startbutton", [](const auto&, Canvas& cv, Context&) {
             drawButton(cv, 0, 0, W(cv), H(cv), Color::rgb(230, 120, 40));
             // The triangle's weight lies towards its flat left side, about 6.7 left of cx. Moving
             // cx 8 to the right brings it back to within 1.5 of the button's middle.
             const float cx = W(cv) / 2 + 8, cy = H(cv) / 2;
             cv.fill(Contour{{cx - 30, cy - 40}, {cx + 40, cy}, {cx - 30, cy + 40}}, Paint::solid(Color::rgb(255, 255, 255)));
         }},
        {"cover", [](const auto&, Canvas& cv, Context&) { cover(cv, std::min(W(cv), H(cv)) * 0.18f); }},
        {"roundcover", [](const auto&, Canvas& cv, Context&) {
             // The radius follows the width alone, so the disc fits a picture at least as high as
             // it is wide.
             cv.circle(W(cv) / 2, H(cv) / 2, W(cv) / 2, Paint::solid(Color::rgb(255, 255, 255, 110)));
         }},
        {"cardcover", [](const auto&, Canvas& cv, Context&) {
             // The radius of 16 is that of "card" and "cardunknown", so the highlight follows
             // their corners.
             cv.roundRect(0, 0, W(cv), H(cv), 16, Paint::solid(Color::rgb(255, 255, 200, 80)));
             cv.roundRectOutline(0, 0, W(cv), H(cv), 16, 6, Paint::solid(Color::rgb(255, 220, 60)));
         }},
        {"tabcover", [](const auto&, Canvas& cv, Context&) {
             cv.roundRect(0, 0, W(cv), H(cv), 10, Paint::solid(Color::rgb(0, 0, 0, 130)));
         }},
        {"caption", [](const auto& f, Canvas& cv, Context& ctx) {
             whole(ctx, cv, f, outlined(40, Color::rgb(255, 255, 255), Color::rgb(40, 20, 10), 3));
         }},
        {"captiondim", [](const auto& f, Canvas& cv, Context& ctx) {
             // Size, outline width and margin equal those of "caption", so the same words fall in
             // the same place and only their strength differs.
             whole(ctx, cv, f, outlined(40, Color::rgb(255, 255, 255, 110), Color::rgb(40, 20, 10, 110), 3));
         }},
        {"notice", paintNotice},
        {"androidnotice", [](const auto& f, Canvas& cv, Context& ctx) {
             // Without the android flag nothing is drawn, yet paint still returns true: the
             // picture is left as untouched as that of "empty".
             if (ctx.android) paintNotice(f, cv, ctx);
         }},
        {"story", [](const auto& f, Canvas& cv, Context& ctx) {
             // The picture's height is asked for as the size, more than the box can hold, so the
             // fitting decides. Left alignment starts lines of different lengths at the same
             // place.
             TextStyle style = outlined(H(cv), Color::rgb(255, 255, 255), Color::rgb(0, 0, 0, 0), 0);
             style.align = Align::Left;
             whole(ctx, cv, f, style, 1);
         }},
        {"pointer", [](const auto& f, Canvas& cv, Context& ctx) {
             hand(cv, 40);
             text(ctx, cv, f, 84, 70, 64, 40, outlined(30, Color::rgb(255, 255, 255), Color::rgb(200, 40, 40), 3));
         }},
        {"pointerpress", [](const auto& f, Canvas& cv, Context& ctx) {
             // The hand is 10 higher than in "pointer", while the caption's box is the same in
             // both, so the label stays still as the hand presses.
             hand(cv, 30);
             // The ring's lower edge is at 48 and the fingertip's outline starts at 49, so the
             // ring sits right on top of the finger.
             cv.ring(70, 26, 22, 16, Paint::solid(Color::rgb(255, 255, 255, 200)));
             text(ctx, cv, f, 84, 70, 64, 40, outlined(30, Color::rgb(255, 255, 120), Color::rgb(200, 40, 40), 3));
         }},
        {"makebutton", [](const auto& f, Canvas& cv, Context& ctx) {
             drawButton(cv, 0, 0, W(cv), H(cv), Color::rgb(220, 90, 40));
             cv.roundRectOutline(0, 0, W(cv), H(cv), 20, 6, Paint::solid(hammerColor(f.index)));
             drawHammer(cv, f.index, 14, 8, 86, 86);
             // The hammer's square ends at x = 100, so the text starts at 106. The width of W -
             // 120 leaves 14 free on the right, as much as on the hammer's left.
             text(ctx, cv, f, 106, 10, W(cv) - 120, H(cv) - 20, outlined(58, Color::rgb(255, 255, 255), Color::rgb(90, 30, 10), 3));
         }},
        {"lock", [](const auto&, Canvas& cv, Context&) {
             // A locked button's own face, grey, with the padlock where its label was: a label
             // half covered by a lock reads as a word with a hole in it.
             drawButton(cv, 0, 0, W(cv), H(cv), Color::rgb(112, 108, 104));
             // At scale 1.1 the lock is about 37 wide and 43 high, whatever the button's size.
             padlock(cv, W(cv) / 2, H(cv) / 2, 1.1f);
         }},
        {"hpbar", [](const auto&, Canvas& cv, Context&) {
             // Deep enough that the light stamina label and digits over it stay legible.
             cv.rect(0, 0, W(cv), H(cv), Paint::linear({0, 0}, Color::rgb(160, 36, 24), {W(cv), 0}, Color::rgb(28, 112, 40)));
             cv.rect(0, 4, W(cv), H(cv) * 0.2f, Paint::solid(Color::rgb(255, 255, 255, 40)));
         }},
        {"muscle", [](const auto&, Canvas& cv, Context&) {
             const Color skin = Color::rgb(246, 190, 140), line = Color::rgb(120, 60, 30);
             cv.ellipse(22, 30, 17, 14, Paint::solid(line));
             cv.ellipse(22, 30, 15, 12, Paint::solid(skin));
             cv.roundRect(30, 6, 14, 34, 7, Paint::solid(line));
             cv.roundRect(32, 8, 10, 30, 5, Paint::solid(skin));
             // The fist has no outline of its own; drawn last, it hides the top of the forearm's.
             // The shapes need a picture of at least 45 x 44.
             cv.circle(37, 9, 8, Paint::solid(skin));
         }},
        {"inklabel", [](const auto& f, Canvas& cv, Context& ctx) {
             whole(ctx, cv, f, outlined(H(cv), Color::rgb(80, 46, 20), {}, 0), 2);
         }},
        {"label", [](const auto& f, Canvas& cv, Context& ctx) {
             snug(ctx, cv, f, outlined(H(cv), Color::rgb(255, 240, 200), Color::rgb(60, 30, 10), 1.5f));
         }},
        {"labelwarn", [](const auto& f, Canvas& cv, Context& ctx) {
             snug(ctx, cv, f, outlined(H(cv), Color::rgb(255, 70, 60), Color::rgb(60, 0, 0), 1.5f));
         }},
        {"bonuslabel", [](const auto& f, Canvas& cv, Context& ctx) {
             whole(ctx, cv, f, outlined(H(cv), Color::rgb(255, 200, 50), Color::rgb(90, 30, 0), 2));
         }},
        {"smalllabel", [](const auto& f, Canvas& cv, Context& ctx) {
             snug(ctx, cv, f, outlined(H(cv), Color::rgb(70, 44, 24), Color::rgb(0, 0, 0, 0), 0));
         }},
        {"coin", [](const auto&, Canvas& cv, Context&) { drawCoin(cv, W(cv) / 2, H(cv) / 2, W(cv) / 2 - 0.5f); }},
        {"redmark", [](const auto&, Canvas& cv, Context& ctx) {
             cv.circle(W(cv) / 2, H(cv) / 2, W(cv) / 2, Paint::solid(Color::rgb(255, 255, 255)));
             cv.circle(W(cv) / 2, H(cv) / 2, W(cv) / 2 - 3, Paint::solid(Color::rgb(230, 40, 40)));
             // The mark is a literal, as this kind takes no text from its file.
             ctx.text.draw(cv, "!", assets::Language::English, 0, 0, W(cv), H(cv), outlined(H(cv) * 0.8f, Color::rgb(255, 255, 255), {}, 0));
         }},
        {"reddot", [](const auto&, Canvas& cv, Context&) {
             cv.circle(W(cv) / 2, H(cv) / 2, W(cv) / 2, Paint::solid(Color::rgb(255, 255, 255)));
             cv.circle(W(cv) / 2, H(cv) / 2, W(cv) / 2 - 2.5f, Paint::solid(Color::rgb(230, 40, 40)));
         }},
        {"newbadge", [](const auto& f, Canvas& cv, Context& ctx) {
             cv.roundRect(0, 8, W(cv), H(cv) - 16, 10, Paint::solid(Color::rgb(230, 40, 40)));
             // The text box starts 2 below the plate's top edge and ends 2 above its lower one.
             text(ctx, cv, f, 3, 10, W(cv) - 6, H(cv) - 20, outlined(24, Color::rgb(255, 255, 255), {}, 0));
         }},
        {"hammer", [](const auto& f, Canvas& cv, Context&) { drawHammer(cv, f.index, 0, 0, W(cv), H(cv)); }},
        {"puff", [](const auto& f, Canvas& cv, Context&) { puff(cv, f.index, false); }},
        {"bonuspuff", [](const auto& f, Canvas& cv, Context&) { puff(cv, f.index, true); }},
        {"warning", [](const auto& f, Canvas& cv, Context& ctx) {
             messageBox(ctx, cv, f, Color::rgb(150, 20, 20, 235), Color::rgb(255, 220, 200), Color::rgb(255, 255, 255));
         }},
        {"goodnews", [](const auto& f, Canvas& cv, Context& ctx) {
             messageBox(ctx, cv, f, Color::rgb(30, 110, 50, 235), Color::rgb(255, 220, 90), Color::rgb(255, 255, 230));
         }},
        {"tutorial", [](const auto& f, Canvas& cv, Context& ctx) {
             messageBox(ctx, cv, f, Color::rgb(255, 246, 220, 245), Color::rgb(140, 90, 40), Color::rgb(70, 44, 24));
         }},
        {"titletext", [](const auto& f, Canvas& cv, Context& ctx) {
             whole(ctx, cv, f, outlined(H(cv) * 0.8f, Color::rgb(255, 215, 70), Color::rgb(90, 30, 0), 5), 6);
         }},
        {"titletext2", [](const auto& f, Canvas& cv, Context& ctx) {
             whole(ctx, cv, f, outlined(H(cv) * 0.5f, Color::rgb(255, 255, 255), Color::rgb(20, 40, 90), 4), 6);
         }},
        {"bonustutorialpanel", paintBonusTutorialPanel},
        {"endpanel", paintEndPanel},
        {"endtext", paintEndText},
        {"gamelist", [](const auto& f, Canvas& cv, Context& ctx) {
             // The bubble keeps to the picture's upper left: the settings place the picture 30
             // units lower than the back question does, its lowest 41 rows over the make button's
             // top, which must stay in sight on both.
             const float r = (H(cv) - 44) / 2, c = r + 1;
             // The bubble runs from 1 to H - 43 both ways, which leaves the lowest rows clear. For
             // a height of 244: r = 100, c = 101 and the bubble ends at 201.
             cv.circle(c, c, r, Paint::solid(Color::rgb(255, 255, 255)));
             cv.circle(c, c, r - 5, Paint::radial({c, c - r + 35}, 2 * r, Color::rgb(120, 200, 255), Color::rgb(30, 90, 200)));
             // A little bird above the words.
             cv.ellipse(c, c - r + 38, 22, 15, Paint::solid(Color::rgb(255, 210, 60)));
             // As c - r is 1 at any height, the bird stays at the same distance from the top, its
             // body between rows 24 and 54. Body, beak and eye are drawn in that order, the eye on
             // top.
             cv.fill(Contour{{c + 18, c - r + 34}, {c + 32, c - r + 39}, {c + 18, c - r + 43}}, Paint::solid(Color::rgb(240, 120, 40)));
             cv.circle(c + 8, c - r + 33, 3, Paint::solid(Color::rgb(20, 20, 20)));
             // For a height of 244 the words get x 15 to 187 and y 89 to 187. The box starts at c
             // - 12, which clears the bird's body only if the picture is at least 174 high.
             text(ctx, cv, f, c - r + 14, c - 12, 2 * r - 28, r - 2, outlined(30, Color::rgb(255, 255, 255), Color::rgb(10, 40, 100), 2));
         }},
        {"tutorialcover", paintTutorialCover},
        {"weapon", [](const auto& f, Canvas& cv, Context&) { drawWeapon(cv, f.index, 0, 0, W(cv), H(cv), true); }},
        {"weaponlarge", [](const auto& f, Canvas& cv, Context&) { drawWeapon(cv, f.index, 0, 0, W(cv), H(cv), false); }},
        {"weaponcard", [](const auto& f, Canvas& cv, Context&) { drawWeapon(cv, f.index, 0, 0, W(cv), H(cv), false); }},
        {"bookpanel", paintBookPanel},
        {"card", [](const auto&, Canvas& cv, Context&) {
             cv.roundRect(0, 0, W(cv), H(cv), 16, Paint::solid(Color::rgb(120, 80, 40)));
             cv.roundRect(5, 5, W(cv) - 10, H(cv) - 10, 12, Paint::linear({0, 0}, Color::rgb(255, 240, 200), {0, H(cv)}, Color::rgb(230, 200, 150)));
         }},
        {"cardunknown", [](const auto&, Canvas& cv, Context&) {
             cv.roundRect(0, 0, W(cv), H(cv), 16, Paint::solid(Color::rgb(70, 70, 76)));
             cv.roundRect(5, 5, W(cv) - 10, H(cv) - 10, 12, Paint::solid(Color::rgb(120, 120, 128)));
         }},
        {"unknown", [](const auto&, Canvas& cv, Context& ctx) {
             cv.circle(W(cv) / 2, H(cv) / 2, W(cv) * 0.4f, Paint::solid(Color::rgb(60, 60, 66)));
             ctx.text.draw(cv, "?", assets::Language::English, 0, 0, W(cv), H(cv), outlined(H(cv) * 0.8f, Color::rgb(180, 180, 190), {}, 0));
         }},
        {"name", [](const auto& f, Canvas& cv, Context& ctx) {
             TextStyle style = outlined(H(cv), Color::rgb(255, 245, 220), Color::rgb(40, 20, 10), 1.5f);
             // The common size must be known before the real draw, so the first name of a language
             // has the others measured too. A name too long for that size is still fitted on its
             // own by the snug call.
             style.size = commonNameSize(ctx, f, style);
             snug(ctx, cv, f, style);
         }},
        {"hammertext", [](const auto& f, Canvas& cv, Context& ctx) {
             TextStyle style = outlined(44, Color::rgb(255, 245, 220), Color::rgb(40, 20, 10), 2);
             style.align = Align::Left;
             whole(ctx, cv, f, style, 8);
         }},
        {"aura", [](const auto& f, Canvas& cv, Context&) {
             const Color c = tierColor(f.index);
             const float cx = W(cv) / 2, cy = H(cv) / 2;
             // Integer division, so a ray is added at every second index: 4 and 5 both give 8
             // rays.
             const int rays = 6 + f.index / 2;
             for (int i = 0; i < rays; ++i) {
                 // A ray fills 30% of its step and the rest is gap: with 8 rays, 13.5 of each 45
                 // degrees.
                 const float a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays * 0.6f;
                 cv.fill(Contour{{cx, cy}, {cx + cx * std::cos(a0), cy + cy * std::sin(a0)}, {cx + cx * std::cos(a1), cy + cy * std::sin(a1)}},
                         Paint::radial({cx, cy}, cx, c.lighter(0.4f).withAlpha(0.5f), c.withAlpha(0)));
             }
             // The glow goes over the rays and fades to nothing at the radius, so no hard edge
             // shows. Its strength rises with the index, 0.7 at 0 and 0.9 at 25, and would pass 1
             // from index 38.
             cv.circle(cx, cy, cx, Paint::radial({cx, cy}, cx, c.lighter(0.5f).withAlpha(0.7f + 0.008f * f.index), c.withAlpha(0)));
         }},
        {"box", [](const auto&, Canvas& cv, Context&) {
             cv.roundRect(0, 0, W(cv), H(cv), 18, Paint::solid(Color::rgb(255, 255, 255, 200)));
             // Nearly opaque: the starry backdrop must not show through the description.
             cv.roundRect(4, 4, W(cv) - 8, H(cv) - 8, 15, Paint::solid(Color::rgb(20, 24, 50, 248)));
         }},
        {"information", [](const auto& f, Canvas& cv, Context& ctx) {
             // Below the gold value, which the popup draws near the box's top.
             TextStyle style = outlined(34, Color::rgb(235, 235, 255), {}, 0);
             style.lineSpacing = 1.25f;
             // The box leaves 12 above the text and 16 below it.
             text(ctx, cv, f, 24, 12, W(cv) - 48, H(cv) - 28, style);
         }},
        {"weapontitle", [](const auto& f, Canvas& cv, Context& ctx) {
             TextStyle style = outlined(62, Color::rgb(255, 215, 80), Color::rgb(40, 20, 0), 3);
             style.align = Align::Left;
             whole(ctx, cv, f, style, 4);
         }},
        {"usebutton", [](const auto& f, Canvas& cv, Context& ctx) {
             drawButton(cv, 0, 0, W(cv), H(cv), Color::rgb(120, 90, 210));
             whole(ctx, cv, f, outlined(40, Color::rgb(255, 255, 255), Color::rgb(30, 10, 60), 2), 10);
         }},
        {"marketpanel", paintMarketPanel},
        {"comma", [](const auto&, Canvas& cv, Context&) {
             const float r = W(cv) * 0.42f;
             // For a comma 20 x 60 the dot has a radius of 8.4 and its centre at y = 44.4. The
             // tail starts inside the dot, right of its centre, so that the two join, and ends at
             // the lower left, half a pixel above the edge.
             cv.circle(W(cv) / 2, H(cv) - r - H(cv) * 0.12f, r, Paint::solid(Color::rgb(255, 240, 200)));
             cv.line({W(cv) / 2 + r * 0.6f, H(cv) - r - H(cv) * 0.12f}, {W(cv) * 0.25f, H(cv) - 0.5f}, r * 0.8f,
                     Paint::solid(Color::rgb(255, 240, 200)));
         }},
        {"commaink", [](const auto&, Canvas& cv, Context&) {
             // The market's separator in the market's ink. The picture is centred on the gap
             // between two groups, 2 units above the lower edge of digits 22 high whose ink
             // starts 4 up: its dot rests on that baseline, 3 rows under the picture's top, and
             // its tail hangs below.
             const Color ink = Color::rgb(80, 46, 20);
             const float r = 1.6f, cx = W(cv) / 2 + 1, cy = 3 - r;
             // The centre is at 1.4, so the dot's lower edge falls on 3 and its top at -0.2, a
             // trace beyond the picture; the tail ends at 6.2.
             cv.circle(cx, cy, r, Paint::solid(ink));
             cv.line({cx + r * 0.7f, cy}, {cx - 1.2f, cy + 4.8f}, 1.3f, Paint::solid(ink));
         }},
        {"stamp", [](const auto& f, Canvas& cv, Context& ctx) {
             // The picture reaches up into the row's name; the stamp keeps to its lower right,
             // over the price alone.
             const float w = W(cv) * 0.66f, h = H(cv) * 0.62f, x = W(cv) - w, y = H(cv) - h;
             // A picture of 100 x 50 gets a stamp of 66 x 31 with its corner at (34, 19). The
             // paler face drawn next leaves a red rim 3 wide.
             cv.roundRect(x, y, w, h, 8, Paint::solid(Color::rgb(200, 30, 30)));
             cv.roundRect(x + 3, y + 3, w - 6, h - 6, 6, Paint::solid(Color::rgb(250, 235, 220)));
             TextStyle style = outlined(h, Color::rgb(200, 30, 30), {}, 0);
             style.lineSpacing = 1.0f;
             text(ctx, cv, f, x + 6, y + 3, w - 12, h - 6, style);
         }},
        {"capbutton", [](const auto& f, Canvas& cv, Context& ctx) {
             drawButton(cv, 0, 0, W(cv), H(cv), Color::rgb(130, 130, 136));
             whole(ctx, cv, f, outlined(28, Color::rgb(255, 255, 255), Color::rgb(40, 40, 40), 1.5f), 6);
         }},
        {"rowlock", [](const auto& f, Canvas& cv, Context& ctx) {
             // Opaque, so the locked row's own label cannot show through.
             cv.roundRect(0, 0, W(cv), H(cv), 12, Paint::solid(Color::rgb(52, 36, 26)));
             cv.roundRectOutline(0, 0, W(cv), H(cv), 12, 3, Paint::solid(Color::rgb(150, 110, 70)));
             padlock(cv, 44, H(cv) / 2, 1.0f);
             // The padlock, centred on 44, reaches x = 61; the text starts at 80 and ends 12
             // before the right edge.
             text(ctx, cv, f, 80, 10, W(cv) - 92, H(cv) - 20, outlined(34, Color::rgb(255, 230, 160), {}, 0));
         }},
        {"settingpanel", paintSettingPanel},
        {"offmark", [](const auto& f, Canvas& cv, Context& ctx) {
             // The switch's whole face, switched off: its label, then the state ("Music | OFF").
             const std::vector<std::string> parts = textParts(f.text);
             // textParts returns at least one part, so front and back are valid for any text.
             // Without a bar both are the same words.
             drawSwitchFace(ctx, cv, 0, 0, W(cv), H(cv), parts.front(), parts.back(), f.language, false);
         }},
        {"explanationpanel", paintExplanationPanel},
        {"avgoldpanel", paintAvGoldPanel},
        {"digit", [](const auto& f, Canvas& cv, Context& ctx) {
             digit(ctx, cv, f, Color::rgb(255, 248, 225), Color::rgb(70, 36, 12), 2);
         }},
        {"digitbonus", [](const auto& f, Canvas& cv, Context& ctx) {
             digit(ctx, cv, f, Color::rgb(255, 170, 40), Color::rgb(80, 20, 0), 2);
         }},
        {"digitget", [](const auto& f, Canvas& cv, Context& ctx) {
             digit(ctx, cv, f, Color::rgb(255, 236, 80), Color::rgb(110, 60, 0), 2);
         }},
        {"digitmarket", [](const auto& f, Canvas& cv, Context& ctx) {
             // No rim, and the same ink as "commaink" and "inklabel", so that figures and
             // separators match.
             digit(ctx, cv, f, Color::rgb(80, 46, 20), Color::rgb(0, 0, 0, 0), 0);
         }},
        {"digitbook", [](const auto& f, Canvas& cv, Context& ctx) {
             digit(ctx, cv, f, Color::rgb(190, 230, 255), Color::rgb(10, 30, 90), 2);
         }},
        {"digithammer", [](const auto& f, Canvas& cv, Context& ctx) {
             // On the light hammer row: dark green with a light rim.
             digit(ctx, cv, f, Color::rgb(14, 84, 34), Color::rgb(255, 250, 230), 1.5f);
         }},
    };
    return table;
}

}  // namespace

// Splits at each bar and strips spaces, not tabs or line breaks, from both ends of a part. Empty
// parts are kept: "Music | OFF" gives two parts, "a|" gives "a" and an empty one, and an empty
// text gives one empty part.
std::vector<std::string> textParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type bar = text.find('|', start);
        std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        parts.push_back(part);
        if (bar == std::string::npos) return parts;
        // After a bar at the very end, start equals the text's length. substr allows that and
        // returns an empty string, and the next find reports no bar, so the loop ends.
        start = bar + 1;
    }
}

// Three layers, from the dark frame inwards. The radii 26, 21 and 16 shrink with the insets of 0,
// 6 and 12, so the corners stay roughly parallel. Width and height must be well over 24 for the
// innermost line to have room.
void drawPanel(Canvas& cv, float x, float y, float w, float h, Color body) {
    cv.roundRect(x, y, w, h, 26, Paint::solid(Color::rgb(60, 34, 18)));
    // The gradient runs straight down between y and y + h, so the x of its two points does not
    // matter.
    cv.roundRect(x + 6, y + 6, w - 12, h - 12, 21, Paint::linear({0, y}, body.lighter(0.12f), {0, y + h}, body.darker(0.08f)));
    cv.roundRectOutline(x + 12, y + 12, w - 24, h - 24, 16, 2, Paint::solid(body.darker(0.3f)));
}

void drawButton(Canvas& cv, float x, float y, float w, float h, Color body) {
    // Taken from the shorter side, so a wide button keeps the corners of its height: 200 x 100
    // gives 22.
    const float r = std::min(w, h) * 0.22f;
    cv.roundRect(x, y, w, h, r, Paint::solid(body.darker(0.45f)));
    // The face is inset by 3 on the left, right and top but by 4 at the bottom, where the dark
    // base shows as a thicker edge and makes the button look raised.
    cv.roundRect(x + 3, y + 3, w - 6, h - 7, r * 0.8f, Paint::linear({0, y}, body.lighter(0.25f), {0, y + h}, body.darker(0.1f)));
}

// The button is a circle in the middle of the rectangle, sized by the shorter side: 60 x 40 gives
// a radius of 20 and leaves 10 free at either end.
void drawCloseButton(Canvas& cv, float x, float y, float w, float h) {
    const float cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
    cv.circle(cx, cy, r, Paint::solid(Color::rgb(255, 255, 255)));
    cv.circle(cx, cy, r - 4, Paint::solid(Color::rgb(215, 50, 45)));
    // The cross stays inside the red disc: at a radius of 20, d is 8.4, so its ends lie 11.9 from
    // the centre, within the disc's 16.
    const float d = r * 0.42f;
    cv.line({cx - d, cy - d}, {cx + d, cy + d}, r * 0.22f, Paint::solid(Color::rgb(255, 255, 255)));
    cv.line({cx - d, cy + d}, {cx + d, cy - d}, r * 0.22f, Paint::solid(Color::rgb(255, 255, 255)));
}

// The entry point for one picture: it looks up the painter for the file's kind and runs it on the
// canvas. The file's entry is dereferenced unchecked, so it must be set. False means the kind has
// no painter, and the canvas is then untouched.
bool paint(const assets::AssetFile& file, Canvas& canvas, Context& context) {
    const auto& table = painters();
    const auto found = table.find(file.entry->kind);
    if (found == table.end()) return false;
    found->second(file, canvas, context);
    // True says that a painter ran, not that it left anything on the canvas.
    return true;
}

}  // namespace art
