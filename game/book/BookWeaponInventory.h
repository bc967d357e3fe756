#pragma once

#include <array>
#include <cstdint>

#include "book/BookRules.h"
#include "book/PageRect.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

// The book's weapon page: 33 cards in a list that scrolls vertically, one per weapon level.
// A card shows its weapon once the anvil has held a weapon at least that good, a red marker
// while the weapon was reached but not yet looked at, and a tap on a known card opens the
// weapon's information scene. The page is built from the store each time it is created, so it
// always starts at the top of the list.
//
// Its touch listener does not swallow: the book under it and the list's scroll view hear the same
// touches, so a drag both scrolls the list and, once it has gone past 25 units, cancels the card.
class BookWeaponInventory : public Popup {
public:
    static BookWeaponInventory* create() { return make<BookWeaponInventory>(); }  // nullptr on failure
    const char* typeName() const override { return "BookWeaponInventory"; }

    void showCards();  // known cards and placeholders, from the best weapon on the anvil
    void showNewMarks();    // the red markers, from each weapon's book state

    // Whether any corner of b lies inside a, bounds inclusive.
    static bool cardTouched(PageRect a, PageRect b);

protected:
    friend class Popup;
    BookWeaponInventory() : Popup(Listens::SharedTouches) {}
    bool build() override;

private:
    // A card is no button of the table: it is chosen on touch down and let go by a long drag.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    bool isKnown(std::int32_t card) const;

    PageRect touchrect{0, 0, 1, 1};           // the finger, in the container's coordinates
    std::array<PageRect, bookrules::kCards> cardrect{};
    engine::ScrollView* scrollview = nullptr;
    std::array<engine::Sprite*, bookrules::kCards> cardimage{};
    std::array<engine::Sprite*, bookrules::kCards> weaponimage{};
    std::array<engine::Sprite*, bookrules::kCards> nameimage{};
    std::array<engine::Sprite*, bookrules::kCards> newredmark{};
    float startx = 0.0f;                    // where the finger went down
    float starty = 0.0f;                    // ... plus locationy
    std::int32_t selectnumber = 0;          // weapon of the chosen card, 0 none
    std::int32_t knownrow = 0;              // the last known card
    std::int32_t knowncol = 0;
    std::int32_t highestlevel = 0;          // the best weapon on the anvil when the page was built
};
