#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class SaveData;

// The pieces every popup of the game is made of: it is a layer added on top of the screen that
// opens it, takes every touch while it is shown, answers the back key and closes by removing
// itself (or by popping its scene). The popup base (ui/Popup.h) puts them together; the forge,
// which has buttons of its own on its background, uses the button rules directly.
namespace popupframe {

inline constexpr const char* kBackdropImage = "ingame/blackbackground.png";
inline constexpr std::uint8_t kBackdropOpacity = 165;
inline constexpr int kBackdropZ = 1;
inline constexpr int kPanelZ = 2;
inline constexpr int kCoverZ = 100;

// The frames the back key (engine::kKeyBack) stays dead after a popup took it (the forge and
// title ticks lower "backbuttoncnt" by 1 per frame).
inline constexpr std::int32_t kBackKeyLockFrames = 3;

// What a button plays when a touch goes down on it: a click, the close button's sound, the
// sound of a button that leaves the game for another page.
enum class PressSound : std::uint8_t { None, Click, Close, Start };

// A button: a rectangle with inclusive bounds in design units, y before the popup's `locationy`.
struct PopupButton {
    std::int32_t id;
    std::int32_t left;
    std::int32_t right;
    std::int32_t bottom;
    std::int32_t top;
    // The picture an empty press cover takes while this button is held, placed at the button's
    // lower-left corner (in the popup's own space); nullptr for a popup whose cover is fixed over
    // its only button.
    const char* cover = nullptr;
    PressSound sound = PressSound::None;  // for the popup base; the forge plays its own
};

// Inside when left <= x <= right and bottom + locationy <= y <= top + locationy, compared as
// floating-point values.
bool isInside(const PopupButton& button, engine::Vec2 location, std::int32_t locationy = 0);

// ---- creation ----

// Hands a freshly allocated popup to the engine's reference counting (released at the end of the
// frame unless a parent retains it), or destroys it when its creation failed.
template <class Popup>
Popup* adopt(Popup* popup, bool created) {
    if (popup == nullptr) return nullptr;
    if (!created) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// The popups shown as whole scenes: an empty scene holding the popup, or nullptr without one.
engine::Scene* sceneWith(engine::Node* popup);

// The key handler hears every key release while the popup is in the running scene.
bool addKeyboardListener(engine::Node* popup, std::function<void(int keyCode)> onKeyReleased);

struct TouchHandlers {
    std::function<bool(engine::Touch*)> began;  // returns whether the touch is claimed
    std::function<void(engine::Touch*)> moved;
    std::function<void(engine::Touch*)> ended;
};
// A one-by-one listener that swallows what it claims: nothing under the popup sees those touches.
bool addSwallowingTouchListener(engine::Node* popup, TouchHandlers handlers);
// One that shares them: the nodes under it (a scroll view, the popup holding a page) hear them too.
bool addSharedTouchListener(engine::Node* popup, TouchHandlers handlers);

// The darkening backdrop over the whole screen, anchor (0, 0) at (0, 0).
engine::Sprite* addBackdrop(engine::Node* popup, std::uint8_t opacity = kBackdropOpacity,
                            int z = kBackdropZ);
// A picture with its lower-left corner at lowerLeft, drawn at z.
engine::Sprite* addPicture(engine::Node* popup, const std::string& image, engine::Vec2 lowerLeft, int z);
// The popup's panel in the device language's variant, with its lower-left corner at lowerLeft.
engine::Sprite* addPanel(engine::Node* popup, const std::string& koreanImage, engine::Vec2 lowerLeft,
                         int z = kPanelZ);
// The same, centred on centre.
engine::Sprite* addCentredPanel(engine::Node* popup, const std::string& koreanImage, engine::Vec2 centre,
                                int z = kPanelZ);
// The hidden press cover: fixed over a popup's only button, or empty (its picture and place are
// given at each touch down).
engine::Sprite* addPressCover(engine::Node* popup, const std::string& image, engine::Vec2 lowerLeft);
engine::Sprite* addPressCover(engine::Node* popup);

// ---- buttons ----

// The popup's held button and its cover, as the popup keeps them.
struct ButtonHold {
    std::int32_t& buttonwhat;
    engine::Sprite* buttoncover;
    std::int32_t locationy = 0;
};

// Checks a button's precondition and, when it holds, plays its press sound; false leaves the
// button untouched (no sound, no cover, `buttonwhat` unchanged).
using PressCheck = std::function<bool(const PopupButton& button)>;

// Touch down: every button, in table order, that the touch is inside and whose check agrees gets
// the cover (its own picture for an empty cover) and becomes `buttonwhat`.
void pressButtons(std::span<const PopupButton> buttons, engine::Vec2 location, const ButtonHold& hold,
                  const PressCheck& check);
// Touch moved: the cover follows the finger on and off the held button; `buttonwhat` stays.
void followButtons(std::span<const PopupButton> buttons, engine::Vec2 location, const ButtonHold& hold);
// Touch up: hides the cover and returns the id of the held button when the touch ends inside it,
// else 0. Leaves `buttonwhat` to the caller, which resets it after the action.
std::int32_t releaseButtons(std::span<const PopupButton> buttons, engine::Vec2 location,
                            const ButtonHold& hold);

// ---- back key ----

// The back key, and no popup has taken one in the last frames ("backbuttoncnt" reads 0).
bool backKeyFree(int keyCode, const SaveData& savedata);
// Keeps the same release from reaching the screens under the popup and blocks the next frames.
void lockBackKey(SaveData& savedata);
// The book, market, settings and advertisement-gold popups count each closing towards the
// full-screen advertisement.
void countClosing(SaveData& savedata);

// A popup's counter given to a node as its opacity: the counter's lowest 8 bits.
std::uint8_t opacityOf(std::int32_t value);

}  // namespace popupframe
