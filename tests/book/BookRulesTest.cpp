// The weapon page's hit test and the rules the book's pages are built from.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <utility>
#include <vector>

#include "book/BookRules.h"
#include "book/BookWeaponInventory.h"
#include "rules/BestOnBoard.h"
#include "rules/Board.h"

namespace {

TEST(BookCards, CollisionFindsAnyCornerOfTheFingerInsideTheCardBoundsInclusive) {
    const PageRect card{14, 2433, 170, 170};  // x 14..184, y 2433..2603
    struct Case {
        PageRect finger;
        bool hit;
    };
    for (const Case c : {
             Case{{100, 2500, 1, 1}, true},
             Case{{13, 2432, 1, 1}, true},    // only the upper right corner is inside
             Case{{184, 2603, 1, 1}, true},   // only the lower left corner, on the edges
             Case{{12, 2500, 1, 1}, false},   // one unit left of the card
             Case{{185, 2500, 1, 1}, false},  // one unit right
             Case{{100, 2604, 1, 1}, false},
             Case{{100, 2431, 1, 1}, false},
             Case{{0, 2400, 300, 300}, false},  // a rectangle around the card holds no corner in it
             Case{{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, false},
             Case{{INT_MIN, INT_MIN, 1, 1}, false},
         }) {
        EXPECT_EQ(BookWeaponInventory::cardTouched(card, c.finger), c.hit)
            << c.finger.x << "," << c.finger.y << " " << c.finger.width << "x" << c.finger.height;
    }
}

TEST(BookCards, CardsRunRowByRowFromTheTopOfTheList) {
    struct Case {
        int card, x, y;
    };
    for (const Case c : {Case{0, 14, 2433}, Case{1, 198, 2433}, Case{2, 382, 2433}, Case{3, 14, 2195},
                         Case{32, 382, 53}}) {
        const PageRect rect = bookrules::cardRect(c.card);
        EXPECT_EQ(rect.x, c.x) << c.card;
        EXPECT_EQ(rect.y, c.y) << c.card;
        EXPECT_EQ(rect.width, 170);
        EXPECT_EQ(rect.height, 170);
    }
}

// The three counts of the best weapon on the board part only on odd boards: an empty one, and a
// stored value that no weapon has. A working hammer never counts.
TEST(BestOnBoard, EachScreenKeepsItsOwnCountOfTheBestWeapon) {
    struct Case {
        const char* board;
        std::vector<std::pair<int, std::int32_t>> slots;  // slot, value; the rest empty
        std::int32_t forge, book, gold;                   // bestWeaponLevel, highestStoredLevel, bestStoredLevel
    };
    const Case cases[] = {
        {"empty", {}, 1, 0, 1},
        {"hammers and a negative value", {{29, kHammerAtWork}, {3, -4}}, 1, 0, 1},
        {"weapons", {{7, 5}, {8, 2}, {29, kHammerAtWork}}, 5, 5, 5},
        {"the top level", {{0, kTopWeaponLevel}, {1, 4}}, kTopWeaponLevel, kTopWeaponLevel, kTopWeaponLevel},
        {"a level past the top", {{0, kTopWeaponLevel + 1}, {5, 6}}, 6, kTopWeaponLevel + 1, kTopWeaponLevel + 1},
        {"a value past the hammer", {{0, kHammerAtWork + 1}, {5, 6}}, 6, kHammerAtWork + 1, kHammerAtWork + 1},
    };
    for (const Case& c : cases) {
        std::array<std::int32_t, kBoardSlots> slots{};
        for (const auto& [slot, value] : c.slots) slots[static_cast<std::size_t>(slot)] = value;
        EXPECT_EQ(bestWeaponLevel(slots), c.forge) << c.board;
        EXPECT_EQ(highestStoredLevel(slots), c.book) << c.board;
        EXPECT_EQ(bestStoredLevel(slots), c.gold) << c.board;
    }
}

}  // namespace
