/*
 * Runs the collection book: it shows one of two pages and swaps them by tab. The table kButtons
 * names the hit rectangles, pressable rules out the tab already selected, and pressed turns the id
 * of a hit button into closing or a switch. pagewhat, the two covers and the two page pointers
 * describe the same choice, so a switch has to change them together. Closing, by button or back
 * key, is counted in the store before the popup leaves its parent.
 */
#include "book/BookPopup.h"

#include <array>

#include "book/BookWeaponInventory.h"
#include "book/BookhammerInventory.h"
#include "engine/Sprite.h"
#include "ui/Anchors.h"
#include "ui/PopupFrame.h"

namespace {

using anchors::kLowerLeft;

constexpr std::int32_t kCloseButton = 1;
constexpr std::int32_t kWeaponsTab = 2;
constexpr std::int32_t kHammersTab = 3;
// In the book's own space: the touches reach them 5 units lower on the screen.
constexpr std::array<popupframe::PopupButton, 3> kButtons{{
    {kCloseButton, 569, 635, 964, 1030, "ingame/xbuttoncover.png", popupframe::PressSound::Close},
    {kWeaponsTab, 37, 316, 951, 998, "book/bookchoocecover1.png", popupframe::PressSound::Click},
    {kHammersTab, 324, 568, 951, 998, "book/bookchoocecover2.png", popupframe::PressSound::Click},
}};

constexpr std::int32_t kWeaponPage = 0;
constexpr std::int32_t kHammerPage = 1;

constexpr int kChoiceCoverZ = 3;
constexpr int kPageZ = 10;
constexpr int kHammerMarkZ = 101;
constexpr engine::Vec2 kWeaponsTabPlace{37.0f, 951.0f};
constexpr engine::Vec2 kHammersTabPlace{324.0f, 951.0f};
constexpr engine::Vec2 kHammerMarkPlace{329.0f, 957.0f};

// A template, since each caller keeps its page under its own type. When creation failed, the
// nullptr goes into the member, and the book stays open without a page.
template <class Page>
Page* placePage(engine::Node* book, Page* page) {
    if (page == nullptr) return nullptr;
    page->setAnchorPoint(kLowerLeft);
    page->setPosition(0.0f, 0.0f);
    book->addChild(page, kPageZ);
    return page;
}

}  // namespace

bool BookPopup::build() {
    // Matches the book's place on the forge: the close button, 964 to 1030 in the table, is hit at
    // 959 to 1025 on the screen.
    locationy = -5;
    pagewhat = kWeaponPage;

    popupframe::addBackdrop(this);
    popupframe::addPanel(this, "book/bookpopup.png", {25.0f, 26.0f});
    buttoncover = popupframe::addPressCover(this);

    choicecover[0] = popupframe::addPicture(this, "book/bookchoocecover1.png", kWeaponsTabPlace, kChoiceCoverZ);
    choicecover[1] = popupframe::addPicture(this, "book/bookchoocecover2.png", kHammersTabPlace, kChoiceCoverZ);
    choicecover[0]->setVisible(false);
    choicecover[1]->setVisible(true);

    hammerredmark = engine::Sprite::create("book/hammerred.png");
    hammerredmark->setVisible(false);
    hammerredmark->setAnchorPoint(kLowerLeft);
    hammerredmark->setPosition(kHammerMarkPlace);
    addChild(hammerredmark, kHammerMarkZ);
    if (savedata.getnewhammerred() == 1) hammerredmark->setVisible(true);

    weaponpage = placePage(this, BookWeaponInventory::create());
    return true;
}

std::span<const popupframe::PopupButton> BookPopup::buttons() const { return kButtons; }

// The tab of the page already shown is no button: no sound, no cover.
bool BookPopup::pressable(const popupframe::PopupButton& button) const {
    if (button.id == kWeaponsTab) return pagewhat == kHammerPage;
    if (button.id == kHammersTab) return pagewhat == kWeaponPage;
    return true;
}

void BookPopup::pressed(std::int32_t button) {
    if (button == kCloseButton) {
        popupframe::countClosing(savedata);
        removeFromParent();
    } else if (button == kWeaponsTab) {
        showWeaponPage();
    } else if (button == kHammersTab) {
        showHammerPage();
    }
}

void BookPopup::backKey() {
    popupframe::countClosing(savedata);
    popupframe::lockBackKey(savedata);
    sound.xbuttonsound();
    // Last, because the parent may hold the final reference to the popup.
    removeFromParent();
}

// Removes only the hammer page and so counts on pressable: called with the weapon page up, it
// would lay a second one over the first and lose the pointer to it.
void BookPopup::showWeaponPage() {
    pagewhat = kWeaponPage;
    choicecover[0]->setVisible(false);
    choicecover[1]->setVisible(true);
    if (hammerpage != nullptr) removeChild(hammerpage);
    hammerpage = nullptr;
    weaponpage = placePage(this, BookWeaponInventory::create());
}

// Looking at the hammers is what clears the new-hammer marker, here and on the forge.
void BookPopup::showHammerPage() {
    if (savedata.getnewhammerred() == 1) {
        // The store is cleared as well as the sprite, or the marker would be back at the next
        // opening.
        savedata.setnewhammerred(0);
        savedata.setredreset(1);
        hammerredmark->setVisible(false);
    }
    pagewhat = kHammerPage;
    choicecover[0]->setVisible(true);
    choicecover[1]->setVisible(false);
    if (weaponpage != nullptr) removeChild(weaponpage);
    weaponpage = nullptr;
    hammerpage = placePage(this, BookhammerInventory::create());
}
