// ironvale-assetgen: draws and synthesizes the placeholder pictures and sounds of the manifest
// into a folder of the build tree (build/assets), one file for every line's every variant.

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "Canvas.h"
#include "Manifest.h"
#include "Mp3.h"
#include "Painters.h"
#include "PngEncoder.h"
#include "SmallestForm.h"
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

// Reads flags in pairs of name and value; a repeated flag takes its last value. An unknown name,
// or a platform other than the two known ones, ends the parse with false.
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
    // The regular faces are optional and fall back to the bold ones.
    if (args.fonts.latinRegular.empty()) args.fonts.latinRegular = args.fonts.latinBold;
    if (args.fonts.cjkRegular.empty()) args.fonts.cjkRegular = args.fonts.cjkBold;
    // With the program's name, complete pairs make argc odd. For an argc of 4 the loop reads one
    // pair and never reaches the dangling flag, so this test is what refuses it.
    return (argc % 2) == 1 && !args.manifest.empty() && !args.weapons.empty() && !args.out.empty() &&
           !args.fonts.latinBold.empty();
}

// What the writing did to the set, for the generator's closing line.
struct WrittenSet {
    // `quantised` counts only pictures whose drawn pixels changed. One kept exactly as a palette
    // of its own colours is in neither `quantised` nor `trueColour`.
    int quantised = 0, trueColour = 0, failures = 0;
    int largestDifference = 0;
    std::string largestAt;
};

// What an encoding task hands back to the painting thread; `ok` tells whether the file was
// written.
struct Written {
    std::string path;
    art::PictureForm form;
    bool ok = false;
};

// Choosing and deflating each picture's smallest form is most of the generator's time, and the
// pictures are independent: a few are encoded at once while the next ones are painted (the font
// renderer is not shared between threads, so painting stays on this one).
class Encoders {
public:
    explicit Encoders(WrittenSet& set) : set_(set) {}
    ~Encoders() { finish(); }

    // Returns at once while fewer than kAtOnce tasks are pending; otherwise it first waits for the
    // oldest, even if a later one is done already. That bounds how many pictures are held in
    // memory.
    void write(std::filesystem::path target, std::vector<std::uint8_t> rgba, int width, int height, std::string path) {
        if (pending_.size() >= kAtOnce) takeOldest();
        // The task outlives this call, so it captures everything by value and takes over the
        // pixels by a move; `mutable` lets it move them on into smallestForm(). The explicit async
        // policy matters, as the default one may put the work off until get() and encode nothing
        // in parallel.
        pending_.push_back(std::async(std::launch::async, [=, rgba = std::move(rgba)]() mutable {
            Written written{path, art::smallestForm(std::move(rgba), width, height, art::kLargestInvisibleDifference), false};
            written.ok = art::writeFile(target.string(), written.form.png);
            return written;
        }));
    }

    void finish() {
        while (!pending_.empty()) takeOldest();
    }

private:
    static constexpr std::size_t kAtOnce = 4;

    // Waits for the front task and adds its outcome to the set. This runs on the thread that calls
    // write() or finish(), not in the tasks, so the counters need no lock.
    void takeOldest() {
        const Written written = pending_.front().get();
        pending_.pop_front();
        if (!written.ok) {
            std::cerr << "assetgen: cannot write " << written.path << '\n';
            ++set_.failures;
            return;
        }
        if (written.form.colours == 0) ++set_.trueColour;
        // True colour and exact palettes both have a difference of 0 and stop here.
        if (written.form.largestDifference == 0) return;
        ++set_.quantised;
        // The strict comparison keeps the first picture named when several share the largest
        // difference.
        if (written.form.largestDifference > set_.largestDifference) {
            set_.largestDifference = written.form.largestDifference;
            set_.largestAt = written.path;
        }
    }

    WrittenSet& set_;
    std::deque<std::future<Written>> pending_;
};

std::string stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

// Walks the manifest once, writing sounds directly and handing painted pictures to the encoders. A
// file that cannot be made is counted and the run goes on. The exit code is 2 for bad arguments, 1
// for any counted failure or exception, and 0 otherwise.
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
            // Lives in a block of its own so that its destructor closes the cached fonts before
            // TTF_Quit() runs.
            art::TextRenderer text(args.fonts);
            // Only a warning: the run continues and the exit code is unaffected.
            if (!text.hasCjk()) std::cerr << "assetgen: no CJK font given; Korean and Japanese text will be missing\n";
            art::Context context{text, manifest, args.android};
            int pictures = 0, sounds = 0;
            // Declared before the encoders, which hold a reference to it and still write to it
            // from their destructor.
            WrittenSet written;
            Encoders encoders(written);
            // Beside the set: the smallest text of every picture that has text, in picture pixels.
            std::ofstream textSizes(std::filesystem::path(args.out) / "text-sizes.tsv");
            textSizes << "# file\tsmallest text size (line height, picture pixels)\n";
            for (const assets::AssetFile& file : manifest.files()) {
                const std::filesystem::path target = std::filesystem::path(args.out) / file.path;
                // The parent folder is made for each file because the manifest's paths may have
                // folders of their own.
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
                // Taking the size also resets it, so each picture reports only its own text; a
                // picture without text gets no row.
                if (const float smallest = text.takeSmallestSize(); smallest > 0) {
                    textSizes << file.path << '\t' << smallest << '\n';
                }
                encoders.write(target, canvas.finish(), file.width, file.height, file.path);
                ++pictures;
            }
            // The counts in `written` are complete only once every task has been collected, so
            // this comes before the failures are added and the closing line is printed.
            encoders.finish();
            failures += written.failures;
            // Icons are written only when a folder was given for them.
            if (!args.icons.empty() && !art::writeAppIcons(args.icons)) {
                std::cerr << "assetgen: cannot write the icons into " << args.icons << '\n';
                ++failures;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cout << "assetgen: " << pictures << " pictures and " << sounds << " sounds in " << args.out << " ("
                      << seconds << " s); " << written.quantised << " quantised to a palette (largest difference "
                      << written.largestDifference << (written.largestAt.empty() ? "" : " in " + written.largestAt)
                      << "), " << written.trueColour << " kept in true colour\n";
        }
        TTF_Quit();
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << '\n';
        return 1;
    }
}
