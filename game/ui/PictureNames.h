#pragma once

#include <cstdint>
#include <string>

// A picture of a numbered family, e.g. numbered("number/%i.png", 7) is "number/7.png".
std::string numbered(const char* format, std::int32_t number);

inline std::string weaponPicture(std::int32_t level) { return numbered("ingameweapon/weapon%i.png", level); }
