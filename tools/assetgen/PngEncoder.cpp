#include "PngEncoder.h"

#include <png.h>
#include <zlib.h>
#include <zopfli/zopfli.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace art {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The pixels as rows ready for libpng: palette indices (one byte each, packed by libpng), or
// RGB or RGBA samples.
struct Layout {
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;  // the palette's alpha chunk: its transparent entries, first
    std::vector<std::uint8_t> samples;
    std::size_t rowBytes = 0;
};

int paletteDepth(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// A palette where the picture has at most 256 colours; false when it has more.
bool paletteLayout(const std::vector<std::uint8_t>& rgba, int width, int height, Layout& layout) {
    std::map<Rgba, int> index;
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        index.emplace(Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]}, 0);
        if (index.size() > 256) return false;
    }
    std::vector<Rgba> colours;
    for (const auto& [colour, unused] : index) colours.push_back(colour);
    // Transparent entries first, the most transparent leading: the alpha chunk ends at the last
    // entry that is not opaque.
    std::stable_sort(colours.begin(), colours.end(), [](const Rgba& a, const Rgba& b) { return a[3] < b[3]; });
    for (std::size_t i = 0; i < colours.size(); ++i) {
        index[colours[i]] = static_cast<int>(i);
        layout.palette.push_back({colours[i][0], colours[i][1], colours[i][2]});
        if (colours[i][3] != 255) layout.alphas.push_back(colours[i][3]);
    }
    layout.colorType = PNG_COLOR_TYPE_PALETTE;
    layout.bitDepth = paletteDepth(colours.size());
    layout.rowBytes = static_cast<std::size_t>(width);
    layout.samples.reserve(layout.rowBytes * static_cast<std::size_t>(height));
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        layout.samples.push_back(
            static_cast<std::uint8_t>(index[Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]}]));
    }
    return true;
}

void trueColourLayout(const std::vector<std::uint8_t>& rgba, int width, Layout& layout) {
    bool opaque = true;
    for (std::size_t at = 3; at < rgba.size() && opaque; at += 4) opaque = rgba[at] == 255;
    if (!opaque) {
        layout.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        layout.rowBytes = static_cast<std::size_t>(width) * 4;
        layout.samples = rgba;
        return;
    }
    layout.colorType = PNG_COLOR_TYPE_RGB;
    layout.rowBytes = static_cast<std::size_t>(width) * 3;
    layout.samples.reserve(rgba.size() / 4 * 3);
    for (std::size_t at = 0; at < rgba.size(); at += 4) layout.samples.insert(layout.samples.end(), &rgba[at], &rgba[at + 3]);
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* const out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// One encoding of the layout with one row filter and deflate strategy; empty on a failure.
std::vector<std::uint8_t> encodeWith(const Layout& layout, int width, int height, int filters, int strategy) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(layout.samples.data() + layout.rowBytes * static_cast<std::size_t>(y));
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_mem_level(png, MAX_MEM_LEVEL);
    png_set_compression_strategy(png, strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), layout.bitDepth,
                 layout.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
        if (!layout.alphas.empty()) {
            png_set_tRNS(png, info, layout.alphas.data(), static_cast<int>(layout.alphas.size()), nullptr);
        }
    }
    png_write_info(png, info);
    if (layout.bitDepth < 8) png_set_packing(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::uint32_t readBigEndian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The filtered rows a PNG's image chunks hold, inflated; empty where they do not inflate.
std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& deflated) {
    std::vector<std::uint8_t> out(deflated.size() * 4 + 1024);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return {};
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) out.resize(out.size() * 2);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::vector<std::uint8_t>{};
}

// The PNG with its image chunks deflated again by Zopfli into one, where that is smaller; the
// rows' filters are the ones zlib's best try chose, which suit Zopfli as well.
std::vector<std::uint8_t> deflatedByZopfli(std::vector<std::uint8_t> png) {
    constexpr std::size_t kSignature = 8;
    std::vector<std::uint8_t> before(png.begin(), png.begin() + kSignature), after, images;
    for (std::size_t at = kSignature; at + 12 <= png.size();) {
        const std::size_t length = readBigEndian(&png[at]);
        if (at + 12 + length > png.size()) return png;
        const bool image = std::memcmp(&png[at + 4], "IDAT", 4) == 0;
        if (image) images.insert(images.end(), &png[at + 8], &png[at + 8] + length);
        std::vector<std::uint8_t>& side = images.empty() ? before : after;
        if (!image) side.insert(side.end(), &png[at], &png[at] + 12 + length);
        at += 12 + length;
    }
    const std::vector<std::uint8_t> rows = inflated(images);
    if (rows.empty()) return png;
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    // The generator runs in every build: one pass of the search in one block still comes out about
    // 5% below zlib's best; splitting the blocks finds 1.4% more for over half as much time again
    // of the whole generator, more passes less still.
    options.numiterations = 1;
    options.blocksplitting = 0;
    unsigned char* deflated = nullptr;
    std::size_t deflatedSize = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, rows.data(), rows.size(), &deflated, &deflatedSize);
    if (deflated == nullptr || deflatedSize >= images.size()) {
        std::free(deflated);
        return png;
    }
    std::vector<std::uint8_t> out = std::move(before);
    appendBigEndian(out, static_cast<std::uint32_t>(deflatedSize));
    const std::size_t chunk = out.size();
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.insert(out.end(), deflated, deflated + deflatedSize);
    std::free(deflated);
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, &out[chunk], static_cast<uInt>(out.size() - chunk))));
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& rgba, int width, int height, const Effort effort) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    Layout layout;
    if (!paletteLayout(rgba, width, height, layout)) trueColourLayout(rgba, width, layout);
    if (effort == Effort::Quick) {
        const int usual = layout.colorType == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_ALL_FILTERS;
        return encodeWith(layout, width, height, usual, Z_DEFAULT_STRATEGY);
    }
    // Palette rows rarely gain from a filter and true colour rows nearly always do; each form is
    // tried both ways all the same, as the smallest file is what is wanted.
    constexpr std::array<int, 2> kFilters{PNG_FILTER_NONE, PNG_ALL_FILTERS};
    constexpr std::array<int, 2> kStrategies{Z_DEFAULT_STRATEGY, Z_FILTERED};
    std::vector<std::uint8_t> smallest;
    for (const int filters : kFilters) {
        for (const int strategy : kStrategies) {
            std::vector<std::uint8_t> encoded = encodeWith(layout, width, height, filters, strategy);
            if (!encoded.empty() && (smallest.empty() || encoded.size() < smallest.size())) smallest = std::move(encoded);
        }
    }
    return smallest.empty() ? smallest : deflatedByZopfli(std::move(smallest));
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& encoded) {
    if (encoded.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    file.close();
    if (file) return true;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace art
