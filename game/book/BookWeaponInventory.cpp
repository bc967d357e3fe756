#include "book/BookWeaponInventory.h"

#include <string>

#include "book/BookInformationPopup.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "rules/BestOnBoard.h"
#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/PictureNames.h"
#include "ui/PopupFrame.h"

namespace {

using anchors::kLowerLeft;

// The list: a viewport at (37, 37) of the page over a container as tall as eleven rows.
constexpr engine::Size kViewSize{566.0f, 907.0f};
constexpr engine::Size kContainerSize{566.0f, 2618.0f};
constexpr engine::Vec2 kViewPlace{37.0f, 37.0f};
constexpr float kTopOffset = -1711.0f;  // the container's top row in view

// The finger's place in the container, taken from its place on the screen.
constexpr float kTouchShiftX = 51.0f;
constexpr float kTouchShiftY = 38.0f;
// Touches outside the viewport's band (33 to 938 on the screen) choose no card.
constexpr float kBandBottom = 38.0f;
constexpr float kBandTop = 943.0f;

// A finger that goes further than this from where it went down is scrolling, not choosing.
constexpr float kDragLimit = 25.0f;

constexpr float kPictureOffset = 85.0f;  // the weapon's picture in the middle of its card
constexpr float kNameBelow = 22.0f;      // the name under the card
constexpr float kMarkerAbove = 122.0f;   // the red marker at the card's upper left

constexpr int kCardZ = 1;
constexpr int kPictureZ = 2;
constexpr int kCoverZ = 3;
constexpr int kMarkerZ = 10;

constexpr std::int32_t kNotReached = 0;
constexpr std::int32_t kNew = 1;
constexpr std::int32_t kLookedAt = 2;

engine::Sprite* emptySprite(engine::Node* parent, int z) {
    engine::Sprite* const sprite = engine::Sprite::create();
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

bool BookWeaponInventory::cardTouched(PageRect a, PageRect b) {
    // Widened: no corner of b may overflow, whatever the rectangles hold.
    const auto inside = [&a](std::int64_t px, std::int64_t py) {
        return a.x <= px && px <= std::int64_t{a.x} + a.width && a.y <= py && py <= std::int64_t{a.y} + a.height;
    };
    const std::int64_t right = std::int64_t{b.x} + b.width;
    const std::int64_t top = std::int64_t{b.y} + b.height;
    return inside(b.x, b.y) || inside(b.x, top) || inside(right, b.y) || inside(right, top);
}

bool BookWeaponInventory::build() {
    knownrow = 0;
    knowncol = 0;
    startx = 0.0f;
    starty = 0.0f;
    selectnumber = 0;
    locationy = -5;
    touchrect.width = 1;
    touchrect.height = 1;

    engine::Layer* const container = engine::Layer::create();
    container->setContentSize(kContainerSize);
    scrollview = engine::ScrollView::create(kViewSize);
    if (scrollview == nullptr) return false;

    for (std::int32_t card = 0; card < bookrules::kCards; ++card) {
        const PageRect rect = bookrules::cardRect(card);
        cardrect[card] = rect;
        const float x = static_cast<float>(rect.x);
        const float y = static_cast<float>(rect.y);
        cardimage[card] = emptySprite(container, kCardZ);
        cardimage[card]->setAnchorPoint(kLowerLeft);
        cardimage[card]->setPosition(x, y);
        weaponimage[card] = emptySprite(container, kPictureZ);
        weaponimage[card]->setPosition(x + kPictureOffset, y + kPictureOffset);
        nameimage[card] = emptySprite(container, kPictureZ);
        nameimage[card]->setPosition(x + kPictureOffset, y - kNameBelow);
        newredmark[card] = engine::Sprite::create("book/newweaponred.png");
        newredmark[card]->setAnchorPoint(kLowerLeft);
        newredmark[card]->setPosition(x, y + kMarkerAbove);
        newredmark[card]->setVisible(false);
        container->addChild(newredmark[card], kMarkerZ);
    }

    scrollview->setContainer(container);
    scrollview->setContentSize(kContainerSize);
    scrollview->setAnchorPoint(kLowerLeft);
    scrollview->setPosition(kViewPlace);
    scrollview->setDirection(engine::ScrollView::Direction::Vertical);
    scrollview->setContentOffset({0.0f, kTopOffset}, false);
    scrollview->setBounceable(true);
    addChild(scrollview);

    buttoncover = engine::Sprite::create("book/bookbuttoncover.png");
    buttoncover->setVisible(false);
    buttoncover->setAnchorPoint(kLowerLeft);
    container->addChild(buttoncover, kCoverZ);

    showCards();
    showNewMarks();
    return true;
}

void BookWeaponInventory::showCards() {
    // Every weapon up to the best one on the board counts as known.
    highestlevel = highestStoredLevel(savedata.getallweapondata());

    for (std::int32_t card = 0; card < bookrules::kCards; ++card) {
        const std::int32_t number = card + 1;
        if (number <= highestlevel) {
            knownrow = card / bookrules::kColumns;
            knowncol = card % bookrules::kColumns;
            weaponimage[card]->setImage(numbered("book/%i.png", number));
            nameimage[card]->setImage(localized::image(numbered("book/c%i.png", number)));
            cardimage[card]->setImage("book/bookbutton.png");
        } else {
            weaponimage[card]->setImage("book/m.png");
            nameimage[card]->setImage("book/cm.png");
            cardimage[card]->setImage("book/bookbutton2.png");
        }
        // A new picture puts the anchor back to the centre; the card keeps its lower-left corner.
        cardimage[card]->setAnchorPoint(kLowerLeft);
    }
}

void BookWeaponInventory::showNewMarks() {
    for (std::int32_t card = 0; card < bookrules::kCards; ++card) {
        const std::int32_t state = savedata.getnewweapondata(card);
        if (state == kNew) newredmark[card]->setVisible(true);
        if (state == kNotReached || state == kLookedAt) newredmark[card]->setVisible(false);
    }
}

// Known cards run row by row up to the last known one. While the anvil holds no weapon at all no
// card is known, not even the first, whose card then shows the placeholder.
bool BookWeaponInventory::isKnown(std::int32_t card) const {
    if (highestlevel <= 0) return false;
    const std::int32_t row = card / bookrules::kColumns;
    const std::int32_t column = card % bookrules::kColumns;
    return row < knownrow || (row == knownrow && column <= knowncol);
}

bool BookWeaponInventory::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    startx = location.x;
    starty = location.y + static_cast<float>(locationy);
    const float offsetY = scrollview->getContentOffset().y;
    touchrect.x = boardCoordinate(location.x - kTouchShiftX);
    touchrect.y = boardCoordinate(location.y - offsetY - (static_cast<float>(locationy) + kTouchShiftY));

    const float bandBottom = static_cast<float>(locationy) + kBandBottom;
    const float bandTop = static_cast<float>(locationy) + kBandTop;
    if (bandBottom <= location.y && location.y <= bandTop) {
        for (std::int32_t card = 0; card < bookrules::kCards; ++card) {
            if (!cardTouched(cardrect[card], touchrect) || !isKnown(card)) continue;
            selectnumber = card + 1;
            buttoncover->setPosition(static_cast<float>(cardrect[card].x), static_cast<float>(cardrect[card].y));
            buttoncover->setVisible(true);
        }
    }
    return true;
}

// Exactly 25 units away still keeps the card.
void BookWeaponInventory::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    const float dx = startx - location.x;
    const float dy = starty - (location.y + static_cast<float>(locationy));
    if (dx > kDragLimit || dx < -kDragLimit || dy > kDragLimit || dy < -kDragLimit) {
        if (selectnumber != 0) {
            selectnumber = 0;
            buttoncover->setVisible(false);
        }
    }
}

// The release point is not tested again: a finger that stayed near its card opens it.
void BookWeaponInventory::onTouchEnded(engine::Touch* /*touch*/) {
    if (selectnumber != 0) {
        const std::int32_t index = selectnumber - 1;
        if (savedata.getnewweapondata(index) == kNew) {
            savedata.setnewweapondata(index, kLookedAt);
            showNewMarks();
            savedata.setredreset(1);  // the forge's book marker may go out
        }
        savedata.setbookweapon(selectnumber);
        selectnumber = 0;
        sound.bookbuttonsound();
        engine::Director::getInstance()->pushScene(BookInformationPopup::createScene());
    }
    buttoncover->setVisible(false);
}
