// The weapon page's hit test and the rules the book's pages are built from.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "book/BookRules.h"
#include "book/BookWeaponInventory.h"

namespace {

TEST(BookCards, CollisionFindsAnyCornerOfTheFingerInsideTheCardBoundsInclusive) {
    const ScroolRect card{14, 2433, 170, 170};  // x 14..184, y 2433..2603
    struct Case {
        ScroolRect finger;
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
        EXPECT_EQ(BookWeaponInventory::collision(card, c.finger), c.hit)
            << c.finger.x << "," << c.finger.y << " " << c.finger.width << "x" << c.finger.height;
    }
}

TEST(BookCards, CardsRunRowByRowFromTheTopOfTheList) {
    struct Case {
        int card, x, y;
    };
    for (const Case c : {Case{0, 14, 2433}, Case{1, 198, 2433}, Case{2, 382, 2433}, Case{3, 14, 2195},
                         Case{32, 382, 53}}) {
        const ScroolRect rect = bookrules::cardRect(c.card);
        EXPECT_EQ(rect.x, c.x) << c.card;
        EXPECT_EQ(rect.y, c.y) << c.card;
        EXPECT_EQ(rect.width, 170);
        EXPECT_EQ(rect.height, 170);
    }
}

TEST(BookCards, TheBestWeaponOnTheAnvilIgnoresHammersAtWork) {
    std::array<std::int32_t, 30> slots{};
    EXPECT_EQ(bookrules::highestLevel(slots), 0);
    slots[29] = 10000;
    slots[3] = -4;
    EXPECT_EQ(bookrules::highestLevel(slots), 0);
    slots[7] = 5;
    slots[8] = 2;
    EXPECT_EQ(bookrules::highestLevel(slots), 5);
    slots[0] = 10001;  // anything else counts, however odd
    EXPECT_EQ(bookrules::highestLevel(slots), 10001);
}

TEST(BookCards, HitCoordinatesTruncateTowardZeroAndStayFarInsideTheRange) {
    EXPECT_EQ(bookrules::hitCoordinate(12.9f), 12);
    EXPECT_EQ(bookrules::hitCoordinate(-12.9f), -12);
    EXPECT_EQ(bookrules::hitCoordinate(3.0e20f), 1000000000);
    EXPECT_EQ(bookrules::hitCoordinate(-3.0e20f), -1000000000);
}

}  // namespace
