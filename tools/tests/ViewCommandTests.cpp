/*
 * Runs the tool's view command, which draws a geometry or scene file, and judges it mainly by the
 * pixels of the screenshots it writes. SetUp writes a cube into a fresh temporary folder;
 * screenshotOf runs the tool, reads the picture back and hands it to the test, which samples it
 * with pixel. Other tests match the printed frame and overdraw figures, or check the status and
 * message of refusals. Some runs take the display variables away, to show which errors come before
 * a display is needed.
 */
#include "geometry/SgGeometryWriter.h"
#include "platform/gui/ImageFile.h"
#include "testing/SceneTesting.h"
#include "testing/TemporaryFolder.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <regex>
#include <string>

namespace {

using Rgb = std::array<std::uint8_t, 3>;

class ViewCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Placed one folder below GEOMETRY so that finding cube.geo by name has to search
        // subfolders.
        cubeFile = tree.write("GEOMETRY/shapes/cube.geo", SgGeometryWriter::bytesFor(*scene_testing::unitCube())).string();
    }

    // One path for all runs of a test: each new screenshot overwrites the last, so a picture has
    // to be read before the next run.
    std::string shot() const { return (tree.path() / "shot.png").string(); }

    /// The screenshot written by a run with these further arguments.
    platform::RgbImage screenshot(const std::string& arguments) const { return screenshotOf(cubeFile, arguments); }
    platform::RgbImage screenshotOf(const std::string& file, const std::string& arguments) const
    {
        // The further arguments stay unquoted so that they split into separate options.
        const auto run = runRackmoorTool("view '" + file + "' --screenshot '" + shot() + "' " + arguments, false);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "") << "nothing on standard output";
        const auto image = platform::ImageFile::read(shot());
        EXPECT_TRUE(image) << "no picture at " << shot();
        // ASSERT cannot be used in a function that returns a value, so after a failed read the
        // test goes on with a default image.
        return image.value_or(platform::RgbImage{});
    }

    /// The pixel at a column and a row counted from the top.
    static Rgb pixel(const platform::RgbImage& image, int x, int y)
    {
        // Rows are stored from the bottom, three bytes to a pixel, so the row is turned over
        // first. In a 160 x 120 image, column 80 of row 60 starts at ((120 - 1 - 60) * 160 + 80) *
        // 3 = 28560.
        const auto at = std::size_t(((image.height - 1 - y) * image.width + x) * 3);
        return {image.rgbRowsFromBottom.at(at), image.rgbRowsFromBottom.at(at + 1), image.rgbRowsFromBottom.at(at + 2)};
    }
    // Equal channels above 40 tell a lit surface without colour from the black background.
    static bool isLitGrey(const Rgb& rgb) { return rgb[0] > 40 && rgb[0] == rgb[1] && rgb[1] == rgb[2]; }

    TemporaryFolder tree;
    std::string cubeFile;
};

TEST_F(ViewCommand, AScreenshotShowsTheObjectLitAtTheCentreOnBlack)
{
    // Without --size the window is 1024 x 768.
    const auto image = screenshot("");
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 768);
    EXPECT_TRUE(isLitGrey(pixel(image, 512, 384))) << int(pixel(image, 512, 384)[0]);
    for (const auto& [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}})
        EXPECT_EQ(pixel(image, x, y), (Rgb{0, 0, 0})) << x << "," << y;
}

TEST_F(ViewCommand, TheWholeBoxIsInViewAtAnySize)
{
    // Much taller than wide, so a view fitted to the height alone would cut the box off at the
    // sides.
    const auto image = screenshot("--size 120x300");
    ASSERT_EQ(image.width, 120);
    ASSERT_EQ(image.height, 300);
    // A border that is black all the way round shows that no part of the box reaches the edge of
    // the picture.
    for (int x = 0; x < image.width; ++x)
        for (const int y : {0, image.height - 1})
            EXPECT_EQ(pixel(image, x, y), (Rgb{0, 0, 0})) << x << "," << y;
    for (int y = 0; y < image.height; ++y)
        for (const int x : {0, image.width - 1})
            EXPECT_EQ(pixel(image, x, y), (Rgb{0, 0, 0})) << x << "," << y;
    EXPECT_TRUE(isLitGrey(pixel(image, 60, 150)));
}

TEST_F(ViewCommand, TheCameraCanBePlacedAndAimed)
{
    const auto centred = screenshot("--size 200x200 --camera 0,-6,0 --look-at 0,0,0");
    EXPECT_TRUE(isLitGrey(pixel(centred, 100, 100))) << "the front face, head on";
    // Aiming at z = 1 from 6 away, the centre line is at a height of about 0.92 where it passes
    // the cube's front at y = -0.5. The cube ends at 0.5, so the centre shows background and the
    // cube appears lower down.
    const auto above = screenshot("--size 200x200 --camera 0,-6,0 --look-at 0,0,1");
    EXPECT_EQ(pixel(above, 100, 100), (Rgb{0, 0, 0}));
    EXPECT_TRUE(isLitGrey(pixel(above, 100, 170))) << "the cube below the centre";
}

TEST_F(ViewCommand, ShowsASceneFileByPathOrByName)
{
    const scene_testing::DataFolder data;
    const auto path = data.writePart("rooms/den.stb", scene_testing::validScene).string();
    const std::string inData = "--size 160x120 --data '" + data.path().string() + "'";
    // The same file, once by its path and once by bare name through --data, must give the same
    // kind of picture.
    for (const auto& file : {path, std::string("den.stb")}) {
        const auto image = screenshotOf(file, inData);
        ASSERT_EQ(image.width, 160) << file;
        EXPECT_NE(pixel(image, 80, 60), (Rgb{0, 0, 0})) << file << ": the scene at the centre";
        for (const auto& [x, y] : {std::pair{0, 0}, {159, 0}, {0, 119}, {159, 119}})
            EXPECT_EQ(pixel(image, x, y), (Rgb{0, 0, 0})) << file << " at " << x << "," << y;
    }
}

TEST_F(ViewCommand, RefusesASceneFileItCannotReadBeforeItAsksForADisplay)
{
    const scene_testing::DataFolder data;
    // Version 2 is refused, and with no display available the message must still be about the
    // file.
    const auto path = data.writePart("broken.stb", R"({"format": "rackmoor-scene", "version": 2})").string();
    const auto run = runRackmoorTool("view '" + path + "' --data '" + data.path().string() + "'", true,
                                     withoutDisplay);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.rfind("rackmoor-tool: bad scene file: " + path, 0), 0u) << run.output;

    // A well-formed scene that reads without error but holds nothing to draw, which is a refusal
    // of its own.
    const auto empty = data.writePart("empty.stb", R"({"format": "rackmoor-scene", "version": 1, "root": [0],
        "objects": [{"class": "SgPart", "name": "nothing"}]})").string();
    const auto nothing = runRackmoorTool("view '" + empty + "' --data '" + data.path().string() + "' --screenshot '"
                                         + shot() + "'", true);
    EXPECT_EQ(nothing.status, 2);
    EXPECT_NE(nothing.output.find("nothing to show: " + empty + " has no shape"), std::string::npos) << nothing.output;
}

TEST_F(ViewCommand, FramesPrintsItsLine)
{
    const auto run = runRackmoorTool("view '" + cubeFile + "' --size 64x48 --frames 5", false);
    EXPECT_EQ(run.status, 0);
    // The figures depend on the machine, so only their form is checked: three decimals for the
    // seconds, one for the rate. regex_match has to match the whole output, so further lines would
    // fail.
    EXPECT_TRUE(std::regex_match(run.output, std::regex("frames 5 seconds [0-9]+\\.[0-9]{3} frames/s [0-9]+\\.[0-9]\n")))
        << run.output;
}

TEST_F(ViewCommand, OverdrawCountsTheFragmentsOfEveryPixel)
{
    // A cube shows only its front faces, one fragment on each pixel it
    // covers: as many fragments as the screenshot has pixels that are not
    // background.
    const auto image = screenshot("--size 160x120");
    std::uint64_t covered = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            covered += pixel(image, x, y) != Rgb{0, 0, 0};
    // Makes sure the cube covers a fair part of the picture; two counts of zero would otherwise
    // agree.
    ASSERT_GT(covered, 1000u);

    // The size must be that of the screenshot above for the counts to be comparable. This run
    // overwrites its file, but that picture is already in memory.
    const auto run = runRackmoorTool("view '" + cubeFile + "' --size 160x120 --overdraw --screenshot '" + shot() + "'", false);
    EXPECT_EQ(run.status, 0);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(run.output, match,
                                 std::regex("fragments ([0-9]+) pixels 19200 per-pixel ([0-9]+\\.[0-9]{2})\n")))
        << run.output;
    EXPECT_EQ(std::stoull(match[1]), covered);
    // Two printed decimals are off by at most 0.005, and the tolerance is just above that. For
    // example, 5000 fragments on 19200 pixels are 0.2604, printed as 0.26.
    EXPECT_NEAR(std::stod(match[2]), double(covered) / 19200, 0.006);
    // The picture: black where nothing was drawn, one step of grey for one fragment.
    const auto counts = platform::ImageFile::read(shot());
    ASSERT_TRUE(counts);
    EXPECT_EQ(pixel(*counts, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(*counts, 80, 60), (Rgb{31, 31, 31}));
}

TEST_F(ViewCommand, RefusesAFileItCannotReadWithTheReadersMessage)
{
    const auto bad = tree.write("bad.geo", "not a geometry file").string();
    const auto run = runRackmoorTool("view '" + bad + "' --screenshot '" + shot() + "'", true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.rfind("rackmoor-tool: ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find(bad), std::string::npos) << "names the file: " << run.output;

    const auto missing = runRackmoorTool("view missing.geo --data '" + tree.path().string() + "'", true);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("no such geometry file: missing.geo"), std::string::npos) << missing.output;
    // The same --data folder serves a name that exists, so the refusal above was about the name
    // and not the folder.
    EXPECT_EQ(runRackmoorTool("view cube.geo --data '" + tree.path().string() + "' --screenshot '" + shot() + "'", false)
                  .status,
              0)
        << "a name found below the geometry folder";
}

TEST_F(ViewCommand, SaysSoWhenThereIsNoDisplay)
{
    // The whole test depends on a run without a display, so it is skipped where there cannot be
    // one.
    if (!runsCanLackADisplay())
        GTEST_SKIP() << "a desktop is always there";
    const auto run = runRackmoorTool("view '" + cubeFile + "'", true, withoutDisplay);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "rackmoor-tool view: no display (DISPLAY is not set); the view needs a display (xvfb-run "
                          "gives one)\n");
}

TEST_F(ViewCommand, RefusesBadOptions)
{
    // The empty entry stands for a run without a file. --frames is refused together with
    // --screenshot or --overdraw, although those two work together.
    for (const std::string options : {"", "--size 0x10", "--size 10", "--size 10x10x", "--frames 0", "--frames x",
                                      "--camera 1,2", "--look-at 1,2,3,4", "--camera", "--frames 2 --screenshot a.png",
                                      "--overdraw --frames 2", "--bogus"}) {
        // For the empty entry the blank after "view" adds no word, so the tool gets the command
        // alone.
        const auto run = runRackmoorTool("view " + (options.empty() ? options : "'" + cubeFile + "' " + options), true);
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.output.find("usage: rackmoor-tool view FILE"), std::string::npos) << options << ": " << run.output;
    }
    // The options are valid here and the folder does not exist, so the failure comes from writing
    // the picture and the message names its path.
    const auto unwritable = runRackmoorTool("view '" + cubeFile + "' --screenshot /nonexistent-folder/shot.png", true);
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.output.find("cannot write /nonexistent-folder/shot.png"), std::string::npos)
        << unwritable.output;
}

} // namespace
