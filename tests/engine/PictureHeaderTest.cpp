/*
 * Checks that a picture's verdict and size come from its first bytes alone, with no pixel data
 * present. Each case starts from a well-formed header, sometimes damaged in one place, and goes
 * through one loop that compares the verdict and both sides. The sides are compared for refused
 * pictures too, so what a refusal reports is part of the contract.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/PictureHeader.h"

namespace {

using engine::PictureHeader;
using Verdict = PictureHeader::Verdict;

// The first bytes of a PNG claiming width x height: signature, then the IHDR chunk's length, its
// type and the two sides, big-endian.
std::vector<unsigned char> pngStart(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t side : {width, height}) {
        // The highest byte goes first: 8193 is 0x2001 and becomes 0, 0, 0x20, 0x01.
        for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<unsigned char>(side >> shift));
    }
    return bytes;
}

TEST(PictureHeader, RefusesWhatIsTooLargeOrNoPictureBeforeAnythingIsDecoded) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        Verdict verdict;
        int width;
        int height;
    };
    std::vector<unsigned char> otherChunk = pngStart(4, 4);
    // Bytes 0 to 7 are the signature and 8 to 11 the chunk length, so the type is at 12 to 15. The
    // length stays 13, which leaves the type as the sole difference.
    otherChunk[12] = 'I', otherChunk[13] = 'D', otherChunk[14] = 'A', otherChunk[15] = 'T';
    // A CgBI chunk before IHDR: the decoder would take it, with colours and compression of its own.
    std::vector<unsigned char> cgbiFirst = pngStart(4, 4);
    const unsigned char cgbi[] = {0, 0, 0, 4, 'C', 'g', 'B', 'I', 0x50, 0x00, 0x20, 0x06, 0, 0, 0, 0};
    // Offset 8 is just past the signature, which makes this the first chunk and pushes the intact
    // IHDR behind it.
    cgbiFirst.insert(cgbiFirst.begin() + 8, std::begin(cgbi), std::end(cgbi));
    std::vector<unsigned char> badSignature = pngStart(4, 4);
    badSignature[1] = 'J';
    std::vector<unsigned char> cutShort = pngStart(4, 4);
    // Leaves 23 of the 24 bytes, so the height lacks its last one.
    cutShort.pop_back();
    // A picture refused for its size still reports its sides, held at INT32_MAX when they would
    // not fit an int. An empty side is unreadable but keeps the numbers read; the other unreadable
    // cases report 0 x 0.
    const Case cases[] = {
        {"a small picture", pngStart(64, 32), Verdict::fits, 64, 32},
        {"the largest side allowed", pngStart(8192, 8192), Verdict::fits, 8192, 8192},
        {"one pixel too wide", pngStart(8193, 1), Verdict::tooLarge, 8193, 1},
        {"one pixel too high", pngStart(1, 8193), Verdict::tooLarge, 1, 8193},
        {"a header claiming 100000 x 100000", pngStart(100000, 100000), Verdict::tooLarge, 100000, 100000},
        {"sides beyond 31 bits", pngStart(0xffffffffu, 0x80000000u), Verdict::tooLarge, INT32_MAX, INT32_MAX},
        {"an empty side", pngStart(0, 10), Verdict::unreadable, 0, 10},
        {"another signature", badSignature, Verdict::unreadable, 0, 0},
        {"another first chunk", otherChunk, Verdict::unreadable, 0, 0},
        {"a CgBI chunk first", cgbiFirst, Verdict::unreadable, 0, 0},
        {"cut inside the header", cutShort, Verdict::unreadable, 0, 0},
        {"nothing", {}, Verdict::unreadable, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader header = engine::readPictureHeader(c.bytes);
        EXPECT_EQ(header.verdict, c.verdict);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

}  // namespace
