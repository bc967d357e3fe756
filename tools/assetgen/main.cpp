// ironvale-assetgen: draws and synthesizes the placeholder pictures and sounds of the manifest
// into a folder of the build tree (build/assets), one file for every line's every variant.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"
#include "Mp3.h"
#include "Painters.h"
#include "Synth.h"
#include "Text.h"

namespace {

struct Arguments {
    std::string manifest, weapons, out;
    art::TextRenderer::Fonts fonts;
    bool android = false;
};

const char* const kUsage =
    "usage: ironvale-assetgen --manifest FILE --weapons FILE --out DIR --latin-bold TTF --latin-regular TTF\n"
    "                         [--cjk-bold TTC --cjk-regular TTC] [--platform android|desktop]\n";

bool parseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--manifest") args.manifest = value;
        else if (name == "--weapons") args.weapons = value;
        else if (name == "--out") args.out = value;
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

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h) {
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32,
                                                                    w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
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
                if (!writePng(target.string(), canvas.finish(), file.width, file.height)) {
                    std::cerr << "assetgen: cannot write " << target << ": " << IMG_GetError() << '\n';
                    ++failures;
                }
                ++pictures;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cout << "assetgen: " << pictures << " pictures and " << sounds << " sounds in " << args.out << " ("
                      << seconds << " s)\n";
        }
        TTF_Quit();
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << '\n';
        return 1;
    }
}
