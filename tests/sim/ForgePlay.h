#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimHarness.h"

// What the scenarios read off the forge and do on its board, from the runner's dumps alone.
namespace simtest {

struct Weapon {
    int level;
    std::string x;  // design units, as the dump printed them
    std::string y;
};

// The level a weapon picture shows ("ingameweapon/weapon%i.png"), or 0 for any other picture.
int weaponLevel(const std::string& image);

// The weapons on the board: the forge's visible weapon pictures.
std::vector<Weapon> weaponsOnBoard(const nlohmann::json& scenes);

int slotsHolding(const nlohmann::json& store, int value);

// Drags one weapon of `level` onto another of the same level, as a finger would: down on the
// first, a move half-way, a move onto the second, up. A finger that picks a weapon lying over the
// one meant merges nothing; then the next pair is tried, from a fresh look at the board.
void mergeTwo(Play& play, int level);

// Whether the running scene (the last of the stack) holds a node of that type.
bool isOnTop(const nlohmann::json& scenes, const std::string& type);

// The forge's own sprite showing that picture, when one does.
const nlohmann::json* forgeSprite(const nlohmann::json& scenes, const std::string& image);

bool logHas(const nlohmann::json& log, const nlohmann::json& event);

// The whole transcript, run by the program with the same options, prints the same dumps (the
// script is left in the build folder under `name`.sim).
void replayThroughTheProgram(const Play& play, const std::string& name);

}  // namespace simtest
