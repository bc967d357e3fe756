#pragma once

#include "ui/Popup.h"

namespace engine {
class Node;
}

// The question whether to leave the game, opened by the back key on the title and the forge. Its
// close button (or the back key) stays in the game, its exit button ends the application, and
// its game-list button opens the maker's page. The screen under it keeps running.
class BackButtonPopup : public Popup {
public:
    static constexpr int kZOrder = 1999;

    static BackButtonPopup* create() { return make<BackButtonPopup>(); }  // autoreleased; nullptr on failure
    const char* typeName() const override { return "BackButtonPopup"; }

    // The back key on a screen that asks before leaving: when no popup took this release, plays
    // the click, locks the key for the next frames and opens the question over the screen.
    static void openByBackKey(int keyCode, engine::Node* screen, Sound& sound, SaveData& savedata);

protected:
    friend class Popup;
    BackButtonPopup() = default;
    bool build() override;

private:
    std::span<const popupframe::PopupButton> buttons() const override;
    void pressed(std::int32_t button) override;
    void backKey() override;

    engine::Sprite* gamelistimage = nullptr;
};
