/*
 * Runs the tool's scene check command and compares the listing it prints: a line for each node,
 * indented by depth, then a line of counts. The fixture supplies a data folder, which the tests
 * fill with a scene from the writer, a fixed scene text or a set of broken ones. Most runs capture
 * standard error too, so an exact match also shows that nothing was written there, and a refusal
 * can be checked by its message.
 */
#include "scenefiles/SgSceneWriter.h"
#include "testing/SceneTesting.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SceneCommand : public ::testing::Test {
protected:
    std::string data() const { return " --data '" + folder.path().string() + "'"; }

    scene_testing::DataFolder folder;
};

TEST_F(SceneCommand, ListsASceneWrittenByTheWriter)
{
    const auto tops = scene_testing::sampleScene(scene_testing::standInTextures());
    // Stored in a subfolder but asked for by bare name below, so the lookup has to search deeper
    // than the top folder.
    folder.writePart("rooms/roomTable2.stb", SgSceneWriter::textFor(tops));
    const auto run = runRackmoorTool("scene check roomTable2.stb" + data(), true);
    EXPECT_EQ(run.status, 0);
    // Two blanks of indent stand for one level, and a node without a name prints its class alone.
    // The count of 20 nodes equals the number of lines above it, with cameraSwitch counted in both
    // places where it is listed.
    EXPECT_EQ(run.output, "SgPart \"room\"\n"
                          "  SgVertexShape \"table\" geometry=box.geo textures=wood.bmp,cloth.bmp\n"
                          "  SgVertexShape \"tableFrame\" geometry=box.geo\n"
                          "  SgPointGroup \"stars\" geometry=triangle.geo\n"
                          "  SgGroupNode \"lightHangerGroup\"\n"
                          "    SgSphere \"bulbGroup\" geometry=sphere textures=cloth.bmp\n"
                          "    SgSphere \"lampShade\" geometry=sphere\n"
                          "    SgSphere \"lampShadeRight\" geometry=sphere\n"
                          "    SgLight \"lampLight\"\n"
                          "    SgCylinder \"cue\" geometry=cylinder\n"
                          "  SgSwitchNode \"cameraSwitch\"\n"
                          "    SgSceneGraphNode \"cameraA\"\n"
                          "    SgGroupNode \"television\"\n"
                          "    SgPerspectiveCamera \"cameraC\"\n"
                          "SgLine \"laser\"\n"
                          "SgDefaultWorld \"world\"\n"
                          "  SgSwitchNode \"cameraSwitch\"\n"
                          "  SgSceneGraphNode \"light\"\n"
                          "SgRootNode \"spare\"\n"
                          "  SgGroupNode\n"
                          "nodes 20 geometries 5 textures 3\n");
}

TEST_F(SceneCommand, ReadsAFileGivenByItsPath)
{
    // Written with tree.write instead of writePart and then named by its full path, so no lookup
    // by name is involved.
    const auto path = folder.tree.write("elsewhere/den.stb", scene_testing::validScene);
    const auto run = runRackmoorTool("scene check '" + path.string() + "'" + data(), true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "SgPart \"room\"\n"
                          "  SgVertexShape \"table\" geometry=box.geo textures=wood.bmp\n"
                          "  SgSphere \"ball\" geometry=sphere\n"
                          "  SgSwitchNode \"cameraSwitch\"\n"
                          "    SgSceneGraphNode \"camera\"\n"
                          "nodes 5 geometries 2 textures 1\n");
}

TEST_F(SceneCommand, RefusesEachKindOfBadFileNamingTheFileAndThePlace)
{
    for (const auto& bad : scene_testing::badScenes()) {
        // Adds the name of the case to failures, since the checks are the same for each.
        SCOPED_TRACE(bad.name);
        const auto path = folder.tree.write("bad/" + bad.name + ".stb", bad.text);
        const auto run = runRackmoorTool("scene check '" + path.string() + "'" + data(), true);
        EXPECT_EQ(run.status, 2);
        // An error with a known place reads "FILE at PLACE: ", one without reads "FILE: ".
        const std::string where = path.string() + (bad.place.empty() ? ": " : " at " + bad.place + ": ");
        // Only the start of the message is compared: command, kind of error, file and place. The
        // wording after it may change freely.
        EXPECT_EQ(run.output.rfind("rackmoor-tool scene: " + bad.error + ": " + where, 0), 0u) << run.output;
    }
}

TEST_F(SceneCommand, RefusesWhatItCannotFindAndWrongArguments)
{
    const auto missing = runRackmoorTool("scene check nowhere.stb" + data(), true);
    EXPECT_EQ(missing.status, 2);
    // The check stops at "below " because the folder that follows differs from run to run.
    EXPECT_EQ(missing.output.rfind("rackmoor-tool scene: no such part file: nowhere.stb below ", 0), 0u)
        << missing.output;
    // A path that exists but is a folder must be refused like a file that does not.
    EXPECT_EQ(runRackmoorTool("scene check '" + folder.path().string() + "'", false).status, 2) << "a folder";
    EXPECT_EQ(runRackmoorTool("scene show x.stb", false).status, 2) << "unknown subcommand";
    EXPECT_EQ(runRackmoorTool("scene check", false).status, 2) << "no file";
}

} // namespace
