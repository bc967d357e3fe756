#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

// Small pictures share a few large textures, so that the sprites of a screen (digits, icons,
// hammers, weapons) follow each other in one texture and go to the GPU in one draw call. Each
// page is filled shelf by shelf, top to bottom; every picture gets a border of its own edge
// pixels, so that smooth scaling never reads a neighbour. A page counts the pictures it holds:
// when the last of them is released, its texture is deleted. Its layout stays: a picture keeps
// its place for good and is put back exactly there, since a smoothly sampled picture can come out
// a step of colour apart at another place in a page; new pictures fill the room left in the
// first page that has it, shown or not.
class TextureAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMostSide = 256;  // larger pictures keep a texture of their own

    struct Placement {
        unsigned texture = 0;                  // the page's
        std::size_t page = 0;                  // which page: what release() takes
        int x = 0, y = 0;                      // its place in the page, border included
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the picture within it
    };

    TextureAtlas() = default;
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    static bool fits(int width, int height) { return width <= kMostSide && height <= kMostSide; }
    // Uploads a picture (premultiplied RGBA, rows top down) into a page with room, making a new
    // page when none has; nothing when it does not fit.
    std::optional<Placement> add(int width, int height, const std::vector<unsigned char>& rgba);
    // Uploads a picture again at the place it was given, making its page's texture again if it
    // was deleted; the texture.
    unsigned restore(const Placement& placement, int width, int height, const std::vector<unsigned char>& rgba);
    // One picture of the page is not shown any more; the page's texture goes with its last one.
    void release(std::size_t page);
    // The context is gone, and the pages with it (nothing is deleted).
    void forget() { pages_.clear(); }
    // The pages whose texture is there.
    std::size_t pages() const;

private:
    struct Page {
        unsigned texture = 0;  // 0: deleted while none of its pictures is shown
        int shelfY = 0;        // top of the shelf being filled
        int shelfHeight = 0;   // its height so far
        int x = 0;             // next free column on it
        std::size_t pictures = 0;
    };
    static bool reserve(Page& page, int width, int height, int* x, int* y);
    void upload(Page& page, int x, int y, int width, int height, const std::vector<unsigned char>& rgba);
    std::vector<Page> pages_;
    std::vector<unsigned char> bordered_;  // the picture with its border, reused
};

}  // namespace engine
