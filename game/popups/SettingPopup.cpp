/*
 * Builds the settings popup and carries out its presses. build() picks the small or the large
 * layout from the board, places the panel, the off marks and the button table by the one offset
 * `layouty`, then reads the switches. A press on a switch writes the store first and calls
 * showSwitches() afterwards, so the marks follow the stored values and no copy of them is kept
 * here. Closing by the button or the back key is counted; leaving through the game list is not.
 */
#include "popups/SettingPopup.h"

#include <array>

#include "engine/Sprite.h"
#include "popups/BonusReferencePopup.h"
#include "rules/BestOnBoard.h"
#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/MakerPage.h"
#include "ui/NodeLayout.h"

namespace {

constexpr std::int32_t kCloseButton = 1;
constexpr std::int32_t kMusicButton = 2;
constexpr std::int32_t kStaminaFullButton = 3;
constexpr std::int32_t kWarningButton = 4;
constexpr std::int32_t kBonusButton = 5;
constexpr std::int32_t kGameListButton = 6;
constexpr std::int32_t kEffectsButton = 7;

// Added to every height that moves with the layout: the music button's lower edge, 612 above the
// offset, lies at 692 in the small layout and at 742 in the large one.
constexpr std::int32_t kSmallLayoutY = 80;
constexpr std::int32_t kLargeLayoutY = 130;
constexpr std::int32_t kLargeLayoutLevel = 7;

// The explanation's order must stay above the game-list picture's 99, or that picture would show
// through it.
constexpr int kZOffMark = 3;
constexpr int kZGameList = 99;
constexpr int kZBonusExplanation = 1001;

using popupframe::PressSound;

// The buttons in the order touch down tries them; all but the game list move with the layout.
std::array<popupframe::PopupButton, 7> buttonsFor(std::int32_t layouty) {
    // The close button has to stay first: its area overlaps the effects button's where x is 539 to
    // 553 and y is 728 to 752 above the offset, and the first match takes the touch.
    return {{
        {kCloseButton, 539, 605, layouty + 728, layouty + 794, "ingame/xbuttoncover.png", PressSound::Close},
        {kMusicButton, 77, 303, layouty + 612, layouty + 752, "popup/soundcover.png", PressSound::Click},
        {kEffectsButton, 327, 553, layouty + 612, layouty + 752, "popup/soundcover.png", PressSound::Click},
        {kStaminaFullButton, 77, 553, layouty + 452, layouty + 592, "popup/onoffcover1.png", PressSound::Click},
        {kWarningButton, 77, 553, layouty + 332, layouty + 432, "popup/onoffcover2.png", PressSound::Click},
        {kBonusButton, 77, 553, layouty + 212, layouty + 312, "popup/onoffcover2.png", PressSound::Click},
        {kGameListButton, 114, 276, 70, 232, "ingame/birddownloadcover.png", PressSound::Start},
    }};
}

// The off marks, in the order of `offimage`, with their places above the layout's offset.
struct OffMark {
    const char* image;  // the Korean name; the others follow the language rule
    float x;
    std::int32_t yAboveLayout;
};
// Entry i belongs to `offimage[i]` and to switch i in showSwitches(), so the three orders change
// together. Each place is the lower left corner of that switch's button in buttonsFor().
constexpr std::array<OffMark, 4> kOffMarks{{
    {"popup/effectoff.png", 327.0f, 612},
    {"popup/fullhpoff.png", 77.0f, 452},
    {"popup/hpwarningoff.png", 77.0f, 332},
    {"popup/backgroundoff.png", 77.0f, 612},
}};

// A switch's button flips it between 0 and 1; any other value is left as it is.
std::int32_t flipped(std::int32_t value) {
    if (value == 0) return 1;
    if (value == 1) return 0;
    return value;
}

}  // namespace

bool SettingPopup::build() {
    // chooseLayout() only ever raises these two to the large layout, so the small one is set
    // first. The button table and all places below are worked out from the result and do not
    // follow a later change.
    level7onoff = 0;
    layouty = kSmallLayoutY;
    chooseLayout();
    buttontable = buttonsFor(layouty);

    popupframe::addBackdrop(this);
    settingpanel = engine::Sprite::create();
    settingpanel->setPosition(55.0f, static_cast<float>(layouty + 310));
    addChild(settingpanel, popupframe::kPanelZ);
    buttoncover = popupframe::addPressCover(this);
    buttoncover->setAnchorPoint({0.0f, 0.0f});
    for (std::size_t i = 0; i < offimage.size(); ++i) {
        const OffMark& mark = kOffMarks[i];
        const engine::Vec2 place{mark.x, static_cast<float>(layouty + mark.yAboveLayout)};
        offimage[i] = addLayoutNode(this, {mark.image, true, anchors::kLowerLeft, place, kZOffMark, false});
    }

    // A new picture puts the anchor back to the centre: the corner goes on afterwards.
    if (level7onoff == 1) {
        settingpanel->setImage(localized::image("popup/settingpopup2.png"));
        // The large picture reaches further down, to 130 + 190 = 320, which takes in the bonus row
        // starting at 130 + 212 = 342. The small one starts at 80 + 310 = 390.
        settingpanel->setPosition(55.0f, static_cast<float>(layouty + 190));
    } else {
        settingpanel->setImage(localized::image("popup/settingpopup1.png"));
    }
    settingpanel->setAnchorPoint({0.0f, 0.0f});

    showSwitches();

    gamelistimage =
        addLayoutNode(this, {makerpage::buttonImage(), false, anchors::kLowerLeft, {114.0f, 70.0f}, kZGameList, true});
    return true;
}

// A best level of 6 keeps the small layout, 7 gives the large one. An empty board counts as 1 and
// so stays small.
void SettingPopup::chooseLayout() {
    if (bestStoredLevel(savedata.getallweapondata()) >= kLargeLayoutLevel) {
        level7onoff = 1;
        layouty = kLargeLayoutY;
    }
}

void SettingPopup::showSwitches() {
    // Same order as `kOffMarks`: effects, stamina-full, warning, music.
    const std::array<std::int32_t, 4> switches{savedata.geteffectsoundonoff(), savedata.getfullhponoff(),
                                               savedata.getwarningonoff(), savedata.getbackgroundsoundonoff()};
    for (std::size_t i = 0; i < offimage.size(); ++i) {
        if (switches[i] == 0) offimage[i]->setVisible(true);
        if (switches[i] == 1) offimage[i]->setVisible(false);
    }
}

// The bonus button is in the table in both layouts; in the small one, whose panel has no such row,
// this keeps it dead.
bool SettingPopup::pressable(const popupframe::PopupButton& button) const {
    return button.id != kBonusButton || level7onoff == 1;
}

void SettingPopup::pressed(std::int32_t button) {
    switch (button) {
        case kCloseButton:
            popupframe::countClosing(savedata);
            removeFromParent();
            break;
        case kMusicButton: {
            // The music follows its switch at once.
            const std::int32_t music = savedata.getbackgroundsoundonoff();
            if (music == 0) {
                savedata.setbackgroundsoundonoff(1);
                sound.startMusic();
            } else if (music == 1) {
                savedata.setbackgroundsoundonoff(0);
                sound.stopMusic();
            }
            showSwitches();
            break;
        }
        case kEffectsButton:
            savedata.seteffectsoundonoff(flipped(savedata.geteffectsoundonoff()));
            showSwitches();
            break;
        case kStaminaFullButton: {
            const std::int32_t fullhp = savedata.getfullhponoff();
            // The sample plays only on the way from 0 to 1; switching off is silent apart from the
            // press itself.
            if (fullhp == 0) {
                savedata.setfullhponoff(1);
                sound.hpfullonbuttonsound();  // a sample, heard even with effects off
            } else if (fullhp == 1) {
                savedata.setfullhponoff(0);
            }
            showSwitches();
            break;
        }
        case kWarningButton:
            savedata.setwarningonoff(flipped(savedata.getwarningonoff()));
            showSwitches();
            break;
        case kBonusButton:
            // The explanation opens over the settings, which stay open under it.
            if (BonusReferencePopup* const explanation = BonusReferencePopup::create()) {
                explanation->setAnchorPoint({0.0f, 0.0f});
                explanation->setPosition(0.0f, 0.0f);
                addChild(explanation, kZBonusExplanation);
            }
            break;
        case kGameListButton:
            // Leaving for the store page does not count towards the full-screen advertisement.
            makerpage::open();
            removeFromParent();
            break;
        default: break;
    }
}

// Closes as the close button does, but locks the back key as well and plays the closing sound
// itself, since no button of the table was pressed. The removal comes last because the popup may
// be gone afterwards.
void SettingPopup::backKey() {
    popupframe::countClosing(savedata);
    popupframe::lockBackKey(savedata);
    sound.xbuttonsound();
    removeFromParent();
}
