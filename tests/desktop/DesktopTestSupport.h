#pragma once

#include "ScratchDir.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the desktop tests share: pictures read back, programs run as real processes, a scratch
// folder, and the places of sprites in the runner's dump tree.
namespace desktoptest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Whether two colours are within `tolerance` on each of red, green and blue.
bool near(const Rgba& a, const Rgba& b, int tolerance);
std::string describe(const Rgba& c);

// A PNG (or any picture SDL_image reads) as straight RGBA.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Rgba at(int x, int y) const;
    // The mean colour of the square of side 2r+1 around (x, y), clipped to the picture.
    Rgba mean(int x, int y, int r) const;
};
std::optional<Picture> loadPicture(const std::filesystem::path& path);

// A spot of the picture, as near its centre as can be, whose neighbourhood of the given radius is
// opaque and of nearly one colour (a gradient at most), in picture pixels; false when the picture
// has none. Compare the picture's mean there with what is drawn.
bool solidSpot(const Picture& picture, int radius, int* x, int* y);

using ScratchDir = testsupport::ScratchDir;

// A program running in its own process, with extra environment variables; its output goes to
// files. Killed (and waited for) when the object dies.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const std::filesystem::path& out, const std::filesystem::path& err);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit status once the process ended within `seconds`; nullopt when it still runs.
    std::optional<int> wait(double seconds);
    bool running();
    void kill();

private:
    int pid_ = -1;
    std::optional<int> status_;
};

struct Result {
    int status = -1;
    std::string out, err;
    std::vector<nlohmann::json> dumps() const;  // every line of standard output, parsed
};
// Runs a program to its end (at most `seconds`), with extra environment variables.
Result run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {}, double seconds = 60);

std::string readFile(const std::filesystem::path& path);

// --- the runner's dump tree ---

// A sprite of the running scene with its picture and where its centre lies in design units.
struct PlacedSprite {
    std::string image;
    double centreX = 0, centreY = 0;
    double width = 0, height = 0;  // design units, scale applied
    double rotation = 0;
    bool flipX = false;
    int opacity = 255;
    std::size_t drawOrder = 0;  // later-drawn sprites cover earlier ones
};

// Every visible sprite with a picture in the running (last) scene of a "dump tree" object, in
// drawing order. Sizes come from the pictures under `assetRoot`. The ancestors must be neither
// scaled nor turned (true of every screen of the game), which the function checks.
std::vector<PlacedSprite> placedSprites(const nlohmann::json& treeDump, const std::filesystem::path& assetRoot);

// Whether the dump tree holds a node of the game's class `type` anywhere (a screen that exists).
bool hasNodeOfType(const nlohmann::json& treeDump, const std::string& type);

// Whether any sprite drawn after `s` covers the design point (x, y).
bool coveredLater(const std::vector<PlacedSprite>& sprites, const PlacedSprite& s, double x, double y);

// Design point -> pixel of an output of the given size, exact fit over the design size.
void designToPixel(double x, double y, double designW, double designH, int outW, int outH, int* px, int* py);

}  // namespace desktoptest
