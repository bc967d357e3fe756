#include "engine/gles/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/gles/Texture.h"

namespace engine {

namespace {

constexpr int kBorder = 1;

// Rows of a page cleared at a time: a clear page's worth of zeros in memory beside the page
// itself would add 4 MB at the moment a screen's pictures arrive.
constexpr int kClearedRows = 32;
static_assert(TextureAtlas::kPageSize % kClearedRows == 0);

// Cleared, so that the free space is clear rather than whatever memory held.
unsigned makePage() {
    const unsigned texture = createTexture(TextureAtlas::kPageSize, TextureAtlas::kPageSize, nullptr, true);
    const std::vector<unsigned char> clear(static_cast<std::size_t>(TextureAtlas::kPageSize) * kClearedRows * 4, 0);
    for (int y = 0; y < TextureAtlas::kPageSize; y += kClearedRows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, TextureAtlas::kPageSize, kClearedRows, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    }
    return texture;
}

}  // namespace

TextureAtlas::~TextureAtlas() {
    for (const Page& page : pages_) {
        if (page.texture != 0) glDeleteTextures(1, &page.texture);
    }
}

void TextureAtlas::release(std::size_t index) {
    if (index >= pages_.size() || pages_[index].texture == 0) return;
    Page& page = pages_[index];
    if (page.pictures > 0) --page.pictures;
    if (page.pictures > 0) return;
    glDeleteTextures(1, &page.texture);
    page.texture = 0;  // the layout stays for the pictures placed in it
}

unsigned TextureAtlas::restore(const Placement& placement, int width, int height, const std::vector<unsigned char>& rgba) {
    if (placement.page >= pages_.size()) return 0;
    Page& page = pages_[placement.page];
    if (page.texture == 0) page.texture = makePage();
    ++page.pictures;
    upload(page, placement.x, placement.y, width, height, rgba);
    return page.texture;
}

std::size_t TextureAtlas::pages() const {
    return static_cast<std::size_t>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != 0; }));
}

bool TextureAtlas::reserve(Page& page, int width, int height, int* x, int* y) {
    Page next = page;
    if (next.x + width > kPageSize) {  // the shelf is full: start the next one below it
        next.shelfY += next.shelfHeight;
        next.shelfHeight = 0;
        next.x = 0;
    }
    if (next.shelfY + height > kPageSize) return false;
    *x = next.x;
    *y = next.shelfY;
    next.x += width;
    next.shelfHeight = std::max(next.shelfHeight, height);
    page = next;
    return true;
}

std::optional<TextureAtlas::Placement> TextureAtlas::add(int width, int height, const std::vector<unsigned char>& rgba) {
    if (!fits(width, height) || width <= 0 || height <= 0) return std::nullopt;
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    int x = 0, y = 0;
    Page* page = nullptr;
    // A page none of whose pictures is shown takes new ones in the room its layout left: its old
    // pictures are put back there beside them later, rather than a page of their own beside it.
    for (Page& candidate : pages_) {
        if (reserve(candidate, w, h, &x, &y)) {
            page = &candidate;
            if (page->texture == 0) page->texture = makePage();
            break;
        }
    }
    if (page == nullptr) {
        page = &pages_.emplace_back();
        page->texture = makePage();
        reserve(*page, w, h, &x, &y);
    }
    ++page->pictures;
    upload(*page, x, y, width, height, rgba);
    constexpr float kSide = kPageSize;
    return Placement{page->texture,
                     static_cast<std::size_t>(page - pages_.data()),
                     x,
                     y,
                     (x + kBorder) / kSide,
                     (y + kBorder) / kSide,
                     (x + kBorder + width) / kSide,
                     (y + kBorder + height) / kSide};
}

void TextureAtlas::upload(Page& page, int x, int y, int width, int height, const std::vector<unsigned char>& rgba) {
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;

    // The picture inside a border that repeats its edge pixels.
    bordered_.resize(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        const int from = std::clamp(row - kBorder, 0, height - 1);
        unsigned char* const out = &bordered_[static_cast<std::size_t>(row) * w * 4];
        const unsigned char* const in = &rgba[static_cast<std::size_t>(from) * width * 4];
        std::memcpy(out + kBorder * 4, in, static_cast<std::size_t>(width) * 4);
        std::memcpy(out, in, 4);
        std::memcpy(out + (w - 1) * 4, in + (width - 1) * 4, 4);
    }
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bordered_.data());
}

}  // namespace engine
