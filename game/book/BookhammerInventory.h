#pragma once

#include <array>

#include "book/BookRules.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "state/SaveData.h"

// The book's hammer page: five fixed rows, hammer 1 at the top, each showing its hammer once the
// hammer level bought in the market has reached it and a placeholder before. No input of its
// own: the book's tabs and close button are the only controls while it is shown.
class BookhammerInventory : public engine::Layer {
public:
    static BookhammerInventory* create();  // autoreleased; nullptr when creation fails
    const char* typeName() const override { return "BookhammerInventory"; }

protected:
    BookhammerInventory() = default;
    bool init() override;

private:
    SaveData savedata;
    std::array<engine::Sprite*, bookrules::kHammerRows> hammercard{};
    std::array<engine::Sprite*, bookrules::kHammerRows> hammerimage{};
    std::array<engine::Sprite*, bookrules::kHammerRows> hammertext{};
};
