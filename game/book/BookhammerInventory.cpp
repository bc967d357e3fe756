/*
 * Builds the five hammer rows once, from the hammer level in the store, and does not change them
 * afterwards. Creation allocates the page and runs init, which turns the level into a count of
 * owned hammers and gives each row either its real pictures or the placeholders. A level bought
 * later shows only on a newly created page.
 */
#include "book/BookhammerInventory.h"

#include <new>
#include <string>

#include "text/Localized.h"
#include "ui/Anchors.h"
#include "ui/PictureNames.h"
#include "ui/PopupFrame.h"

namespace {

using anchors::kLowerLeft;

constexpr float kCardX = 45.0f;
constexpr float kTopRowY = 766.0f;  // lower edge of the top row
constexpr float kRowStep = 180.0f;
constexpr float kPictureX = 130.0f;  // the hammer in the middle of its row's card
constexpr float kPictureAbove = 85.0f;
constexpr float kTextX = 233.0f;

constexpr int kCardZ = 1;
constexpr int kPictureZ = 2;

}  // namespace

BookhammerInventory* BookhammerInventory::create() {
    BookhammerInventory* const page = new (std::nothrow) BookhammerInventory();
    // The null test comes first, so init is not called on a failed allocation.
    return popupframe::adopt(page, page != nullptr && page->init());
}

bool BookhammerInventory::init() {
    if (!engine::Layer::init()) return false;
    const std::int32_t owned = bookrules::hammersOwned(savedata.getmarkethammer());

    for (int row = 0; row < bookrules::kHammerRows; ++row) {
        // Row 0 lies at 766, row 4 at 766 - 4 * 180 = 46.
        const float y = kTopRowY - kRowStep * static_cast<float>(row);

        hammercard[row] = engine::Sprite::create("book/bookbutton2.png");
        hammercard[row]->setAnchorPoint(kLowerLeft);
        hammercard[row]->setPosition(kCardX, y);
        addChild(hammercard[row], kCardZ);

        hammerimage[row] = engine::Sprite::create();
        hammerimage[row]->setPosition(kPictureX, y + kPictureAbove);
        addChild(hammerimage[row], kPictureZ);

        hammertext[row] = engine::Sprite::create();
        hammertext[row]->setPosition(kTextX, y);
        addChild(hammertext[row], kPictureZ);

        // Rows count from 0 and hammers from 1: with two owned, rows 0 and 1 load hammers 1 and 2.
        if (row < owned) {
            hammerimage[row]->setImage(numbered("ingame/hammer%i.png", row + 1));
            hammertext[row]->setImage(localized::image(numbered("book/h%i.png", row + 1)));
        } else {
            hammerimage[row]->setImage("book/m.png");
            hammertext[row]->setImage("book/hm.png");
        }
        // The text's lower-left corner sits on its place; a new picture centred it.
        hammertext[row]->setAnchorPoint(kLowerLeft);
    }
    return true;
}
