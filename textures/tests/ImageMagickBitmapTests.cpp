// The bitmap reader on files that another program wrote: ImageMagick's convert.

#include "textures/KrTextureImage.h"

#include "foundation/KrError.h"
#include "testing/BitmapFileBytes.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets a fixture of its own and with it a fresh folder, so file names may repeat between
// tests.
class ImageMagickBitmap : public ::testing::Test {
protected:
    TemporaryFolder folder;

    /// Runs convert with `arguments`, writing the file `name` of the folder in
    /// `format` (BMP3: the 40-byte header; BMP: the longer header of newer
    /// programs); answers the file's path.
    std::string convert(const std::string& arguments, const std::string& name, const std::string& format = "BMP3")
    {
        const std::string path = (folder.path() / name).string();
        const std::string program = RACKMOOR_CONVERT_PATH;
        // The program and the output path are quoted because they may contain spaces; the
        // arguments are not, since the shell has to split them into words.
        const std::string command = "'" + program + "' " + arguments + " '" + format + ":" + path + "'";
        // An empty program path is caught before the shell is called. The failure does not stop
        // the test, and the path is answered all the same, so an error from reading it may follow
        // this one.
        if (program.empty() || std::system(command.c_str()) != 0)
            ADD_FAILURE() << "ImageMagick's convert did not run (scripts/install-dependencies installs it): "
                          << command;
        return path;
    }

    static std::string contents(const std::string& path)
    {
        // Binary mode keeps line-end bytes as they are, which matters because the tests patch and
        // index fixed offsets.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Reads bytes changed in memory without writing them back; the name serves only as the image's
    // path.
    std::shared_ptr<KrTextureImage> readBytes(const std::string& bytes)
    {
        return KrTextureImage::fromBitmapBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                               "patched.bmp");
    }
};

/// Bytes of `count` pixels of one colour.
Bytes repeated(const Bytes& pixel, std::size_t count)
{
    Bytes out;
    for (std::size_t i = 0; i < count; ++i)
        out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

TEST_F(ImageMagickBitmap, ReadsATwentyFourBitFile)
{
    const auto image = KrTextureImage::readBitmapFile(convert("-size 3x2 xc:red", "red.bmp"));
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->bytesPerPixel(), 3);
    // Three pixels take 9 bytes and are padded to 12, so a padding byte among the pixels would
    // break the equality.
    EXPECT_EQ(image->pixels(), repeated({255, 0, 0}, 6));
}

TEST_F(ImageMagickBitmap, PutsTheBottomRowOfThePictureFirst)
{
    // A red row above a blue one, five pixels wide (one byte of padding a row).
    const auto image = KrTextureImage::readBitmapFile(
        convert("-size 5x1 xc:red -size 5x1 xc:blue -append", "red-over-blue.bmp"));
    ASSERT_EQ(image->height(), 2);
    // Blue is the lower row of the picture, so it comes first in memory.
    Bytes expected = repeated({0, 0, 255}, 5);
    const Bytes red = repeated({255, 0, 0}, 5);
    expected.insert(expected.end(), red.begin(), red.end());
    EXPECT_EQ(image->pixels(), expected);
}

TEST_F(ImageMagickBitmap, ReadsTheLongerHeaderOfNewerFilesAsTheShortOne)
{
    const std::string picture = "-size 3x20 gradient:red-blue";
    // The gradient runs down the picture, so rows read from a wrong starting byte would differ
    // between the two files.
    EXPECT_EQ(KrTextureImage::readBitmapFile(convert(picture, "v5.bmp", "BMP"))->pixels(),
              KrTextureImage::readBitmapFile(convert(picture, "v3.bmp"))->pixels());
}

TEST_F(ImageMagickBitmap, ReadsTopDownRowsAsTheFlippedPicture)
{
    // The rows of a bottom-up file, declared top-down, show the picture upside down.
    const std::string picture = "-size 3x4 gradient:red-blue";
    std::string topDown = contents(convert(picture, "bottom-up.bmp"));
    // Only the sign of the height changes; the row bytes stay where they are.
    bitmap_bytes::patch(topDown, bitmap_bytes::offset::height, std::uint32_t(-4), 4);
    const auto flipped = KrTextureImage::readBitmapFile(convert(picture + " -flip", "flipped.bmp"));
    const auto image = readBytes(topDown);
    EXPECT_EQ(image->height(), 4);
    EXPECT_EQ(image->pixels(), flipped->pixels());
    // Guards the comparison above: if the picture looked the same upside down, a reader that
    // ignored the sign would pass too.
    EXPECT_NE(image->pixels(), KrTextureImage::readBitmapFile((folder.path() / "bottom-up.bmp").string())->pixels());

    // Only the copy in memory was patched, so the file on disk is still the bottom-up one. With
    // its image size set to 0, the row length must come from the width: 9 bytes, rounded up to 12.
    std::string sizeZero = contents((folder.path() / "bottom-up.bmp").string());
    bitmap_bytes::patch(sizeZero, bitmap_bytes::offset::sizeImage, 0, 4);
    EXPECT_EQ(readBytes(sizeZero)->pixels(),
              KrTextureImage::readBitmapFile((folder.path() / "bottom-up.bmp").string())->pixels());
}

TEST_F(ImageMagickBitmap, ReadsTheIndicesOfAnEightBitFileWhosePaletteGivesItsColours)
{
    // Twenty colours need 8 bits; three pixels a row need a byte of padding.
    const std::string picture = "-size 3x20 gradient:red-blue";
    // Without "-compress None" convert would run-length encode the rows, which the reader refuses,
    // as the last test shows.
    const std::string path = convert(picture + " -type Palette -compress None", "palette.bmp");
    const auto image = KrTextureImage::readBitmapFile(path);
    // The same picture in 24 bits gives the colours to expect. Both images hold the bottom row
    // first, so pixel i is the same spot in each.
    const auto colours = KrTextureImage::readBitmapFile(convert(picture, "colours.bmp"));
    ASSERT_EQ(image->bytesPerPixel(), 1);
    ASSERT_EQ(image->pixels().size(), 60u);
    const std::string file = contents(path);
    for (std::size_t i = 0; i < image->pixels().size(); ++i) {
        // Palette entries are blue, green, red, 0, after the 54 bytes of headers.
        const std::size_t entry = 54 + 4 * std::size_t(image->pixels()[i]);
        const Bytes paletteColour{std::uint8_t(file[entry + 2]), std::uint8_t(file[entry + 1]),
                                  std::uint8_t(file[entry])};
        // Pixel i covers bytes 3i to 3i + 2; the end of the range is exclusive.
        const Bytes colour(colours->pixels().begin() + std::ptrdiff_t(3 * i),
                           colours->pixels().begin() + std::ptrdiff_t(3 * i + 3));
        EXPECT_EQ(paletteColour, colour) << "pixel " << i;
    }
}

TEST_F(ImageMagickBitmap, RefusesTheRunLengthEncodingItWritesByDefaultForEightBits)
{
    // No compression is named here, so convert picks its own for a palette image.
    const std::string path = convert("-size 3x20 gradient:red-blue -type Palette", "encoded.bmp");
    try {
        KrTextureImage::readBitmapFile(path);
        ADD_FAILURE() << "a run-length encoded file was read";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "unsupported bitmap format");
        // The whole detail is compared, so the path, the compression number and the wording all
        // have to stay as they are.
        EXPECT_EQ(error.detail(), path + ": compression 1; only uncompressed rows (0) are read");
    }
}

} // namespace
