/*
 * Runs the tool's bmp command on bitmaps written into a temporary folder and compares its output
 * and exit status. The flag given to runRackmoorTool adds standard error to the captured output,
 * so the error test sets it.
 */
#include "testing/BitmapFileBytes.h"
#include "testing/TemporaryFolder.h"
#include "textures/KrBitmapWriter.h"
#include "textures/KrTextureImage.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

namespace {

TEST(BmpCommand, PrintsTheSizeAndTheFirstPixelAsTheTextureGetsThem)
{
    TemporaryFolder folder;
    // Bottom row first: the first pixel is red 30, green 20, blue 10.
    const auto image = KrTextureImage::create(3, 2, 3, {30, 20, 10, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3});
    // The file lies in a folder below BITMAPS, so the later run by bare name has to search below
    // the data folder.
    const auto file = folder.path() / "BITMAPS" / "Pool" / "1.bmp";
    folder.makeFolder("BITMAPS/Pool");
    KrBitmapWriter::writeToFilename(*image, file.string());
    const std::string expected = "width: 3\nheight: 2\nbytes per pixel: 3\nfirst pixel: 30 20 10\n";
    EXPECT_EQ(runRackmoorTool("bmp info '" + file.string() + "'", false).output, expected);

    const auto byName = runRackmoorTool("bmp info 1.bmp --data '" + folder.path().string() + "'", false);
    EXPECT_EQ(byName.status, 0);
    EXPECT_EQ(byName.output, expected);

    // A negative height marks a bitmap whose rows are stored top first. The row of 9 is therefore
    // the top one and the row of 4 the bottom one; with the bottom row first, the first pixel is
    // 4, and the height prints as 2.
    const auto grey = folder.write("grey.bmp", bitmap_bytes::file({.width = 1, .height = -2, .bitCount = 8}, "",
                                                                  bitmap_bytes::row8({9}) + bitmap_bytes::row8({4})));
    EXPECT_EQ(runRackmoorTool("bmp info '" + grey.string() + "'", false).output,
              "width: 1\nheight: 2\nbytes per pixel: 1\nfirst pixel: 4\n");
}

TEST(BmpCommand, ReportsTheReadersErrorWithStatusTwo)
{
    TemporaryFolder folder;
    const auto file = folder.write("deep.bmp", bitmap_bytes::file({.bitCount = 32}, "", std::string(4, '\0')));
    const auto run = runRackmoorTool("bmp info '" + file.string() + "'", true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "rackmoor-tool bmp: unsupported bitmap format: " + file.string() +
                              ": 32 bits per pixel; 8 and 24 are read\n");

    // The folder exists but holds no missing.bmp, so the lookup itself is what fails.
    EXPECT_EQ(runRackmoorTool("bmp info missing.bmp --data '" + folder.path().string() + "'", false).status, 2);
    EXPECT_EQ(runRackmoorTool("bmp info", false).status, 2) << "no file";
    EXPECT_EQ(runRackmoorTool("bmp show x.bmp", false).status, 2) << "unknown subcommand";
}

} // namespace
