/*
 * Checks the bitmap writer and reader against each other and against files put together byte by
 * byte. The writer's header fields are compared with fixed numbers first, so that an error shared
 * by both sides cannot hide in a round trip. The reader's tests then vary one property at a time:
 * colour order, padding, row length, row direction, depth and damaged headers. Nearly everything
 * runs on bytes in memory; the last test alone goes through real files.
 */
#include "textures/KrBitmapWriter.h"
#include "textures/KrTextureImage.h"

#include "foundation/KrError.h"
#include "testing/BitmapFileBytes.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace bitmap_bytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes are only borrowed for the call. The name takes the place of a path, and the tests of
// refused files look for it at the start of the error detail.
std::shared_ptr<KrTextureImage> read(const std::string& file, const std::string& name = "test.bmp")
{
    return KrTextureImage::fromBitmapBytes({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, name);
}

/// Pixels whose every byte differs from its neighbours: pixel i is (3i, 3i + 1, 3i + 2).
Bytes countingPixels(int width, int height, int bytesPerPixel)
{
    Bytes pixels(std::size_t(width * height * bytesPerPixel));
    // Byte i holds i + 1, so the first pixel is 1, 2, 3. The values wrap after 255, which the 64 x
    // 32 image reaches.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i + 1);
    return pixels;
}

// Reads a little-endian number by starting at its last byte: 54 is stored as 54, 0, 0, 0 and comes
// out as ((0 · 256 + 0) · 256 + 0) · 256 + 54. The cast to an unsigned byte keeps a char above 127
// from spreading its sign over the higher bits.
std::uint32_t numberAt(const std::string& file, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(file[at + std::size_t(i)]);
    return value;
}

TEST(BitmapWriter, WritesBottomUpTwentyFourBitFilesThatReadBackUnchanged)
{
    // Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding a row.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 3}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const auto image = KrTextureImage::create(width, height, 3, countingPixels(width, height, 3));
        const std::string file = KrBitmapWriter::bytesFor(*image);
        // A row is padded to a multiple of four bytes: five pixels take 15 bytes and are stored in
        // 16, so three rows take 48 and the file 102.
        const std::size_t rows = rowLength(width, 24) * std::size_t(height);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(numberAt(file, 2, 4), 54 + rows) << "file size";
        EXPECT_EQ(numberAt(file, offset::offBits, 4), 54u);
        EXPECT_EQ(numberAt(file, offset::infoSize, 4), 40u);
        EXPECT_EQ(numberAt(file, offset::height, 4), std::uint32_t(height)) << "bottom-up";
        EXPECT_EQ(numberAt(file, offset::bitCount, 2), 24u);
        EXPECT_EQ(numberAt(file, offset::compression, 4), 0u);
        EXPECT_EQ(numberAt(file, offset::sizeImage, 4), rows);
        // This one is an assertion that ends the test, because the next check indexes byte 54 of
        // the file.
        ASSERT_EQ(file.size(), 54 + rows);
        // The first pixel is 1, 2, 3 in memory, so its blue byte, 3, leads in the file.
        EXPECT_EQ(std::uint8_t(file[54]), 3) << "the first pixel is stored blue first";

        const auto back = read(file);
        EXPECT_EQ(back->width(), width);
        EXPECT_EQ(back->height(), height);
        EXPECT_EQ(back->bytesPerPixel(), 3);
        EXPECT_EQ(back->pixels(), image->pixels());
    }
}

TEST(BitmapWriter, RefusesImagesItCannotWrite)
{
    struct Case {
        const char* what;
        int width, height, bytesPerPixel;
        std::size_t pixelBytes;
    };
    // Each case breaks one rule and keeps the rest in order. One byte per pixel comes with the
    // matching 4 bytes, and the wide image has its full 4097 · 3 bytes, whereas 11 and 13 lie on
    // either side of the 12 that 2 x 2 pixels need.
    for (const auto& c : std::vector<Case>{{"one byte per pixel", 2, 2, 1, 4},
                                           {"no pixels", 0, 2, 3, 0},
                                           {"wider than the reader takes", KrTextureImage::maxSide + 1, 1, 3,
                                            std::size_t(KrTextureImage::maxSide + 1) * 3},
                                           {"too few pixel bytes", 2, 2, 3, 11},
                                           {"too many pixel bytes", 2, 2, 3, 13}}) {
        // Creation stands outside the try block: it has to accept these sizes, so that the refusal
        // is the writer's.
        const auto image = KrTextureImage::create(c.width, c.height, c.bytesPerPixel, Bytes(c.pixelBytes), "x.bmp");
        try {
            KrBitmapWriter::bytesFor(*image);
            ADD_FAILURE() << c.what << " was written";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "bitmap cannot be written") << c.what;
            EXPECT_NE(error.detail().find("x.bmp"), std::string::npos) << c.what;
        }
    }
}

TEST(BitmapReader, TakesRedGreenBlueFromTheBlueGreenRedOfTheFile)
{
    // The helper takes colours as red, green, blue and stores them reversed, so equal numbers here
    // mean that the reader turned them back.
    const auto image = read(file({}, "", row24({{30, 20, 10}})));
    EXPECT_EQ(image->pixels(), (Bytes{30, 20, 10}));
}

TEST(BitmapReader, KeepsNoPaddingOfRowsThatHaveNone)
{
    const auto image = KrTextureImage::create(64, 32, 3, countingPixels(64, 32, 3));
    const std::string bytes = KrBitmapWriter::bytesFor(*image);
    // 64 pixels take 192 bytes, already a multiple of four, so 32 rows add 6144 bytes to the 54 of
    // the headers. A reader that added padding regardless would run out of step from the second
    // row on.
    EXPECT_EQ(bytes.size(), 54u + 32 * 192);
    const auto back = read(bytes);
    EXPECT_EQ(back->pixels().size(), 6144u);
    EXPECT_EQ(back->pixels(), image->pixels());
}

TEST(BitmapReader, TakesTheRowLengthFromTheImageSizeOrElseFromTheWidth)
{
    // Two rows of two pixels (6 bytes): the image size decides how far apart the rows lie.
    const Header plain{.width = 2, .height = 2};
    struct Case {
        const char* what;
        std::optional<std::uint32_t> sizeImage;
        std::size_t rowLength;
    };
    // The image size divided by the height gives the row length, dropping any remainder: 24 / 2
    // and 25 / 2 both give 12. With a size of 0 the width decides, and 6 bytes round up to 8.
    for (const auto& c : std::vector<Case>{{"image size of the padded rows", 16, 8},
                                           {"image size 0", 0, 8},
                                           {"rows of 12 bytes by the image size", 24, 12},
                                           {"an image size that does not divide evenly", 25, 12}}) {
        Header header = plain;
        header.sizeImage = c.sizeImage;
        std::string rows;
        for (const Bytes& pixels : {Bytes{1, 2, 3, 4, 5, 6}, Bytes{7, 8, 9, 10, 11, 12}}) {
            std::string row(pixels.begin(), pixels.end());
            // The filler value 0x77 occurs in no pixel, so padding taken for pixels shows up in
            // the comparison.
            row.resize(c.rowLength, '\x77');
            rows += row;
        }
        const auto image = read(file(header, "", rows));
        EXPECT_EQ(image->pixels(), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10})) << c.what;
    }
}

TEST(BitmapReader, KeepsTheBottomRowFirstForBottomUpAndTopDownFiles)
{
    const std::string bottom = row24({{1, 1, 1}, {2, 2, 2}});
    const std::string top = row24({{9, 9, 9}, {8, 8, 8}});
    // One expected result serves both files: the order of the rows in memory must not depend on
    // their order in the file. The negative height marks the top-down one and comes back as a
    // positive 2.
    const Bytes expected{1, 1, 1, 2, 2, 2, 9, 9, 9, 8, 8, 8};
    EXPECT_EQ(read(file({.width = 2, .height = 2}, "", bottom + top))->pixels(), expected);
    const auto topDown = read(file({.width = 2, .height = -2}, "", top + bottom));
    EXPECT_EQ(topDown->height(), 2);
    EXPECT_EQ(topDown->pixels(), expected);
}

TEST(BitmapReader, ReadsTheIndicesOfEightBitBitmapsAsOneByteLuminance)
{
    // Three indices a row, padded to four; the palette is passed over.
    const Header header{.width = 3, .height = 2, .bitCount = 8};
    const auto image = read(file(header, greyPalette(256), row8({0, 7, 200}) + row8({255, 1, 2})));
    // The indices arrive as stored; no palette colour is looked up, hence one byte per pixel.
    EXPECT_EQ(image->bytesPerPixel(), 1);
    EXPECT_EQ(image->pixels(), (Bytes{0, 7, 200, 255, 1, 2}));

    // A header of the longer kind newer programs write, and a short palette.
    const Header longer{.width = 3, .height = 1, .bitCount = 8, .infoSize = 124};
    // Neither the 40-byte header nor 256 palette entries can be taken for granted when looking for
    // the first row.
    EXPECT_EQ(read(file(longer, greyPalette(3), row8({2, 1, 0})))->pixels(), (Bytes{2, 1, 0}));
}

TEST(BitmapReader, RefusesWhatItCannotReadNamingTheFileAndTheProblem)
{
    const std::string good = file({.width = 2, .height = 2}, "", row24({{1, 2, 3}, {4, 5, 6}}) + row24({{7, 8, 9}, {1, 2, 3}}));
    // Works on a copy, so the good file stays whole for the cases that follow.
    const auto patched = [&](std::size_t at, std::uint32_t value, int bytes) {
        std::string bytesOut = good;
        patch(bytesOut, at, value, bytes);
        return bytesOut;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* text;
        const char* detail;
    };
    // The good file has 70 bytes: 54 of headers and two rows of 8. A patched case changes one
    // field of it, so the expected message belongs to that field. An image size of 10 over two
    // rows leaves 5 bytes a row where two pixels take 6. The height 0x80000000 is the lowest
    // signed 32-bit number, whose negation does not fit in 32 bits, so it has to be refused
    // without simply flipping its sign.
    const std::vector<Case> cases{
        {"empty", "", "not a bitmap file", "does not start with \"BM\""},
        {"another signature", "XX" + good.substr(2), "not a bitmap file", "\"BM\""},
        {"cut in the header", good.substr(0, 53), "bitmap file shorter than its header", "53 bytes"},
        {"an OS/2 core header", patched(offset::infoSize, 12, 4), "unsupported bitmap format", "12 bytes"},
        {"1 bit", patched(offset::bitCount, 1, 2), "unsupported bitmap format", "1 bits per pixel"},
        {"4 bits", patched(offset::bitCount, 4, 2), "unsupported bitmap format", "4 bits per pixel"},
        {"16 bits", patched(offset::bitCount, 16, 2), "unsupported bitmap format", "16 bits per pixel"},
        {"32 bits", patched(offset::bitCount, 32, 2), "unsupported bitmap format", "32 bits per pixel"},
        {"run-length encoded", patched(offset::compression, 1, 4), "unsupported bitmap format", "compression 1"},
        {"bit fields", patched(offset::compression, 3, 4), "unsupported bitmap format", "compression 3"},
        {"no width", patched(offset::width, 0, 4), "bitmap size out of range", "0 x 2"},
        {"a negative width", patched(offset::width, std::uint32_t(-2), 4), "bitmap size out of range", "-2 x 2"},
        {"no height", patched(offset::height, 0, 4), "bitmap size out of range", "2 x 0"},
        {"too wide", patched(offset::width, KrTextureImage::maxSide + 1, 4), "bitmap size out of range", "4097 x 2"},
        {"too tall top-down", patched(offset::height, std::uint32_t(-KrTextureImage::maxSide - 1), 4),
         "bitmap size out of range", "2 x -4097"},
        {"the lowest height", patched(offset::height, 0x80000000u, 4), "bitmap size out of range",
         "2 x -2147483648"},
        {"rows shorter than their pixels", patched(offset::sizeImage, 10, 4),
         "bitmap rows shorter than their pixels", "rows of 5 bytes; 2 pixels take 6"},
        {"rows starting inside the header", patched(offset::offBits, 50, 4), "bitmap pixels overlap its header",
         "byte 50"},
        {"rows starting past the end", patched(offset::offBits, 1000, 4), "bitmap file shorter than its rows",
         "from byte 1000"},
        {"the last row cut", good.substr(0, good.size() - 1), "bitmap file shorter than its rows",
         "end at byte 70; the file has 69"},
        // The header claims 4096 x 4096 pixels; nothing of that size may be allocated.
        {"rows claimed but missing", file({.width = 4096, .height = 4096, .sizeImage = 0}, "", ""),
         "bitmap file shorter than its rows", "the file has 54"},
    };
    for (const auto& c : cases) {
        try {
            read(c.bytes, "broken.bmp");
            // A failure noted this way does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": read";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), c.text) << c.what;
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            EXPECT_EQ(error.detail().rfind("broken.bmp: ", 0), 0u) << c.what << ": " << error.detail();
            EXPECT_NE(error.detail().find(c.detail), std::string::npos) << c.what << ": " << error.detail();
        }
    }
}

TEST(BitmapReader, ReadsFilesAndRefusesWhatIsNoPlainFile)
{
    TemporaryFolder folder;
    const auto image = KrTextureImage::create(3, 1, 3, countingPixels(3, 1, 3));
    const auto path = (folder.path() / "three.bmp").string();
    KrBitmapWriter::writeToFilename(*image, path);
    const auto back = KrTextureImage::readBitmapFile(path);
    EXPECT_EQ(back->pixels(), image->pixels());
    EXPECT_EQ(back->filename(), path);

    // A folder can exist under a bitmap's name, so existence is not enough; both paths must give
    // the same error, with the path leading the detail.
    for (const auto& bad : {(folder.path() / "missing.bmp").string(), folder.makeFolder("folder.bmp").string()}) {
        try {
            KrTextureImage::readBitmapFile(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "cannot open bitmap file");
            EXPECT_EQ(error.detail().rfind(bad, 0), 0u) << error.detail();
        }
    }
    // The parent folder does not exist, and the writer must report that rather than create it or
    // fail silently.
    EXPECT_THROW(KrBitmapWriter::writeToFilename(*image, (folder.path() / "no" / "such.bmp").string()), KrError);
}

} // namespace
