/*
 * Helps tests judge a program from outside: it starts the program, gathers what it prints, reads
 * pictures and works out where the sprites of a dumped scene tree belong. run() sends the child's
 * output to scratch files, waits, kills what is left and reads the files back; Result::dumps()
 * parses that output as JSON. placedSprites() flattens such a dump into a list in drawing order,
 * which coveredLater() needs to tell what lies on top. Positions there have y pointing up, so
 * designToPixel() must turn them before Picture::at() or mean() can look at the pixel.
 */
#include "DesktopTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program; the child's environment starts from it.
extern char** environ;

namespace desktoptest {

// Each colour channel may differ by up to the tolerance, inclusive, and alpha is not compared.
// With tolerance 24, reds of 10 and 34 are near, 10 and 35 are not.
bool near(const Rgba& a, const Rgba& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Streamed rather than concatenated: GCC 12 sees a false overlap (-Wrestrict) in "(" + to_string(...)
// once it inlines the concatenation in a Release build.
std::string describe(const Rgba& c) {
    std::ostringstream text;
    text << '(' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
    return text.str();
}

// Rows are packed at four bytes a pixel without padding: with width 10, pixel (3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92. Nothing checks the range, so x and y must lie inside the picture.
Rgba Picture::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Averages the square of side 2r + 1 around the point, clipped to the picture: r = 1 at the corner
// (0, 0) takes four pixels. The division drops fractions.
Rgba Picture::mean(int x, int y, int r) const {
    long sum[4] = {0, 0, 0, 0};
    long count = 0;
    for (int yy = std::max(0, y - r); yy <= std::min(height - 1, y + r); ++yy) {
        for (int xx = std::max(0, x - r); xx <= std::min(width - 1, x + r); ++xx) {
            const Rgba c = at(xx, yy);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += c.a;
            ++count;
        }
    }
    // A square wholly outside the picture has no pixels to divide by.
    if (count == 0) return {};
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count),
            static_cast<int>(sum[3] / count)};
}

std::optional<Picture> loadPicture(const std::filesystem::path& path) {
    SDL_Surface* const loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return std::nullopt;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, the order at()
    // reads.
    SDL_Surface* const rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's pitch may exceed width * 4, so rows are copied singly to leave the padding
        // out.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// Searches outward from the middle in square rings, in steps of 2, for an opaque square of side 2
// * radius + 1 whose colours stay near its centre's. On failure sx and sy are left untouched.
bool solidSpot(const Picture& p, int radius, int* sx, int* sy) {
    const int cx = p.width / 2, cy = p.height / 2;
    for (int ring = 0; ring < std::max(p.width, p.height) / 2; ring += 2) {
        for (int dy = -ring; dy <= ring; dy += 2) {
            for (int dx = -ring; dx <= ring; dx += 2) {
                // Only the ring's border is new: at ring 4, (-4, 0) is tried, while (2, 2) was
                // already tried at ring 2.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int x = cx + dx, y = cy + dy;
                // The whole square must fit, which also keeps at() within its range.
                if (x - radius < 0 || y - radius < 0 || x + radius >= p.width || y + radius >= p.height) continue;
                const Rgba centre = p.at(x, y);
                bool solid = centre.a == 255;
                for (int yy = y - radius; solid && yy <= y + radius; ++yy) {
                    for (int xx = x - radius; solid && xx <= x + radius; ++xx) {
                        const Rgba c = p.at(xx, yy);
                        solid = c.a == 255 && near(c, centre, 24);
                    }
                }
                if (solid) {
                    *sx = x;
                    *sy = y;
                    return true;
                }
            }
        }
    }
    return false;
}


// argv[0] must be a path, since posix_spawn does not search PATH. A failed start does not throw;
// pid_ is simply not set here.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                           const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited variable that env also names is dropped, so the child sees a single value
        // for it.
        if (!env.count(name)) environment.push_back(entry);
    }
    for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
    std::vector<char*> args, envp;
    std::vector<std::string> argvCopy = argv;
    for (std::string& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);
    // These pointers reach into the strings of environment, so that vector must be complete before
    // they are taken and outlive the spawn.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input meets end of file at once instead of waiting for a keyboard.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { kill(); }

// Gives the exit code, or 128 plus the signal number (SIGKILL, 9, gives 137), or nothing when time
// runs out or no child was started. The status is kept because a process can be reaped only once.
std::optional<int> ChildProcess::wait(double seconds) {
    if (status_ || pid_ <= 0) return status_;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        // The deadline is tested after the poll, so wait(0) still looks once; running() relies on
        // that.
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool ChildProcess::running() { return pid_ > 0 && !wait(0); }

void ChildProcess::kill() {
    // Once the child is reaped its pid may belong to another process, so no signal may be sent
    // then.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        // Reaps the killed child, so that no zombie stays behind.
        wait(10);
    }
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each non-empty line must be a whole JSON document; parse() throws on anything else.
std::vector<nlohmann::json> Result::dumps() const {
    std::vector<nlohmann::json> parsed;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) parsed.push_back(nlohmann::json::parse(line));
    }
    return parsed;
}

Result run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, double seconds) {
    const ScratchDir scratch;
    ChildProcess child(argv, env, scratch.path("out"), scratch.path("err"));
    Result result;
    if (!child.started()) throw std::runtime_error("cannot start " + argv.at(0));
    // Taken before the kill, so a child that overran its time reports -1 and not 137.
    const std::optional<int> status = child.wait(seconds);
    child.kill();
    result.status = status.value_or(-1);
    result.out = readFile(scratch.path("out"));
    result.err = readFile(scratch.path("err"));
    return result;
}

namespace {

// Picture sizes from the PNG header, cached.
std::pair<double, double> pictureSize(const std::filesystem::path& root, const std::string& image) {
    // An unreadable file is remembered too, as 0 by 0.
    static std::map<std::string, std::pair<double, double>> cache;
    const std::string key = (root / image).string();
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    std::ifstream file(root / image, std::ios::binary);
    unsigned char header[24] = {};
    std::pair<double, double> size{0, 0};
    if (file.read(reinterpret_cast<char*>(header), 24)) {
        // PNG stores width and height as big-endian 32-bit numbers at bytes 16 and 20: 0, 0, 2,
        // 128 reads as 640.
        const auto be = [&](int at) {
            return (static_cast<unsigned>(header[at]) << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
        };
        size = {static_cast<double>(be(16)), static_cast<double>(be(20))};
    }
    cache[key] = size;
    return size;
}

// originX and originY are the point this node's position counts from. An invisible node hides its
// whole subtree, and a parent enters the list before its children, so the index serves as drawing
// order.
void collect(const nlohmann::json& node, double originX, double originY, bool isRoot, const std::filesystem::path& root,
             std::vector<PlacedSprite>& out) {
    if (!node.at("visible").get<bool>()) return;
    const std::string type = node.at("type").get<std::string>();
    const double px = node.at("pos")[0].get<double>(), py = node.at("pos")[1].get<double>();
    double x = originX + px, y = originY + py;
    const bool hasImage = !node.at("image").is_null();
    if (hasImage && type == "Sprite") {
        const std::string image = node.at("image").get<std::string>();
        auto [w, h] = pictureSize(root, image);
        if (!node.at("crop").is_null()) {
            w = node.at("crop")[2].get<double>();
            h = node.at("crop")[3].get<double>();
        }
        const double scale = node.at("scale").get<double>();
        const double ax = node.at("anchor")[0].get<double>(), ay = node.at("anchor")[1].get<double>();
        PlacedSprite s;
        s.image = image;
        s.width = w * scale;
        s.height = h * scale;
        // The position marks the anchor, not the middle: at x = 50 with anchor 0, width 100 and
        // scale 2, the centre is 50 + 0.5 * 100 * 2 = 150.
        s.centreX = x + (0.5 - ax) * w * scale;
        s.centreY = y + (0.5 - ay) * h * scale;
        s.rotation = node.at("rotation").get<double>();
        s.flipX = node.at("flipX").get<bool>();
        s.opacity = node.at("opacity").get<int>();
        s.drawOrder = out.size();
        out.push_back(s);
    }
    const bool hasChildren = !node.at("children").empty();
    if (hasChildren && !isRoot) {
        // Children of a sprite hang from its lower-left corner; layers ignore their anchor.
        if (node.at("scale").get<double>() != 1.0 || node.at("rotation").get<double>() != 0.0) {
            throw std::runtime_error("a scaled or turned parent: the test's geometry does not cover it");
        }
        if (type == "Sprite" && hasImage) {
            const auto [w, h] = pictureSize(root, node.at("image").get<std::string>());
            x -= node.at("anchor")[0].get<double>() * w;
            y -= node.at("anchor")[1].get<double>() * h;
        }
    }
    for (const nlohmann::json& child : node.at("children")) collect(child, x, y, false, root, out);
}

}  // namespace

// Only the last scene of the dump is walked; a dump without scenes gives an empty list.
std::vector<PlacedSprite> placedSprites(const nlohmann::json& treeDump, const std::filesystem::path& assetRoot) {
    std::vector<PlacedSprite> sprites;
    const nlohmann::json& scenes = treeDump.at("scenes");
    if (scenes.empty()) return sprites;
    collect(scenes.back(), 0, 0, true, assetRoot, sprites);
    return sprites;
}

namespace {

bool holdsType(const nlohmann::json& node, const std::string& type) {
    if (node.at("type").get<std::string>() == type) return true;
    for (const nlohmann::json& child : node.at("children")) {
        if (holdsType(child, type)) return true;
    }
    return false;
}

}  // namespace

// Looks through every scene, not just the last, and counts invisible nodes too.
bool hasNodeOfType(const nlohmann::json& treeDump, const std::string& type) {
    for (const nlohmann::json& scene : treeDump.at("scenes")) {
        if (holdsType(scene, type)) return true;
    }
    return false;
}

bool coveredLater(const std::vector<PlacedSprite>& sprites, const PlacedSprite& s, double x, double y) {
    for (const PlacedSprite& other : sprites) {
        if (other.drawOrder <= s.drawOrder || other.opacity == 0) continue;
        // A turned sprite is taken to reach half its diagonal in every direction, whatever the
        // angle: 30 by 40 reaches 25. This may call a bare point covered, but does not miss a
        // turned corner.
        const double reach = other.rotation != 0 ? std::hypot(other.width, other.height) / 2 : 0;
        const double halfW = reach > 0 ? reach : other.width / 2, halfH = reach > 0 ? reach : other.height / 2;
        if (std::fabs(x - other.centreX) <= halfW + 2 && std::fabs(y - other.centreY) <= halfH + 2) return true;
    }
    return false;
}

// Scales to the output and flips y: from 640 x 960 to 320 x 480, (100, 900) becomes pixel (50,
// 30). At y = 0 the result is outH, one past the last row.
void designToPixel(double x, double y, double designW, double designH, int outW, int outH, int* px, int* py) {
    *px = static_cast<int>(std::floor(x * outW / designW));
    *py = static_cast<int>(std::floor((designH - y) * outH / designH));
}

}  // namespace desktoptest
