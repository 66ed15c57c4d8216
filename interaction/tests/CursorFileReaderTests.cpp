/*
 * Builds small cursor files in memory, feeds them to the reader and compares the size, hot spot
 * and pixels it returns, or the error it raises, with what the bytes call for. The helper read
 * passes a byte string on under a fixed file name, and pixel takes one colour out of the result,
 * so expectations are written as four-byte colours. The image from monochrome is the valid
 * starting point that many refusal cases spoil in one respect. The last test goes through files on
 * disk instead.
 */
#include "foundation/KrError.h"
#include "interaction/KrCursorFileReader.h"
#include "testing/CursorFileBytes.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using cursor_bytes::colourRows;
using cursor_bytes::Image;
using cursor_bytes::maskRows;
using Rgba = std::array<std::uint8_t, 4>;

platform::CursorImage read(const std::string& bytes)
{
    // The name given here is the one the refusal test expects at the start of an error's detail.
    return KrCursorFileReader::fromBytes(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, "test.cur");
}

Rgba pixel(const platform::CursorImage& cursor, int x, int y)
{
    // Pixels take four bytes and rows follow each other without padding: in an image 3 wide, pixel
    // (1, 1) starts at (1 * 3 + 1) * 4 = 16. The index is used unchecked, so x and y must lie
    // inside the image.
    const auto at = (std::size_t(y) * std::size_t(cursor.width) + std::size_t(x)) * 4;
    const auto& p = cursor.rgbaRowsFromTop;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// A masked-out pixel is expected to have its colour bytes zeroed too, not just its alpha.
constexpr Rgba clear{0, 0, 0, 0};
constexpr Rgba black{0, 0, 0, 255};
constexpr Rgba white{255, 255, 255, 255};

/// A monochrome image of 3 x 2 pixels: the mask makes the top row's first
/// pixel see-through and its second one inverting.
Image monochrome()
{
    // The hot spot (2, 1) is the last pixel of a 3 x 2 image, so it also tests the largest
    // position that needs no correction.
    return {.width = 3,
            .height = 2,
            .bitCount = 1,
            .hotSpotX = 2,
            .hotSpotY = 1,
            .palette = cursor_bytes::palette({0x000000, 0xFFFFFF}),
            .colourRows = colourRows(1, {{0, 1, 1}, {1, 0, 0}}),
            .maskRows = maskRows({"110", "000"})};
}

TEST(CursorFileReader, ReadsAMonochromeCursorWithItsMaskAndHotSpot)
{
    const auto cursor = read(cursor_bytes::file({monochrome()}));
    ASSERT_EQ(cursor.width, 3);
    ASSERT_EQ(cursor.height, 2);
    EXPECT_EQ(cursor.hotSpotX, 2);
    EXPECT_EQ(cursor.hotSpotY, 1);
    // Asserted before the loop, because pixel would otherwise index past the end of a short
    // result.
    ASSERT_EQ(cursor.rgbaRowsFromTop.size(), 3u * 2u * 4u);
    // Rows come top row first; a masked pixel that would invert the screen shows black.
    const std::vector<Rgba> expected{clear, black, white, white, black, black};
    // The index runs row by row, so 4 is x = 1, y = 1. In the top row, colours 0, 1, 1 under mask
    // bits 1, 1, 0 give clear, black, white.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pixel(cursor, i % 3, i / 3), expected[std::size_t(i)]) << "pixel " << i;
}

TEST(CursorFileReader, ReadsEveryBitmapDepth)
{
    struct Case {
        const char* name;
        Image image;
        std::vector<Rgba> pixels;
    };
    // Four entries are fewer than 4 or 8 bits allow (16 and 256), so the reader has to find the
    // pixels behind the palette by colorsUsed and not by the depth.
    const std::string palette = cursor_bytes::palette({0x000000, 0x102030, 0x405060, 0xFFFFFF});
    // The top byte of a 32-bit value is its alpha. One alpha other than zero makes alpha count for
    // the whole image, so 0x00445566 keeps its colour with alpha 0. If each alpha is zero, the
    // mask decides: bit 0 gives 255, bit 1 gives clear.
    const std::vector<Case> cases{
        {"4 bits", {.width = 3, .height = 1, .bitCount = 4, .colorsUsed = 4, .palette = palette,
                    .colourRows = colourRows(4, {{1, 2, 3}}), .maskRows = maskRows({"000"})},
         {{0x10, 0x20, 0x30, 255}, {0x40, 0x50, 0x60, 255}, white}},
        {"8 bits", {.width = 2, .height = 1, .bitCount = 8, .colorsUsed = 4, .palette = palette,
                    .colourRows = colourRows(8, {{3, 0}}), .maskRows = maskRows({"01"})},
         {white, clear}},
        {"24 bits", {.width = 2, .height = 1, .bitCount = 24,
                     .colourRows = colourRows(24, {{0x112233, 0x000000}}), .maskRows = maskRows({"00"})},
         {{0x11, 0x22, 0x33, 255}, black}},
        {"32 bits with alpha, mask ignored", {.width = 2, .height = 1, .bitCount = 32,
                                              .colourRows = colourRows(32, {{0x80112233, 0x00445566}}),
                                              .maskRows = maskRows({"11"})},
         {{0x11, 0x22, 0x33, 0x80}, {0x44, 0x55, 0x66, 0}}},
        {"32 bits without alpha, by the mask", {.width = 2, .height = 1, .bitCount = 32,
                                                .colourRows = colourRows(32, {{0x00112233, 0x00000000}}),
                                                .maskRows = maskRows({"01"})},
         {{0x11, 0x22, 0x33, 255}, clear}},
    };
    for (const Case& c : cases) {
        const auto cursor = read(cursor_bytes::file({c.image}));
        // Each case is a single row, so the number of expected pixels is also the width; stopping
        // here keeps the loop inside the image.
        ASSERT_EQ(cursor.width, int(c.pixels.size())) << c.name;
        for (std::size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(pixel(cursor, int(x), 0), c.pixels[x]) << c.name << ", pixel " << x;
    }
}

TEST(CursorFileReader, ChoosesTheImageNearestTheStandardSize)
{
    // The width alone tells which image was chosen. The directory entry's width is passed
    // separately so that it can disagree with the bitmap's.
    const auto sized = [](int width, std::uint8_t entryWidth) {
        Image image{.width = width, .height = 1, .bitCount = 32,
                    .colourRows = colourRows(32, {std::vector<std::uint32_t>(std::size_t(width), 0xFF000000)}),
                    .maskRows = maskRows({std::string(std::size_t(width), '0')}), .entryWidth = entryWidth};
        return image;
    };
    // The distances from 32 are 16, 1 and 16.
    EXPECT_EQ(read(cursor_bytes::file({sized(48, 48), sized(33, 33), sized(16, 16)})).width, 33);
    // Of two as near, the first; a width byte of 0 means 256.
    EXPECT_EQ(read(cursor_bytes::file({sized(48, 48), sized(16, 16)})).width, 48);
    // The directory entry decides, not the bitmap: a width of 4 is 28 away from 32 and would beat
    // 2, which is 30 away, but an entry meaning 256 is 224 away.
    EXPECT_EQ(read(cursor_bytes::file({sized(4, 0), sized(2, 2)})).width, 2);
}

TEST(CursorFileReader, AHotSpotOutsideTheImagePointsFromItsNearestEdge)
{
    // Each axis is limited by itself: in a 3 x 2 image, x goes from 40 to 2 and y from 9 to 1.
    Image image = monochrome();
    image.hotSpotX = 40;
    image.hotSpotY = 9;
    const auto cursor = read(cursor_bytes::file({image}));
    EXPECT_EQ(cursor.hotSpotX, 2);
    EXPECT_EQ(cursor.hotSpotY, 1);
}

TEST(CursorFileReader, RefusesWhatItCannotReadNamingTheFileAndTheProblem)
{
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        std::string text;
    };
    // Changes the description before the file is laid out, whereas withBytes below patches the
    // finished bytes.
    const auto withImage = [](std::function<void(Image&)> change) {
        return [change] {
            Image image = monochrome();
            change(image);
            return cursor_bytes::file({image});
        };
    };
    const auto withBytes = [](std::function<void(std::string&)> change) {
        return [change] {
            std::string bytes = cursor_bytes::file({monochrome()});
            change(bytes);
            return bytes;
        };
    };
    // A 6-byte header and one 16-byte directory entry put the image at offset 22. Byte 2 is the
    // file type, 1 for icons and 2 for cursors. Byte 22 begins the bitmap header's own size, and
    // byte 30 its height, which counts colour and mask rows together: 4 for two rows, so 5 cannot
    // be halved.
    const std::vector<Case> cases{
        {"empty", [] { return std::string(); }, "cursor file shorter than its header"},
        {"an icon", withBytes([](std::string& b) { b[2] = 1; }), "not a cursor file"},
        {"a bitmap", [] { return std::string("BM") + std::string(60, '\0'); }, "not a cursor file"},
        {"no images", [] { return cursor_bytes::file({}); }, "cursor file holds no image"},
        {"cut directory", withBytes([](std::string& b) { b.resize(12); }), "cursor file shorter than its directory"},
        {"cut image", withBytes([](std::string& b) { b.pop_back(); }), "cursor image lies outside the file"},
        {"a PNG image", withBytes([](std::string& b) { b.replace(22, 4, "\x89PNG"); }), "unsupported cursor image"},
        {"16 bits", withImage([](Image& i) { i.bitCount = 16; }), "unsupported cursor image"},
        {"compressed", withImage([](Image& i) { i.compression = 1; }), "unsupported cursor image"},
        {"short header", withBytes([](std::string& b) { b[22] = 12; }), "unsupported cursor image"},
        {"no width", withImage([](Image& i) { i.width = 0; }), "cursor size out of range"},
        {"too wide", withImage([](Image& i) { i.width = 257; }), "cursor size out of range"},
        {"odd height", withBytes([](std::string& b) { b[30] = 5; }), "cursor size out of range"},
        {"palette too large", withImage([](Image& i) { i.colorsUsed = 3; }), "cursor palette too large"},
        {"missing mask", withImage([](Image& i) { i.maskRows.clear(); }), "cursor image shorter than its pixels"},
        {"index outside palette", withImage([](Image& i) {
             // One palette entry of four bytes is left, while the pixels still use index 1.
             i.colorsUsed = 1;
             i.palette.resize(4);
         }), "cursor colour outside its palette"},
        {"too large", [] { return std::string(KrCursorFileReader::maxFileSize + 1, '\0'); }, "cursor file too large"},
    };
    for (const Case& c : cases) {
        try {
            read(c.bytes());
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.name << ": read";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), c.text) << c.name << ": " << error.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix.
            EXPECT_EQ(error.detail().rfind("test.cur: ", 0), 0u) << c.name << ": " << error.detail();
        }
    }
}

TEST(CursorFileReader, ReadsFilesAndRefusesWhatIsNoPlainFile)
{
    TemporaryFolder folder;
    const auto path = folder.write("arrow.cur", cursor_bytes::file({monochrome()}));
    EXPECT_EQ(KrCursorFileReader::readFile(path.string()), read(cursor_bytes::file({monochrome()})));
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"missing.cur", "cannot open cursor file"}, {"", "cannot open cursor file"}}) {
        try {
            KrCursorFileReader::readFile((folder.path() / name).string());
            ADD_FAILURE() << name << ": read";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), text) << name;
            // The short text is the same whichever file fails, so the detail has to carry the
            // path.
            EXPECT_NE(error.detail().find(folder.path().string()), std::string::npos) << error.detail();
        }
    }
}

} // namespace
