/*
 * Checks how planar and face maps turn vertex positions into texture coordinates, and how a map
 * keeps, packs, emits and copies them. The projection tests build a small geometry with
 * geometryOf, let a map compute coordinates from it and compare them with hand-worked values
 * through coordinatesNear. Expected refusals run inside errorTextOf, which turns a KrError into a
 * text to compare. One test also reads GL's own state, so the fixture is GlTest.
 */
#include "textures/KrFaceTextureMap.h"
#include "textures/KrPlanarTextureMap.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "gl/KrOpenglLibrary.h"
#include "math/KrPlane.h"
#include "math/KrTransform.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Coordinates = std::vector<Point2D>;

// Vertices go in before faces because a loop names its vertices by number, counting from 1: {1, 2,
// 3, 4} uses the whole of a four-vertex geometry.
std::shared_ptr<KrVertexGeometry> geometryOf(const std::vector<Point3D>& positions,
                                             const std::vector<std::vector<int>>& loops = {})
{
    auto geometry = KrVertexGeometry::create();
    for (const auto& p : positions)
        geometry->addVertexAt(p);
    for (const auto& loop : loops)
        geometry->addFaceWithVertexIndices(loop);
    geometry->componentsChanged();
    return geometry;
}

::testing::AssertionResult coordinatesNear(const Coordinates& actual, const Coordinates& expected)
{
    // The sizes must agree before the loop, which indexes both lists by the same i.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " coordinates, " << expected.size() << " expected";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i].x - expected[i].x) > 1e-6 || std::abs(actual[i].y - expected[i].y) > 1e-6)
            return ::testing::AssertionFailure() << "coordinate " << i + 1 << " is (" << actual[i].x << ", "
                                                 << actual[i].y << "), expected (" << expected[i].x << ", "
                                                 << expected[i].y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Answers "no error" when the call returns normally, so a refusal that fails to come shows up as a
// mismatch of texts. Exceptions of other types pass through to the test framework.
template <class Call>
std::string errorTextOf(Call call)
{
    try {
        call();
    } catch (const KrError& error) {
        return error.text();
    }
    return "no error";
}

using TextureMapTest = GlTest;

// The axis decides which two directions become s and t: z gives (x, y), x gives (y, z) and y gives
// (z, x). The third vertex tells them apart: along y it gets z first, (2 - 1) / 4 = 0.25, then x,
// (0 + 2) / 4 = 0.5.
TEST_F(TextureMapTest, APlanarMapSpreadsTheBoundingBoxSeenAlongItsAxisOverTheUnitSquare)
{
    // The box spans x from -2 to 2, y from 0 to 1 and z from 1 to 5.
    const auto geometry = geometryOf({{-2, 0, 1}, {2, 1, 5}, {0, 0.5, 2}});
    struct Case {
        char axis;
        Coordinates expected;
    };
    for (const auto& c : std::vector<Case>{{'z', {{0, 0}, {1, 1}, {0.5, 0.5}}},
                                           {'x', {{0, 0}, {1, 1}, {0.5, 0.25}}},
                                           {'y', {{0, 0}, {1, 1}, {0.25, 0.5}}}}) {
        auto map = krNew<KrPlanarTextureMap>();
        map->projectionAxis(c.axis);
        map->setCoordinatesFor(*geometry);
        ASSERT_TRUE(map->coordinates());
        EXPECT_TRUE(coordinatesNear(*map->coordinates(), c.expected)) << "along " << c.axis;
    }
}

TEST_F(TextureMapTest, APlanarMapTransformsThePositionsButNotTheBox)
{
    const auto geometry = geometryOf({{-2, 0, 1}, {2, 1, 5}, {0, 0.5, 2}});
    auto map = krNew<KrPlanarTextureMap>();
    map->projectionAxis('z');
    // The position is scaled, then measured against the untransformed box: x = -2 becomes -4, and
    // (-4 + 2) / 4 = -0.5.
    map->scale({2, 2, 2});
    map->setCoordinatesFor(*geometry);
    // Twice the size: the bitmap repeats twice across the geometry, from the box's corner.
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{-0.5, 0}, {1.5, 2}, {0.5, 1}}));

    map->scale({1, 1, 1});
    map->position({1, 0, 0});
    map->setCoordinatesFor(*geometry);
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{0.25, 0}, {1.25, 1}, {0.75, 0.5}}));
}

TEST_F(TextureMapTest, APlanarMapRefusesAFlatBoxAndAMissingAxis)
{
    auto map = krNew<KrPlanarTextureMap>();
    // Both vertices have y = 0, so the box has no extent in y. It can be projected along y but not
    // along z, which would divide by that extent.
    const auto flat = geometryOf({{0, 0, 0}, {1, 0, 2}});
    EXPECT_EQ(errorTextOf([&] { map->setCoordinatesFor(*flat); }), "map has no projection axis");
    EXPECT_EQ(errorTextOf([&] { map->projectionAxis('w'); }), "no such projection axis");
    map->projectionAxis('z');
    EXPECT_EQ(errorTextOf([&] { map->setCoordinatesFor(*flat); }), "division by zero");
    EXPECT_FALSE(map->coordinates()) << "nothing is set after a failure";
    map->projectionAxis('y');
    map->setCoordinatesFor(*flat);
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{0, 0}, {1, 1}}));
    EXPECT_EQ(map->projectionPlane()->normal(), Point3D(0, 1, 0));
}

TEST_F(TextureMapTest, AFaceMapLaysTheFaceFlatFromItsFirstVertex)
{
    // A 2 x 3 rectangle in the plane x = 1, its first edge along y.
    const auto geometry = geometryOf({{1, 0, 0}, {1, 2, 0}, {1, 2, 3}, {1, 0, 3}}, {{1, 2, 3, 4}});
    const auto& face = *geometry->faces().front();
    auto map = krNew<KrFaceTextureMap>();
    map->setCoordinatesFor(face);
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{0, 0}, {2, 0}, {2, 3}, {0, 3}}));

    // Sets the scale to one over the face's extents, 1 / 2 and 1 / 3. The scale stays in the map,
    // so the later setCoordinatesFor uses it too.
    map->setDefaultCoordinatesFor(face);
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(map->scale(), Point3D(0.5, 1.0 / 3, 1));

    // The transform applies after the scale: moving it shifts the bitmap.
    map->position({0.5, 0, 0});
    // The second vertex gets 2 * 0.5 + 0.5 = 1.5; moving before scaling would give 1.25.
    map->setCoordinatesFor(face);
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}));
}

TEST_F(TextureMapTest, ADefaultFaceMapStartsAtTheFirstVertexAndSpansTheFaceOnce)
{
    // The third vertex lies before the first along the first edge: 3 wide, 1 high.
    const auto geometry = geometryOf({{0, 0, 0}, {2, 0, 0}, {-1, 1, 0}}, {{1, 2, 3}});
    auto map = krNew<KrFaceTextureMap>();
    // Along the first edge the vertices lie at 0, 2 and -1, so the scale is 1 / 3. The origin
    // stays at the first vertex, not the leftmost, which leaves the third at -1 / 3.
    map->setDefaultCoordinatesFor(*geometry->faces().front());
    EXPECT_TRUE(coordinatesNear(*map->coordinates(), {{0, 0}, {2.0 / 3, 0}, {-1.0 / 3, 1}}));

    const auto line = geometryOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2, 3}});
    EXPECT_EQ(errorTextOf([&] { map->setDefaultCoordinatesFor(*line->faces().front()); }), "division by zero");
}

TEST_F(TextureMapTest, CoordinatesAreEmittedOneByOneOrPackedUntilTheyChange)
{
    auto map = krNew<KrFaceTextureMap>();
    EXPECT_FALSE(map->hasCoordinates());
    EXPECT_TRUE(map->coordinateArray().empty());
    map->coordinates(Coordinates{});
    EXPECT_FALSE(map->hasCoordinates()) << "an empty list";

    map->coordinates(Coordinates{{0.25, 0.5}, {1, 2}});
    EXPECT_TRUE(map->hasCoordinates());
    EXPECT_EQ(map->coordinateArray(), (std::vector<float>{0.25f, 0.5f, 1, 2}));
    map->coordinates(Coordinates{{3, 4}});
    EXPECT_EQ(map->coordinateArray(), (std::vector<float>{3, 4})) << "the packed array follows the coordinates";

    map->coordinates(Coordinates{{0.25, 0.5}, {1, 2}});
    // Coordinates are numbered from 1, so 2 emits (1, 2), and 0 and 3 are the nearest numbers
    // outside.
    map->renderTextureCoordinate(2);
    // GL answers four components, s, t, r and q, so the array must hold four although two are
    // compared.
    float current[4] = {};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
    EXPECT_EQ(current[0], 1);
    EXPECT_EQ(current[1], 2);
    for (const int outside : {0, 3})
        EXPECT_EQ(errorTextOf([&] { map->renderTextureCoordinate(outside); }), "index out of range");

    // Switched on by hand first, so that the check shows unApply switching it off.
    Opengl.enable(GL_TEXTURE_2D);
    map->unApply();
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
}

TEST_F(TextureMapTest, ACopyOfAMapHasItsOwnTransform)
{
    auto map = krNew<KrPlanarTextureMap>();
    map->projectionAxis('x');
    map->coordinates(Coordinates{{1, 2}});
    const auto copy = krDeepClone(map);
    // Were the transform shared, scaling the copy below would scale the original too.
    EXPECT_NE(copy->transform(), map->transform());
    EXPECT_EQ(copy->projectionAxis(), 'x');
    EXPECT_TRUE(coordinatesNear(*copy->coordinates(), {{1, 2}}));
    copy->scale({3, 3, 3});
    EXPECT_EQ(map->scale(), Point3D(1, 1, 1));
}

} // namespace
