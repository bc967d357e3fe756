#pragma once

#include <array>
#include <cstdint>

#include "audio/Sound.h"
#include "book/BookRules.h"
#include "book/ScroolRect.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

namespace engine {
class Touch;
class TouchListener;
}  // namespace engine

// The book's weapon page: 33 cards in a list that scrolls vertically, one per weapon level.
// A card shows its weapon once the anvil has held a weapon at least that good, a red marker
// while the weapon was reached but not yet looked at, and a tap on a known card opens the
// weapon's information scene. The page is built from the store each time it is created, so it
// always starts at the top of the list.
//
// Its touch listener does not swallow: the book under it and the list's scroll view hear the same
// touches, so a drag both scrolls the list and, once it has gone past 25 units, cancels the card.
class BookWeaponInventory : public engine::Layer {
public:
    static BookWeaponInventory* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BookWeaponInventory"; }

    void whatdataFunction();  // known cards and placeholders, from the best weapon on the anvil
    void newredFunction();    // the red markers, from each weapon's book state

    // Whether any corner of b lies inside a, bounds inclusive.
    static bool collision(ScroolRect a, ScroolRect b);

protected:
    BookWeaponInventory() = default;
    bool init() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    bool isKnown(std::int32_t card) const;

    SaveData savedata;
    Sound sound;
    engine::TouchListener* listener = nullptr;  // owned by the event dispatcher
    ScroolRect touchrect{0, 0, 1, 1};           // the finger, in the container's coordinates
    std::array<ScroolRect, bookrules::kCards> cardrect{};
    engine::ScrollView* scrollview = nullptr;
    std::array<engine::Sprite*, bookrules::kCards> cardimage{};
    std::array<engine::Sprite*, bookrules::kCards> weaponimage{};
    std::array<engine::Sprite*, bookrules::kCards> nameimage{};
    std::array<engine::Sprite*, bookrules::kCards> newredmark{};
    engine::Sprite* buttoncover = nullptr;  // over the card the finger went down on
    std::int32_t locationy = -5;            // the book sits 5 units low on the screen
    float startx = 0.0f;                    // where the finger went down
    float starty = 0.0f;                    // ... plus locationy
    std::int32_t selectnumber = 0;          // weapon of the chosen card, 0 none
    std::int32_t knownrow = 0;              // the last known card
    std::int32_t knowncol = 0;
    std::int32_t highestlevel = 0;          // the best weapon on the anvil when the page was built
};
