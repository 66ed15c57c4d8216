/*
 * Runs the tool's pick command, which names the shape and the face, edge or vertex seen at a
 * pixel. SetUp writes a cube file into a fresh temporary folder, and the tests pick on it by path
 * or by name, then on scene files, and compare the printed line. The last test covers refusals,
 * whose messages go to standard error and are captured for that reason.
 */
#include "geometry/SgGeometryWriter.h"
#include "testing/SceneTesting.h"
#include "testing/TemporaryFolder.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A unit cube, seen by rackmoor-tool view's camera from +x, -y and +z: its
/// top face (1), its front face (4, y = -0.5) on the left and its right face
/// (6, x = 0.5) meet in vertex 2 at the centre of the window.
class PickCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file lies below GEOMETRY so that a run given the folder as --data can also find it
        // by its bare name.
        cubeFile = tree.write("GEOMETRY/cube.geo", SgGeometryWriter::bytesFor(*scene_testing::unitCube())).string();
    }

    /// What the tool prints for a pick on the cube at 400 x 300.
    std::string pickOnCube(const std::string& pixel) const
    {
        // The path is quoted to remain one word even with blanks in it; the pixel is not, so that
        // "200 60" splits into X and Y.
        const auto run = runRackmoorTool("pick '" + cubeFile + "' " + pixel + " --size 400x300", false);
        EXPECT_EQ(run.status, 0) << pixel;
        return run.output;
    }

    TemporaryFolder tree;
    std::string cubeFile;
};

TEST_F(PickCommand, PrintsTheFaceEdgeOrVertexUnderThePixelOrNothing)
{
    struct Case {
        std::string pixel;
        std::string line;
    };
    // Rows count downwards from the top, and the centre of 400 x 300 is 200,150. Going up from
    // there meets the top face, 80 columns left or right the side faces, and straight down the
    // edge those two share. 399,299 is the last pixel of the window: valid, but beside the cube.
    for (const Case& c : std::vector<Case>{{"200 60", "shape cube SgVertexShape face 1\n"},
                                           {"120 150", "shape cube SgVertexShape face 4\n"},
                                           {"280 150", "shape cube SgVertexShape face 6\n"},
                                           {"200 150", "shape cube SgVertexShape vertex 2\n"},
                                           {"200 220", "shape cube SgVertexShape edge 12\n"},
                                           {"5 5", "nothing\n"},
                                           {"399 299", "nothing\n"}})
        EXPECT_EQ(pickOnCube(c.pixel), c.line) << "at " << c.pixel;
}

TEST_F(PickCommand, FindsAFileByNameAndNamesTheShapesOfAScene)
{
    const auto byName = runRackmoorTool("pick cube.geo 200 60 --size 400x300 --data '" + tree.path().string() + "'", false);
    EXPECT_EQ(byName.output, "shape cube SgVertexShape face 1\n");

    // The sample scene's room holds a table (a box) with a ball inside; without the table, the ball shows.
    const scene_testing::DataFolder data;
    data.writePart("den.stb", scene_testing::validScene);
    auto withoutTable = nlohmann::json::parse(scene_testing::validScene);
    // Replaces the child list of the first object, the room, so that the table is no longer drawn
    // in front of the ball.
    withoutTable["objects"][0]["children"] = {4, 10};
    data.writePart("ball.stb", withoutTable.dump());
    // 80,60 is the centre of the 160 x 120 window.
    const std::string inData = " 80 60 --size 160x120 --data '" + data.path().string() + "'";
    EXPECT_EQ(runRackmoorTool("pick den.stb" + inData, false).output, "shape table SgVertexShape vertex 2\n");
    const auto ball = runRackmoorTool("pick ball.stb" + inData, false);
    EXPECT_EQ(ball.status, 0);
    EXPECT_EQ(ball.output, "shape ball SgSphere\n") << "a sphere has no components";
}

TEST_F(PickCommand, RefusesBadArgumentsAndFilesItCannotRead)
{
    const std::string file = "'" + cubeFile + "'";
    // Columns and rows count from 0, so 10 is already outside a window of 10 x 10, whose last is
    // 9. The other cases leave out a number, give one that is not a whole number or is negative,
    // or add a word too many.
    for (const std::string& arguments : std::vector<std::string>{"", file, file + " 10", file + " x 10", file + " 10 -1",
                                                                  file + " 1024 10", file + " 10 10 --size 10x10",
                                                                  file + " 1.5 2", file + " 1 2 3", file + " 1 2 --bogus"}) {
        const auto run = runRackmoorTool("pick " + arguments, true);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: rackmoor-tool pick FILE X Y"), std::string::npos)
            << arguments << ": " << run.output;
    }
    const auto bad = tree.write("bad.geo", "not a geometry file").string();
    const auto run = runRackmoorTool("pick '" + bad + "' 1 1", true, withoutDisplay);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(bad), std::string::npos) << "names the file, before it asks for a display: " << run.output;
    // Returning, rather than skipping, lets the checks above still count on Windows.
    if (!runsCanLackADisplay())
        return;
    const auto noDisplay =
        runRackmoorTool("pick '" + cubeFile + "' 1 1", true, withoutDisplay);
    EXPECT_EQ(noDisplay.status, 2);
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the text.
    EXPECT_EQ(noDisplay.output.rfind("rackmoor-tool pick: no display", 0), 0u) << noDisplay.output;
}

} // namespace
