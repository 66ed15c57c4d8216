#include "assets/GameIcon.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Rgb {
    int red, green, blue;
};

Rgb pixelAt(const platform::RgbImage& image, int x, int yFromTop)
{
    const std::size_t at = (std::size_t(image.height - 1 - yFromTop) * image.width + x) * 3;
    return {image.rgbRowsFromBottom[at], image.rgbRowsFromBottom[at + 1], image.rgbRowsFromBottom[at + 2]};
}

TEST(GameIcon, IsTheEightBallOnTheClothAtEverySize)
{
    for (const int size : GameIcon::sizes()) {
        const auto icon = GameIcon::draw(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.rgbRowsFromBottom.size(), std::size_t(size) * size * 3);
        const Rgb corner = pixelAt(icon, 0, 0);
        EXPECT_GT(corner.green, corner.red + 50) << size << ": the cloth is green";
        const Rgb ball = pixelAt(icon, size / 2, size / 2 + size * 3 / 10);
        EXPECT_LT(ball.red + ball.green + ball.blue, 60) << size << ": the ball is black below its disc";
        // Between the digit and the disc's edge.
        const Rgb disc = pixelAt(icon, static_cast<int>(size / 2 - size * 0.155), size / 2);
        EXPECT_GT(disc.red + disc.green + disc.blue, 600) << size << ": the disc is white";
    }
}

TEST(GameIcon, WritesTheIconThemesFolders)
{
    TemporaryFolder folder;
    GameIcon::writeTheme(folder.path());
    for (const int size : GameIcon::sizes()) {
        const auto file = folder.path() / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "rackmoor.png";
        const auto read = platform::ImageFile::read(file.string());
        ASSERT_TRUE(read) << file;
        EXPECT_EQ(read->width, size);
    }
}

} // namespace

namespace {

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(GameIcon, IconFileListsEveryPictureWhereItLies)
{
    const std::string file = GameIcon::iconFile();
    const auto& sizes = GameIcon::iconFileSizes();
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(littleEndian(file, 0, 2), 0u);
    EXPECT_EQ(littleEndian(file, 2, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(littleEndian(file, 4, 2), sizes.size());
    std::size_t expectedOffset = 6 + 16 * sizes.size();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const auto side = static_cast<std::uint32_t>(sizes[i]);
        // A side of 256 is written as 0, the byte's only way to hold it.
        EXPECT_EQ(littleEndian(file, entry, 1), side % 256) << side;
        EXPECT_EQ(littleEndian(file, entry + 6, 2), 32u) << side;
        const auto size = littleEndian(file, entry + 8, 4);
        const auto offset = littleEndian(file, entry + 12, 4);
        EXPECT_EQ(offset, expectedOffset) << side;
        const std::uint32_t maskRow = (side + 31) / 32 * 4;
        EXPECT_EQ(size, 40 + side * side * 4 + maskRow * side) << side;
        ASSERT_LE(offset + size, file.size()) << side;
        EXPECT_EQ(littleEndian(file, offset + 8, 4), side * 2) << side << ": the height counts both masks";
        // The bottom-left pixel, blue first, is the drawing's.
        const auto drawn = GameIcon::draw(sizes[i]);
        EXPECT_EQ(littleEndian(file, offset + 40, 1), drawn.rgbRowsFromBottom[2]) << side;
        EXPECT_EQ(littleEndian(file, offset + 42, 1), drawn.rgbRowsFromBottom[0]) << side;
        EXPECT_EQ(littleEndian(file, offset + 43, 1), 0xffu) << side << ": opaque";
        expectedOffset += size;
    }
    EXPECT_EQ(expectedOffset, file.size());
}

TEST(GameIcon, IconFileReadsBackAsItsFirstPicture)
{
    TemporaryFolder folder;
    const auto file = folder.path() / "rackmoor.ico";
    GameIcon::writeIconFile(file);
    const auto read = platform::ImageFile::read(file.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, GameIcon::iconFileSizes().front());
    const Rgb corner = pixelAt(*read, 0, 0);
    EXPECT_GT(corner.green, corner.red + 50) << "the cloth is green";
}

} // namespace
