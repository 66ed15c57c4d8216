/*
 * Checks where the playing area, the cushions and their pocket openings come from, and what the
 * detector receives. A layout is either the built-in default or derived from a geometry by looking
 * up named faces and vertices and passing their points through a transform to the world. installIn
 * then hands the cushions to a detector, whose bumpers the tests read back in a fixed order: low
 * y, high y, high x, low x.
 */
#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "physics/PgBumper.h"
#include "physics/PgCollisionDetector.h"
#include "physics/PgTableLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The geometry file's values are single-precision.
const double sidePocketLow = -0.7f;
// The float literal is widened to double and keeps its rounding, so 0.71f is not equal to 0.71.
// The openings are compared exactly and would not match if these were written as doubles.
const double sidePocketHigh = 0.71f;
const double cornerEnd = 11.01f;

TEST(PgTableLayout, TheDefaultTableIsTheSceneTableTurnedAQuarter)
{
    const auto table = PgTableLayout::defaultTable();
    EXPECT_EQ(table.minX, -6);
    EXPECT_EQ(table.maxX, 6);
    EXPECT_EQ(table.minY, -12);
    EXPECT_EQ(table.maxY, 12);
    EXPECT_EQ(table.surfaceZ, 0);
    EXPECT_DOUBLE_EQ(table.ballHeight(0.32), 0.32);
}

TEST(PgTableLayout, TheDetectorGetsTheFourCushionsWithTheirOpenings)
{
    auto detector = krNew<PgCollisionDetector>();
    PgTableLayout::defaultTable().installIn(*detector);
    const auto& bumpers = detector->bumpers();
    ASSERT_EQ(bumpers.size(), 4u);

    using Openings = std::vector<PgBumper::Opening>;
    struct Expected {
        Point2D start, stop, normal;
        Openings openings;
    };
    // An opening is a pair of coordinates along the cushion's axis, low end first, and not
    // distances from its start. The two long cushions run in opposite directions and yet share one
    // list, which holds a corner, the side pocket and the other corner.
    const Openings corners{{-6, -5}, {5, 6}};
    const Openings longSide{{-12, -11}, {sidePocketLow, sidePocketHigh}, {cornerEnd, 12}};
    const Expected expected[] = {
        {{-6, -12}, {6, -12}, {0, 1}, corners},
        {{6, 12}, {-6, 12}, {0, -1}, corners},
        {{6, 12}, {6, -12}, {-1, 0}, longSide},
        {{-6, -12}, {-6, 12}, {1, 0}, longSide},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("cushion " + std::to_string(i + 1));
        EXPECT_EQ(bumpers[i]->start(), expected[i].start);
        EXPECT_EQ(bumpers[i]->stop(), expected[i].stop);
        EXPECT_EQ(bumpers[i]->normal(), expected[i].normal);
        // The ranges are reached through something that can be empty, so this must stop the test
        // before the next line dereferences it.
        ASSERT_TRUE(bumpers[i]->pocketRanges());
        EXPECT_EQ(*bumpers[i]->pocketRanges(), expected[i].openings);
    }
}

/// A geometry with the table's named faces (quads around the given centres)
/// and named vertices, in the table's own coordinates.
std::shared_ptr<KrVertexGeometry> namedTableGeometry()
{
    auto geometry = KrVertexGeometry::create();
    const std::map<std::string, Point3D> faceCenters{{"back", {-12, 0, 0.16}},     {"front", {12, 0, 0.16}},
                                                     {"frontLeft", {6, 6, 0.16}}, {"frontRight", {6, -6, 0.16}},
                                                     {"surface", {0, 0, 0}}};
    int count = 0;
    for (const auto& [name, c] : faceCenters) {
        // The four offsets cancel out, so the middle of each quad is exactly the centre listed for
        // it.
        for (const Point3D corner : {Point3D(-0.5, -0.5, 0), Point3D(0.5, -0.5, 0), Point3D(0.5, 0.5, 0),
                                     Point3D(-0.5, 0.5, 0)})
            geometry->addVertexAt(c + corner);
        // Vertex indices count from 1, so the first face uses 1 to 4 and the next 5 to 8. The
        // named vertices are added only after all faces, which keeps this count in step.
        geometry->addFaceWithVertexIndices({count + 1, count + 2, count + 3, count + 4})->name(name);
        count += 4;
    }
    const std::map<std::string, Point3D> vertices{
        {"vertexBackLeft1", {-11, 6, 0}},   {"vertexBackLeft2", {-1, 6, 0}},    {"vertexBack1", {-12, -5, 0}},
        {"vertexBack2", {-12, 5, 0}},       {"vertexFrontLeft2", {1, 6, 0}},    {"vertexFrontLeft1", {11, 6, 0}},
        {"vertexFront2", {12, -5, 0}},      {"vertexFront1", {12, 5, 0}},       {"vertexFrontRight2", {1, -6, 0}},
        {"vertexFrontRight1", {11, -6, 0}}, {"vertexBackRight1", {-11, -6, 0}}, {"vertexBackRight2", {-1, -6, 0}},
    };
    for (const auto& [name, position] : vertices)
        geometry->addVertexAt(position)->name(name);
    return geometry;
}

TEST(PgTableLayout, IsDerivedFromTheTableShapesNamedFacesAndVerticesInTheWorld)
{
    // The table turned a quarter about z and raised by 2, as a scene might place it.
    const auto toWorld = [](const Point3D& p) { return Point3D(-p.y(), p.x(), p.z() + 2); };
    // The transform maps (x, y, z) to (-y, x, z + 2). The face "back" at (-12, 0) lands at y = -12
    // and gives minY, while "frontLeft" at (6, 6) lands at x = -6 and gives minX. The vertex at
    // (-12, -5) lands at (5, -12), where the corner opening from 5 to 6 begins.
    const auto table = PgTableLayout::fromTableGeometry(*namedTableGeometry(), toWorld);
    EXPECT_DOUBLE_EQ(table.minX, -6);
    EXPECT_DOUBLE_EQ(table.maxX, 6);
    EXPECT_DOUBLE_EQ(table.minY, -12);
    EXPECT_DOUBLE_EQ(table.maxY, 12);
    EXPECT_DOUBLE_EQ(table.surfaceZ, 2);

    auto detector = krNew<PgCollisionDetector>();
    table.installIn(*detector);
    using Openings = std::vector<PgBumper::Opening>;
    EXPECT_EQ(*detector->bumpers()[0]->pocketRanges(), (Openings{{-6, -5}, {5, 6}}));
    EXPECT_EQ(*detector->bumpers()[2]->pocketRanges(), (Openings{{-12, -11}, {-1, 1}, {11, 12}}));
    EXPECT_EQ(*detector->bumpers()[3]->pocketRanges(), (Openings{{-12, -11}, {-1, 1}, {11, 12}}));
}

TEST(PgTableLayout, ATableWithoutANamedPartCannotBePlayed)
{
    auto geometry = namedTableGeometry();
    // The vertex stays in place and only loses its name, so the refusal shows that parts are found
    // by name and not by position.
    geometry->vertexNamed("vertexBack2")->name("somethingElse");
    try {
        PgTableLayout::fromTableGeometry(*geometry, [](const Point3D& p) { return p; });
        FAIL() << "a missing vertex must be refused";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "No such vertex");
        EXPECT_NE(error.detail().find("vertexBack2"), std::string::npos) << error.detail();
    }
}

} // namespace
