#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The list of every picture and sound that the game names (assets/manifest.tsv) and the weapon
// table it refers to (assets/weapons.tsv), read and expanded into concrete files. The generator
// draws from it; the tests check the game and the generated set against it.
namespace assets {

enum class Language { Korean, English, Japanese };

// One weapon of the table: its anvil picture's size and its names.
struct Weapon {
    int level = 0;
    int width = 0;
    int height = 0;
    std::map<Language, std::string> names;
};

// One line of the manifest, as written.
struct Entry {
    int line = 0;
    std::string file;     // may hold one %i
    int first = 0;        // the range of %i; first > last when the entry has none
    int last = -1;
    std::string lang;     // kej, ko, en, ja or -
    std::string size;     // WxH, @weapon, @weapon*F, @weapon^N, or Ns for a sound
    std::string kind;
    std::string shows;
    std::map<Language, std::string> texts;  // absent where the column is "-"

    bool hasRange() const { return first <= last; }
    bool isSound() const;
};

// One file to generate: a path without %i, its size, and the text in its own language.
struct AssetFile {
    std::string path;
    const Entry* entry = nullptr;
    int index = 0;              // the number that replaced %i (0 when none)
    Language language = Language::English;
    bool hasText = false;       // whether the picture carries text at all
    std::string text;           // {i}, {name} and \n already replaced
    int width = 0;              // pictures only
    int height = 0;
    double seconds = 0.0;       // sounds only
};

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Manifest {
public:
    // Reads both tables; throws ManifestError naming the file and line of the first fault.
    static Manifest load(const std::string& manifestPath, const std::string& weaponsPath);
    static Manifest parse(const std::string& manifestText, const std::string& weaponsText);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Weapon>& weapons() const { return weapons_; }
    const Weapon* weapon(int level) const;

    // Every concrete file, language variants and %i ranges expanded, in manifest order.
    std::vector<AssetFile> files() const;

private:
    std::vector<Entry> entries_;
    std::vector<Weapon> weapons_;
};

// "ingame/tutorial1.png" with Japanese -> "ingame/japtutorial1.png"; Korean keeps the plain name.
std::string variantPath(const std::string& plainPath, Language language);

// The whole text of a file; throws ManifestError.
std::string readText(const std::string& path);

}  // namespace assets
