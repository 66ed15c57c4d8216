/*
 * Runs the geo command on a small triangle that the geometry writer turns into bytes, so the
 * writer and the tool's reader are tested against each other. The same bytes serve for a good
 * file, found by path and by name, and for a damaged one.
 */
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgGeometryWriter.h"
#include "geometry/SgVertex.h"
#include "testing/TemporaryFolder.h"
#include "tools/tests/ToolRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fixture of its own, and with it a fresh temporary folder.
class GeoCommand : public ::testing::Test {
protected:
    // Starts with a space so that it can be appended to a command; without it the tool uses its
    // own data folder.
    std::string data() const { return " --data '" + tree.path().string() + "'"; }

    /// A named triangle, written with the geometry writer.
    std::string triangleBytes() const
    {
        auto geometry = KrVertexGeometry::create();
        geometry->addVertexAt({0, 0, 0});
        geometry->addVertexAt({1, 0, 0});
        geometry->addVertexAt({0, 0.5, 2});
        geometry->addFaceWithVertexIndices({1, 2, 3})->name("surface");
        // Faces number vertices from 1, but this index counts from 0, so the name goes to vertex
        // 2, as the dump shows.
        geometry->vertices()[1]->name("vertexFront1");
        return SgGeometryWriter::bytesFor(*geometry);
    }

    TemporaryFolder tree;
};

// The comparison is exact, including the space before each line end in the number rows and the
// carriage returns.
const char* const triangleDump = "<vertices>\r\n"
                                 "0.0 0.0 0.0 \r\n"
                                 "1.0 0.0 0.0 \r\n"
                                 "0.0 0.5 2.0 \r\n"
                                 "<faces>\r\n"
                                 "1 2 3 \r\n"
                                 "<face names>\r\n"
                                 "1 surface\r\n"
                                 "<vertex names>\r\n"
                                 "2 vertexFront1\r\n";

TEST_F(GeoCommand, DumpsAFileByPathOrByName)
{
    const auto path = tree.write("GEOMETRY/props/triangle.geo", triangleBytes());
    const auto byPath = runRackmoorTool("geo dump '" + path.string() + "'", true);
    EXPECT_EQ(byPath.status, 0);
    EXPECT_EQ(byPath.output, triangleDump);

    // The capital T and the props folder show that the lookup ignores case and searches
    // subfolders.
    const auto byName = runRackmoorTool("geo dump Triangle.geo" + data(), true);
    EXPECT_EQ(byName.status, 0);
    EXPECT_EQ(byName.output, triangleDump);
}

TEST_F(GeoCommand, RefusesABadFileWithTheReadersError)
{
    std::string bytes = triangleBytes();
    // The offset fits this triangle's bytes; a change to triangleBytes can move it.
    bytes[74] = 9;  // the first vertex number of the face
    const auto path = tree.write("bad.geo", bytes);
    const auto run = runRackmoorTool("geo dump '" + path.string() + "'", true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output,
              "rackmoor-tool: index out of range: " + path.string() + " at byte 74: face 1 refers to vertex 9 of 3\n")
        << "the reader's error alone, nothing on standard output";
}

TEST_F(GeoCommand, RefusesWhatItCannotFind)
{
    tree.makeFolder("GEOMETRY");
    const auto missing = runRackmoorTool("geo dump missing.geo" + data(), true);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("no such geometry file: missing.geo"), std::string::npos) << missing.output;
    EXPECT_EQ(runRackmoorTool("geo dump '" + tree.path().string() + "'", false).status, 2) << "a folder";
    EXPECT_EQ(runRackmoorTool("geo show x.geo", false).status, 2) << "unknown subcommand";
    EXPECT_EQ(runRackmoorTool("geo dump", false).status, 2) << "no file";
}

} // namespace
