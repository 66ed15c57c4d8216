#include "assets/GameIcon.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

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
