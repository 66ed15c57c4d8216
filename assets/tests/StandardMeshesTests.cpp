#include "assets/StandardMeshes.h"

#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "math/KrBoundingBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<std::vector<int>> loopsOf(const KrVertexGeometry& geometry)
{
    std::vector<std::vector<int>> loops;
    for (const auto& face : geometry.faces())
        loops.push_back(face->vertexIndicies());
    return loops;
}

TEST(StandardMeshesTest, BoxesShareTheirCornersAndFaceOppositeWays)
{
    const auto box = StandardMeshes::box();
    const auto inverted = StandardMeshes::invertedBox();
    EXPECT_EQ(box->vertexPositions(), inverted->vertexPositions());
    EXPECT_EQ(box->vertexPositions().front(), Point3D(-0.5, -0.5, 0.5));
    EXPECT_EQ(box->vertexPositions().back(), Point3D(-0.5, 0.5, -0.5));
    EXPECT_EQ(loopsOf(*box), (std::vector<std::vector<int>>{
                                 {1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2}, {1, 4, 8, 5}, {2, 6, 7, 3}}));
    EXPECT_EQ(loopsOf(*inverted), (std::vector<std::vector<int>>{
                                      {4, 3, 2, 1}, {7, 8, 5, 6}, {8, 7, 3, 4}, {2, 6, 5, 1}, {5, 8, 4, 1}, {3, 7, 6, 2}}));
    for (std::size_t i = 0; i < box->faces().size(); ++i) {
        const Point3D outward = *box->faces()[i]->normal();
        EXPECT_GT(outward.dotProduct(box->faces()[i]->centerPoint()), 0) << "box face " << i + 1;
        EXPECT_EQ(*inverted->faces()[i]->normal(), -outward) << "inverted face " << i + 1;
    }
}

TEST(StandardMeshesTest, UnitSquareFacesUp)
{
    const auto square = StandardMeshes::unitSquare();
    EXPECT_EQ(square->vertexPositions(),
              (std::vector<Point3D>{{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}}));
    EXPECT_EQ(*square->faces().front()->normal(), Point3D(0, 0, 1));
}

TEST(StandardMeshesTest, IcosahedronIsRegularWithOutwardTriangles)
{
    const auto icosahedron = StandardMeshes::icosahedron();
    ASSERT_EQ(icosahedron->vertices().size(), 12u);
    ASSERT_EQ(icosahedron->faces().size(), 20u);
    EXPECT_NEAR(icosahedron->vertices()[0]->position().x(), -0.5257, 1e-4);
    EXPECT_NEAR(icosahedron->vertices()[0]->position().z(), 0.8507, 1e-4);
    for (const auto& vertex : icosahedron->vertices())
        EXPECT_NEAR(vertex->position().r(), 1, 1e-6);
    for (const auto& face : icosahedron->faces()) {
        EXPECT_EQ(face->vertexCount(), 3u);
        EXPECT_GT(face->normal()->dotProduct(face->centerPoint()), 0);
        const auto p = face->vertexPositions();
        EXPECT_NEAR((p[0] - p[1]).r(), 1.0515, 1e-4) << "edges all of one length";
    }
}

TEST(StandardMeshesTest, PoolLightHasItsTopRimAndExtent)
{
    const auto light = StandardMeshes::poolLight();
    ASSERT_EQ(light->vertices().size(), 16u);
    ASSERT_EQ(light->faces().size(), 9u);
    const auto box = light->computeBoundingBox();
    EXPECT_NEAR(box->origin()->x(), -1.673, 1e-6);
    EXPECT_NEAR(box->corner()->x(), 1.656, 1e-6);
    EXPECT_NEAR(box->origin()->y(), -0.938, 1e-6);
    EXPECT_NEAR(box->corner()->y(), 0.944, 1e-6);
    EXPECT_NEAR(box->origin()->z(), -0.568, 1e-6);
    EXPECT_NEAR(box->corner()->z(), 0.019, 1e-6);
    const auto top = light->faces().back();
    EXPECT_EQ(top->vertexIndicies(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(*top->normal(), Point3D(0, 0, 1));
    for (int i = 0; i < 8; ++i) {
        const auto side = light->faces()[std::size_t(i)];
        const Point3D n = *side->normal();
        EXPECT_GT(n.z(), 0) << "side " << i + 1 << " slopes down and out";
        EXPECT_GT(Point3D(n.x(), n.y(), 0).dotProduct(side->centerPoint()), 0) << "side " << i + 1 << " faces out";
    }
}

} // namespace
