/*
 * Turns two tab-separated tables, one of weapons and one of asset entries, into checked lists, and
 * expands each entry into the files it stands for. load reads both texts and hands them to parse,
 * which fills the weapons first and then the entries. files multiplies an entry by its range and
 * its languages, working out size or length and text for each result. parse runs files once
 * itself, so mistakes in sizes and texts surface on loading. Each AssetFile points into the
 * manifest's own entries, so a list is usable only while that manifest lives.
 */
#include "Manifest.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace assets {

namespace {

// Empty fields are kept, so n tabs give n + 1 fields. Even an empty line gives one, which is why
// dataLines may read fields[0] unchecked.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// The data lines of a table: comments and blank lines dropped, the header line (whose first
// field is `header`) skipped, each line with its number.
std::vector<std::pair<int, std::vector<std::string>>> dataLines(const std::string& text, const char* header) {
    std::vector<std::pair<int, std::vector<std::string>>> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the numbers in error messages match those in an
        // editor.
        ++number;
        // readText opens files in binary mode, so a Windows line end leaves its '\r' here. Without
        // this it would stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = splitTabs(line);
        // Any line that starts with the header's name is skipped, wherever it stands, not just the
        // first.
        if (fields[0] == header) continue;
        lines.emplace_back(number, std::move(fields));
    }
    return lines;
}

[[noreturn]] void fail(const char* table, int line, const std::string& problem) {
    throw ManifestError(std::string(table) + " line " + std::to_string(line) + ": " + problem);
}

int parseInt(const std::string& text, const char* table, int line, const char* what) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it can't use, so "12x" would pass as 12; here used is
        // 2 of 3 and it is refused. The catch below also takes stoi's own errors for empty and too
        // large numbers, so all of them end in the same message with table and line.
        if (used != text.size()) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        fail(table, line, std::string("bad ") + what + " '" + text + "'");
    }
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` isn't
    // replaced again. `from` must not be empty, or the loop would keep finding it.
    for (std::string::size_type at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The order must match the three text columns of the manifest, since parse pairs them by position.
// It is also the order in which files lists the variants.
const Language kAllLanguages[] = {Language::Korean, Language::English, Language::Japanese};

}  // namespace

// The length test keeps size() - 4 from wrapping around on short names. The comparison is
// case-sensitive.
bool Entry::isSound() const { return file.size() > 4 && file.compare(file.size() - 4, 4, ".mp3") == 0; }

std::string variantPath(const std::string& plainPath, Language language) {
    if (language == Language::Korean) return plainPath;
    const std::string::size_type slash = plainPath.rfind('/');
    // The prefix goes before the file's name, not the folder's: "ui/title.png" becomes
    // "ui/japtitle.png" in Japanese and stays as it is in Korean.
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string path = plainPath;
    path.insert(nameStart, language == Language::Japanese ? "jap" : "eng");
    return path;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ManifestError("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Manifest Manifest::load(const std::string& manifestPath, const std::string& weaponsPath) {
    return parse(readText(manifestPath), readText(weaponsPath));
}

Manifest Manifest::parse(const std::string& manifestText, const std::string& weaponsText) {
    Manifest manifest;
    for (auto& [line, fields] : dataLines(weaponsText, "level")) {
        if (fields.size() != 6) fail("weapons", line, "expected 6 fields, found " + std::to_string(fields.size()));
        Weapon weapon;
        weapon.level = parseInt(fields[0], "weapons", line, "level");
        weapon.width = parseInt(fields[1], "weapons", line, "width");
        weapon.height = parseInt(fields[2], "weapons", line, "height");
        // Requires levels 1, 2, 3 and so on without gaps or repeats, which lets weapon() use level
        // - 1 as the index.
        if (weapon.level != static_cast<int>(manifest.weapons_.size()) + 1) fail("weapons", line, "levels must count up from 1");
        if (weapon.width <= 0 || weapon.height <= 0) fail("weapons", line, "empty size");
        // All three languages are filled in, so the names.at(language) in files finds its key.
        weapon.names = {{Language::Korean, fields[3]}, {Language::English, fields[4]}, {Language::Japanese, fields[5]}};
        manifest.weapons_.push_back(std::move(weapon));
    }

    for (auto& [line, fields] : dataLines(manifestText, "file")) {
        if (fields.size() != 9) fail("manifest", line, "expected 9 fields, found " + std::to_string(fields.size()));
        Entry entry;
        entry.line = line;
        entry.file = fields[0];
        const bool hasPattern = entry.file.find("%i") != std::string::npos;
        if (fields[1] != "-") {
            // Splits at the first dash: "1-33" gives 1 and 33. A leading minus leaves the first
            // part empty, which parseInt refuses, so a range can't start below 0.
            const std::string::size_type dash = fields[1].find('-');
            if (dash == std::string::npos) fail("manifest", line, "range must read FIRST-LAST");
            entry.first = parseInt(fields[1].substr(0, dash), "manifest", line, "range");
            entry.last = parseInt(fields[1].substr(dash + 1), "manifest", line, "range");
            if (entry.first > entry.last) fail("manifest", line, "empty range");
        }
        // Without a %i every index of a range would give the same path, and without a range a %i
        // would stay in the file's name.
        if (hasPattern != entry.hasRange()) fail("manifest", line, "a %i needs a range and a range needs a %i");
        entry.lang = fields[2];
        if (entry.lang != "kej" && entry.lang != "ko" && entry.lang != "en" && entry.lang != "ja" && entry.lang != "-") {
            fail("manifest", line, "lang must be kej, ko, en, ja or -");
        }
        entry.size = fields[3];
        entry.kind = fields[4];
        entry.shows = fields[5];
        for (int column = 0; column < 3; ++column) {
            // "-" means the language has no text and gets no key. An empty field is stored and
            // counts as a text that is there.
            if (fields[6 + column] != "-") entry.texts[kAllLanguages[column]] = fields[6 + column];
        }
        manifest.entries_.push_back(std::move(entry));
    }

    // Every size must be readable and every file named once: expanding checks both.
    std::vector<std::string> seen;
    for (const AssetFile& file : manifest.files()) seen.push_back(file.path);
    // Sorting brings equal paths together, which is what adjacent_find needs to see them.
    std::sort(seen.begin(), seen.end());
    if (const auto twice = std::adjacent_find(seen.begin(), seen.end()); twice != seen.end()) {
        throw ManifestError("manifest: " + *twice + " is listed twice");
    }
    return manifest;
}

const Weapon* Manifest::weapon(int level) const {
    // Levels count from 1. Anything outside the table gives null, which files turns into an error
    // naming the entry's line.
    if (level < 1 || level > static_cast<int>(weapons_.size())) return nullptr;
    return &weapons_[static_cast<std::size_t>(level - 1)];
}

std::vector<AssetFile> Manifest::files() const {
    std::vector<AssetFile> files;
    for (const Entry& entry : entries_) {
        // An entry without a range runs through the loop once with index 0. No weapon has level 0,
        // so such an entry can't use @weapon or {name}.
        const int first = entry.hasRange() ? entry.first : 0;
        const int last = entry.hasRange() ? entry.last : 0;
        for (int index = first; index <= last; ++index) {
            std::string path = entry.file;
            if (entry.hasRange()) path = replaceAll(path, "%i", std::to_string(index));

            AssetFile base;
            base.entry = &entry;
            base.index = index;
            if (entry.isSound()) {
                if (entry.size.empty() || entry.size.back() != 's') fail("manifest", entry.line, "a sound's size is its length, like 0.30s");
                try {
                    base.seconds = std::stod(entry.size.substr(0, entry.size.size() - 1));
                } catch (const std::exception&) {
                    fail("manifest", entry.line, "bad length '" + entry.size + "'");
                }
                // Written as a negation so that a NaN, for which both comparisons are false, is
                // refused as well.
                if (!(base.seconds > 0.0 && base.seconds < 600.0)) fail("manifest", entry.line, "length out of range");
            } else if (entry.size.rfind("@weapon", 0) == 0) {
                const Weapon* const weapon = this->weapon(index);
                if (weapon == nullptr) fail("manifest", entry.line, "@weapon needs a range of weapon levels");
                // What follows the 7 characters of "@weapon" is the rule: nothing keeps the
                // weapon's own size, '*' scales it and '^' fits it into a square.
                const std::string rule = entry.size.substr(7);
                double w = weapon->width;
                double h = weapon->height;
                if (!rule.empty() && rule[0] == '*') {
                    const double factor = std::stod(rule.substr(1));
                    w *= factor;
                    h *= factor;
                } else if (!rule.empty() && rule[0] == '^') {
                    const double box = std::stod(rule.substr(1));
                    // The smaller ratio makes both sides fit and keeps the proportions: "^64" on a
                    // weapon of 100 by 200 gives min(0.64, 0.32) = 0.32, so 32 by 64. A weapon
                    // smaller than the box is enlarged.
                    const double fit = std::min(box / w, box / h);
                    w *= fit;
                    h *= fit;
                } else if (!rule.empty()) {
                    fail("manifest", entry.line, "bad size rule '" + entry.size + "'");
                }
                // lround takes halves away from zero, so 60.5 becomes 61. A side that rounds down
                // to 0 is caught by the range check below.
                base.width = static_cast<int>(std::lround(w));
                base.height = static_cast<int>(std::lround(h));
            } else {
                const std::string::size_type x = entry.size.find('x');
                if (x == std::string::npos) fail("manifest", entry.line, "size must read WIDTHxHEIGHT");
                base.width = parseInt(entry.size.substr(0, x), "manifest", entry.line, "width");
                base.height = parseInt(entry.size.substr(x + 1), "manifest", entry.line, "height");
            }
            if (!entry.isSound() && (base.width <= 0 || base.height <= 0 || base.width > 4096 || base.height > 4096)) {
                fail("manifest", entry.line, "picture size out of range");
            }

            const auto textFor = [&](Language language) {
                const auto found = entry.texts.find(language);
                if (found == entry.texts.end()) return std::string();
                // A row is a single line, so the table writes a line break as a backslash and an
                // n; here it becomes a real one.
                std::string text = replaceAll(found->second, "\\n", "\n");
                text = replaceAll(text, "{i}", std::to_string(index));
                // The weapon is looked up only when the text asks for its name, so ranges that
                // have nothing to do with weapons work too.
                if (text.find("{name}") != std::string::npos) {
                    const Weapon* const weapon = this->weapon(index);
                    if (weapon == nullptr) fail("manifest", entry.line, "{name} needs a range of weapon levels");
                    text = replaceAll(text, "{name}", weapon->names.at(language));
                }
                return text;
            };
            const auto add = [&](const std::string& filePath, Language language, bool needsText) {
                // Starts from the size or length worked out once for this index; only path,
                // language and text differ between the variants.
                AssetFile file = base;
                file.path = filePath;
                file.language = language;
                file.hasText = entry.texts.count(language) != 0;
                if (needsText && !file.hasText) fail("manifest", entry.line, "the text of a language is missing");
                file.text = textFor(language);
                files.push_back(std::move(file));
            };

            if (entry.lang == "kej") {
                for (const Language language : kAllLanguages) add(variantPath(path, language), language, true);
            } else if (entry.lang == "ko") {
                add(path, Language::Korean, true);
            } else if (entry.lang == "en") {
                add(path, Language::English, true);
            } else if (entry.lang == "ja") {
                add(path, Language::Japanese, true);
            } else {
                // Language-neutral: whichever text is given (digits, "???").
                Language language = Language::English;
                // Korean is chosen only when it has a text and English has none. With no text at
                // all the file counts as English, and needsText = false lets it pass with hasText
                // unset.
                if (!entry.texts.count(Language::English) && entry.texts.count(Language::Korean)) language = Language::Korean;
                add(path, language, false);
            }
        }
    }
    return files;
}

}  // namespace assets
