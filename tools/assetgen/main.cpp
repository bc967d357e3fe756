// ironvale-assetgen: draws and synthesizes the placeholder pictures and sounds of the manifest
// into a folder of the build tree (build/assets), one file for every line's every variant.

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "Canvas.h"
#include "Manifest.h"
#include "Mp3.h"
#include "Painters.h"
#include "PngEncoder.h"
#include "Quantiser.h"
#include "Synth.h"
#include "Text.h"

namespace {

struct Arguments {
    std::string manifest, weapons, out;
    std::string icons;  // where the page's home-screen icons go; none when empty
    art::TextRenderer::Fonts fonts;
    bool android = false;
};

const char* const kUsage =
    "usage: ironvale-assetgen --manifest FILE --weapons FILE --out DIR --latin-bold TTF --latin-regular TTF\n"
    "                         [--cjk-bold TTC --cjk-regular TTC] [--platform android|desktop] [--icons DIR]\n";

bool parseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--manifest") args.manifest = value;
        else if (name == "--weapons") args.weapons = value;
        else if (name == "--out") args.out = value;
        else if (name == "--icons") args.icons = value;
        else if (name == "--latin-bold") args.fonts.latinBold = value;
        else if (name == "--latin-regular") args.fonts.latinRegular = value;
        else if (name == "--cjk-bold") args.fonts.cjkBold = value;
        else if (name == "--cjk-regular") args.fonts.cjkRegular = value;
        else if (name == "--platform" && (value == "android" || value == "desktop")) args.android = value == "android";
        else return false;
    }
    if (args.fonts.latinRegular.empty()) args.fonts.latinRegular = args.fonts.latinBold;
    if (args.fonts.cjkRegular.empty()) args.fonts.cjkRegular = args.fonts.cjkBold;
    return (argc % 2) == 1 && !args.manifest.empty() && !args.weapons.empty() && !args.out.empty() &&
           !args.fonts.latinBold.empty();
}

// A picture of more colours than a palette holds is written quantised where that shows no loss:
// no channel of a drawn (premultiplied) pixel more than this far from the drawn original.
constexpr int kLargestInvisibleDifference = 16;

// What the quantising did to the set, for the generator's closing line.
struct QuantisedSet {
    int pictures = 0, kept = 0;
    int largestDifference = 0;
    std::string largestAt;
};

// The pixels to write: the picture's own, or its quantised form where that is close enough.
std::vector<std::uint8_t> pixelsToWrite(std::vector<std::uint8_t> rgba, const assets::AssetFile& file, QuantisedSet& set) {
    std::optional<art::QuantisedPicture> quantised = art::quantise(rgba, file.width, file.height);
    if (!quantised) return rgba;
    if (quantised->largestDifference > kLargestInvisibleDifference) {
        ++set.kept;
        return rgba;
    }
    ++set.pictures;
    if (quantised->largestDifference > set.largestDifference) {
        set.largestDifference = quantised->largestDifference;
        set.largestAt = file.path;
    }
    return std::move(quantised->rgba);
}

std::string stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        const assets::Manifest manifest = assets::Manifest::load(args.manifest, args.weapons);
        if (TTF_Init() != 0) {
            std::cerr << "assetgen: " << TTF_GetError() << '\n';
            return 1;
        }
        int failures = 0;
        {
            art::TextRenderer text(args.fonts);
            if (!text.hasCjk()) std::cerr << "assetgen: no CJK font given; Korean and Japanese text will be missing\n";
            art::Context context{text, manifest, args.android};
            int pictures = 0, sounds = 0;
            QuantisedSet quantised;
            // Beside the set: the smallest text of every picture that has text, in picture pixels.
            std::ofstream textSizes(std::filesystem::path(args.out) / "text-sizes.tsv");
            textSizes << "# file\tsmallest text size (line height, picture pixels)\n";
            for (const assets::AssetFile& file : manifest.files()) {
                const std::filesystem::path target = std::filesystem::path(args.out) / file.path;
                std::filesystem::create_directories(target.parent_path());
                if (file.entry->isSound()) {
                    const sound::Samples samples = file.entry->kind == "music" ? sound::music(file.seconds)
                                                                               : sound::effect(stem(file.path), file.seconds);
                    if (!sound::writeMp3(target.string(), sound::toPcm(samples), sound::kSampleRate)) ++failures;
                    ++sounds;
                    continue;
                }
                art::Canvas canvas(file.width, file.height);
                if (!art::paint(file, canvas, context)) {
                    std::cerr << "assetgen: " << file.path << ": no painter for the kind '" << file.entry->kind << "'\n";
                    ++failures;
                    continue;
                }
                if (const float smallest = text.takeSmallestSize(); smallest > 0) {
                    textSizes << file.path << '\t' << smallest << '\n';
                }
                if (!art::writePng(target.string(), pixelsToWrite(canvas.finish(), file, quantised), file.width, file.height)) {
                    std::cerr << "assetgen: cannot write " << target << '\n';
                    ++failures;
                }
                ++pictures;
            }
            if (!args.icons.empty() && !art::writeAppIcons(args.icons)) {
                std::cerr << "assetgen: cannot write the icons into " << args.icons << '\n';
                ++failures;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cout << "assetgen: " << pictures << " pictures and " << sounds << " sounds in " << args.out << " ("
                      << seconds << " s); " << quantised.pictures << " quantised to a palette (largest difference "
                      << quantised.largestDifference << (quantised.largestAt.empty() ? "" : " in " + quantised.largestAt)
                      << "), " << quantised.kept << " kept in true colour\n";
        }
        TTF_Quit();
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << '\n';
        return 1;
    }
}
