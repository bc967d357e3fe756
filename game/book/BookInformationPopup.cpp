/*
 * Builds one weapon's page from the number in the save data and closes it on a tap or the back
 * key. build() reads that number, so it has to be stored before the scene is created; it selects
 * the picture files and decides whether the gold value and the extra button appear. The touch
 * handlers share usecnt: while it is idle a release closes the page, otherwise the release belongs
 * to the button's sequence or to a press given up. Both ways out end in leave().
 */
#include "book/BookInformationPopup.h"

#include <array>
#include <string>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/NumberDisplay.h"
#include "ui/PictureNames.h"
#include "ui/PopupFrame.h"

namespace {

using anchors::kLowerLeft;

constexpr engine::Vec2 kScreenCentre{320.0f, 568.0f};
constexpr engine::Vec2 kWeaponCentre{320.0f, 672.0f};
constexpr engine::Vec2 kTextBoxPlace{20.0f, 20.0f};
constexpr engine::Vec2 kTitlePlace{10.0f, 986.0f};

constexpr int kBackgroundZ = 1;
constexpr int kAuraZ = 2;
constexpr int kWeaponZ = 3;
constexpr int kTextBoxZ = 5;
constexpr int kDescriptionZ = 6;
constexpr int kCommaZ = 9;
constexpr int kLabelZ = 10;
constexpr int kTitleZ = 10;
// The six digits take 20 down to 15, so they all lie above the comma at 9 and the label at 10.
constexpr int kOnesDigitZ = 20;  // each higher place one lower

// The gold value: right-aligned on the ones place, one thousands separator, the label in front.
constexpr NumberPlaces kGoldPlaces{594.0f, 320.0f, 20.0f, 9.0f};
constexpr engine::Vec2 kCommaPlace{547.0f, 320.0f};
constexpr float kLabelOffset = 140.0f;  // left of the leading digit
constexpr float kLabelY = 317.0f;

constexpr std::int32_t kSequenceWeapon = 29;
constexpr std::int32_t kNoGoldWeapon = 33;

// Weapon 29's button, bounds inclusive.
constexpr float kUseLeft = 415.0f;
// The left and bottom bounds also place the button's pictures, but right and top serve the hit
// test alone. With these numbers the area is 215 wide and 70 high, and it has to be kept in step
// with the artwork by hand.
constexpr float kUseRight = 630.0f;
constexpr float kUseBottom = 958.0f;
constexpr float kUseTop = 1028.0f;
constexpr int kUseButtonZ = 10;
constexpr int kUseCoverZ = 11;
constexpr int kUsePictureZ = 100;

constexpr std::int32_t kIdle = 0;
constexpr std::int32_t kHeld = 1;
constexpr std::int32_t kSecondPicture = 3;
constexpr std::int32_t kSequenceOver = 4;
constexpr std::int32_t kLastStep = 9;
constexpr std::int32_t kSlidOff = 10;

// Leaves anchor and position to the caller; the gold label, for example, sets its own lower-left
// anchor afterwards.
engine::Sprite* addImage(engine::Node* parent, const std::string& file, int z) {
    engine::Sprite* const sprite = engine::Sprite::create(file);
    parent->addChild(sprite, z);
    return sprite;
}

bool onUseButton(engine::Vec2 location) {
    return kUseLeft <= location.x && location.x <= kUseRight && kUseBottom <= location.y && location.y <= kUseTop;
}

}  // namespace

engine::Scene* BookInformationPopup::createScene() { return popupframe::sceneWith(create()); }

bool BookInformationPopup::build() {
    usecnt = kIdle;
    weapon = savedata.getbookweapon();

    // Any stored number only changes the file names; a missing picture draws nothing.
    addImage(this, "book/bookbackground.png", kBackgroundZ)->setPosition(kScreenCentre);
    addImage(this, numbered("book/aura%i.png", weapon), kAuraZ)->setPosition(kWeaponCentre);
    addImage(this, numbered("weapon/weapon%i.png", weapon), kWeaponZ)->setPosition(kWeaponCentre);
    popupframe::addPicture(this, "book/box.png", kTextBoxPlace, kTextBoxZ);
    popupframe::addPicture(this, localized::image(numbered("book/information%i.png", weapon)), kTextBoxPlace, kDescriptionZ);
    goldcomma = popupframe::addPicture(this, "number/bjum.png", kCommaPlace, kCommaZ);
    goldlabel = addImage(this, localized::image("number/bgold.png"), kLabelZ);
    goldlabel->setAnchorPoint(kLowerLeft);
    goldlabel->setPosition(0.0f, kLabelY);  // its x follows the number's length
    popupframe::addPicture(this, localized::image(numbered("book/ic%i.png", weapon)), kTitlePlace, kTitleZ);
    for (int index = 0; index < kGoldDigits; ++index) {
        goldnumber[index] = engine::Sprite::create();
        goldnumber[index]->setAnchorPoint(kLowerLeft);
        goldnumber[index]->setPosition(kGoldPlaces.x(index), kGoldPlaces.y);
        goldnumber[index]->setVisible(false);
        addChild(goldnumber[index], kOnesDigitZ - index);
    }

    // Comes after the label, comma and digits are created, because it hands those sprites to the
    // number display, and before the weapon 33 case, which hides again whatever it made visible.
    showGold();
    if (weapon == kSequenceWeapon) addUseButton();
    if (weapon == kNoGoldWeapon) {
        // The last weapon earns no gold and shows no number.
        goldlabel->setVisible(false);
        goldcomma->setVisible(false);
        for (engine::Sprite* digit : goldnumber) digit->setVisible(false);
    }
    return true;
}

void BookInformationPopup::showGold() {
    // Beyond what six digits show, the display stays as it was.
    const NumberDisplay gold{goldnumber, std::span(&goldcomma, 1), goldlabel, "number/b%i.png", UnusedDigits::Hide,
                             kGoldPlaces, kLabelOffset, kLabelY};
    // The display is a local built anew at each call; it works on the popup's own sprites, with
    // the single comma passed as a list of one.
    gold.show(savedata.getgoldLv(weapon));
}

void BookInformationPopup::addUseButton() {
    const engine::Vec2 place{kUseLeft, kUseBottom};
    usebutton = popupframe::addPicture(this, localized::image("book/ganjanguse.png"), place, kUseButtonZ);
    buttoncover = popupframe::addPicture(this, "book/ganjangusecover.png", place, kUseCoverZ);
    buttoncover->setVisible(false);
    // kLowerLeft serves as a position here, not an anchor. At z 100 the picture covers everything
    // else on the page, the button included.
    usepicture = popupframe::addPicture(this, "book/cjf9-1.png", kLowerLeft, kUsePictureZ);
    usepicture->setVisible(false);
}

bool BookInformationPopup::onTouchBegan(engine::Touch* touch) {
    // Between the sequence's taps usecnt is 2 or 3, so touching the button again neither sounds
    // nor restarts it.
    if (weapon == kSequenceWeapon && usecnt == kIdle && onUseButton(touch->getLocation())) {
        sound.makebuttonsound();
        buttoncover->setVisible(true);
        usecnt = kHeld;
    }
    return true;
}

void BookInformationPopup::onTouchMoved(engine::Touch* touch) {
    // Only a held press can slide off; later in the sequence moves are ignored. Sliding back onto
    // the button does not revive the press, since usecnt is then 10 and no longer kHeld.
    if (weapon == kSequenceWeapon && usecnt == kHeld && !onUseButton(touch->getLocation())) {
        buttoncover->setVisible(false);
        usecnt = kSlidOff;
    }
}

void BookInformationPopup::onTouchEnded(engine::Touch* touch) {
    // For weapons other than 29 every release closes the page here, so the code below, which uses
    // the sequence's picture, runs only where addUseButton() has created it.
    if (weapon != kSequenceWeapon || usecnt == kIdle) {
        leave();
        return;
    }
    if (usecnt == kHeld) {
        if (!onUseButton(touch->getLocation())) {
            // Let go off the button without a move reported on the way: a press slid off.
            buttoncover->setVisible(false);
            usecnt = kIdle;
            return;
        }
        // Reached only by the first tap, released on the button; the first picture was loaded when
        // the button was added.
        usepicture->setVisible(true);
    }
    // After the first tap the release may be anywhere. Three taps take usecnt from 1 to 2 (first
    // picture), 2 to 3 (second picture) and 3 to 4, which resets to 0; a fourth tap off the button
    // then closes the page. A slid-off press, at 10, is outside the range and advances nothing.
    if (usecnt >= kHeld && usecnt <= kLastStep) {
        ++usecnt;
        if (usecnt == kSecondPicture) {
            sound.makebuttonsound();
            usepicture->setImage("book/cjf9-2.png");
            usepicture->setAnchorPoint(kLowerLeft);
        }
        if (usecnt == kSequenceOver) {
            sound.makebuttonsound();
            // Puts the first picture back before hiding, so that a new run of the sequence starts
            // with it.
            usepicture->setImage("book/cjf9-1.png");
            usepicture->setAnchorPoint(kLowerLeft);
            usepicture->setVisible(false);
            buttoncover->setVisible(false);
            usecnt = kIdle;
        }
    }
    // The release of a slid-off press only returns to idle; closing the page takes another tap.
    if (usecnt == kSlidOff) usecnt = kIdle;
}

// Also in the middle of weapon 29's sequence.
void BookInformationPopup::backKey() {
    popupframe::lockBackKey(savedata);
    leave();
}

void BookInformationPopup::leave() {
    // Stands before the running test, so it is asked for at each call, even one that pops nothing.
    sound.bookexitsound();
    // Only the scene that holds this popup is popped, and only once: after the pop the popup is
    // no longer running.
    if (isRunning()) engine::Director::getInstance()->popScene();
}
