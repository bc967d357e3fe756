#pragma once

#include <cstdint>

class SaveData;

// The red markers over the forge's market and book buttons: the market's when the gold owned pays
// for an upgrade that is not at its last step (the hammer only for a player who has reached level
// 10), the book's when a weapon or hammer is new there. The tutorial keeps the market's hidden
// below step 4 and the book's until it is over.
struct RedMarkers {
    bool market = false;
    bool book = false;
};

RedMarkers redMarkers(const SaveData& savedata, std::int32_t bestWeaponLevel);
