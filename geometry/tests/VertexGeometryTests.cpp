/*
 * Pins down how a mesh of shared vertices, edges and faces keeps its derived data in step with its
 * parts. A helper builds the meshes; the tests then read indices, normals, edges, boxes or the
 * vertex-to-face table. Two calls drive the updates: componentsChanged numbers vertices and faces,
 * finds edges, sets face and vertex normals and drops the kept box, while changed recomputes
 * normals, edge normals included, and leaves the box alone. Because faces share vertex objects,
 * moving or replacing a vertex reaches the faces around it, and a clone must point to its own
 * copies throughout.
 */
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"

#include "foundation/KrError.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using Loops = std::vector<std::vector<int>>;

/// A geometry built as the file reader builds one: vertices, faces by
/// 1-based vertex numbers, then componentsChanged.
std::shared_ptr<KrVertexGeometry> mesh(const std::vector<Point3D>& positions, const Loops& loops)
{
    // Vertices go in before faces because a face's numbers are checked against the vertices
    // present when it is added. The closing componentsChanged sets indices, normals and edges;
    // tests that need the state before it build their geometry by hand.
    auto geometry = KrVertexGeometry::create();
    for (const auto& p : positions)
        geometry->addVertexAt(p);
    for (const auto& loop : loops)
        geometry->addFaceWithVertexIndices(loop);
    geometry->componentsChanged();
    return geometry;
}

/// Two triangles in the plane z = 0 sharing the edge from vertex 2 to vertex 3.
std::shared_ptr<KrVertexGeometry> twoTriangles()
{
    // Both loops run counterclockwise seen from +z, so both normals are (0, 0, 1) and the shared
    // edge is walked from 2 to 3 in one and from 3 to 2 in the other.
    return mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{1, 2, 3}, {2, 4, 3}});
}

const std::vector<Point3D> cubeCorners{{-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5},
                                       {-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5}};
// The loops are front, back, top, bottom, left and right, each wound so that its normal points out
// of the cube.
const Loops cubeQuads{{1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2}, {1, 4, 8, 5}, {2, 6, 7, 3}};

TEST(VertexGeometryNormals, FaceNormalsFollowTheRightHandRule)
{
    // In the first square the sides (-2, 0, 0) and (0, -2, 0) have the cross product (0, 0, 4),
    // hence (0, 0, 1). The loop whose first three points lie on a line still has a plane, found at
    // a later corner: (1, 0, 0) x (-1, 1, 0) = (0, 0, 1). Loops without a plane give the zero
    // vector.
    struct Case {
        const char* what;
        std::vector<Point3D> loop;
        Point3D expected;
    } cases[] = {
        {"a square listed clockwise from above", {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}, {0, 0, 1}},
        {"the same square the other way round", {{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}, {0, 0, -1}},
        {"a degenerate first corner", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {0, 0, 1}},
        {"a long thin triangle", {{0, 0, 0}, {0, 1000, 0}, {0, 0, 0.001}}, {1, 0, 0}},
        {"two vertices", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}},
        {"three collinear vertices", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}, {0, 0, 0}},
        {"one vertex", {{4, 5, 6}}, {0, 0, 0}},
        {"no vertex", {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<SgVertex>> vertices;
        for (const auto& p : c.loop)
            vertices.push_back(SgVertex::create(p));
        auto face = SgFace::create(vertices);
        face->computeNormal();
        expectNear(face->normal(), c.expected, 1e-12);
    }
}

TEST(VertexGeometryNormals, VertexNormalsAverageTheirFacesAndAreZeroWithoutOne)
{
    // Vertex 5 belongs to no face; vertices 6 and 7 only to a degenerate face.
    auto geometry = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {9, 9, 9}, {5, 0, 0}, {6, 0, 0}},
                         {{1, 2, 3}, {1, 2, 4}, {6, 7}});
    const auto& v = geometry->vertices();
    expectNear(v[2]->normal(), {0, 0, 1}, 1e-12);                                 // only the floor triangle
    // The wall 1 2 4 has the normal (1, 0, 0) x (-1, 0, 1) = (0, -1, 0); added to the floor's (0,
    // 0, 1) and brought to length 1 this gives (0, -1, 1) / sqrt(2).
    expectNear(v[0]->normal(), Point3D(0, -1, 1) / std::sqrt(2.0), 1e-12);        // floor and wall, unweighted
    expectNear(v[4]->normal(), {0, 0, 0}, 1e-12);
    expectNear(v[5]->normal(), {0, 0, 0}, 1e-12);
    expectNear(geometry->faces()[2]->normal(), {0, 0, 0}, 1e-12);

    // Opposite faces cancel out: the vertex normal is the zero vector, not NaN.
    auto sheet = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {3, 2, 1}});
    // (0, 0, 1) and (0, 0, -1) add up to a vector of length zero, which must not be divided by
    // that length.
    expectNear(sheet->vertices()[0]->normal(), {0, 0, 0}, 1e-12);
}

TEST(VertexGeometryNormals, EdgeNormalsComeOnlyWithChanged)
{
    auto geometry = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 2, 3}, {1, 2, 4}});
    const auto shared = geometry->faces()[0]->edges()[0];  // from vertex 1 to vertex 2
    EXPECT_FALSE(shared->normal()) << "componentsChanged leaves edges without normals";
    geometry->changed();
    expectNear(shared->normal(), Point3D(0, -1, 1) / std::sqrt(2.0), 1e-12);
    expectNear(geometry->faces()[0]->edges()[1]->normal(), {0, 0, 1}, 1e-12);
}

TEST(VertexGeometryNormals, ChangedRecomputesNormalsAfterAMove)
{
    auto geometry = twoTriangles();
    geometry->vertices()[3]->position({1, 1, -1});
    geometry->changed();
    const auto n = *geometry->faces()[1]->normal();
    // The moved triangle's sides (0, 1, -1) and (-1, 0, 1) have the cross product (1, 1, 1), so x
    // comes to 1 / sqrt(3).
    EXPECT_GT(n.x(), 0) << "the second triangle now tilts";
    expectNear(geometry->faces()[0]->normal(), {0, 0, 1}, 1e-12);
}

TEST(VertexGeometryEdges, AdjacentFacesShareOneEdgeObject)
{
    auto geometry = twoTriangles();
    // Two triangles have six sides; the one in common is counted once.
    EXPECT_EQ(geometry->edges().size(), 5u);
    const auto& first = geometry->faces()[0]->edges();
    const auto& second = geometry->faces()[1]->edges();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(first[1], second[2]) << "vertices 2-3 and 3-2 are one edge";
    // Edge i joins vertex i and the vertex after it.
    const auto& v = geometry->vertices();
    EXPECT_TRUE(*first[0] == *SgEdge::vertex1Vertex2(v[0], v[1]));
    EXPECT_TRUE(*first[2] == *SgEdge::vertex1Vertex2(v[0], v[2])) << "the loop closes from the last to the first";
    // Equality ignores the direction of an edge, so the hash must too, or a hashed lookup would
    // miss the edge walked the other way.
    EXPECT_EQ(first[1]->hash(), SgEdge::vertex1Vertex2(v[2], v[1])->hash());
    EXPECT_EQ(geometry->facesWithEdge(*first[1]), geometry->faces());
    EXPECT_EQ(geometry->facesWithEdge(*first[0]).size(), 1u);

    auto cube = mesh(cubeCorners, cubeQuads);
    // Six quads have 24 sides, and two faces meet at each edge: 24 / 2 = 12.
    EXPECT_EQ(cube->edges().size(), 12u);
}

TEST(VertexGeometryEdges, EdgesAreComputedOnFirstRequest)
{
    auto geometry = KrVertexGeometry::create();
    for (const auto& p : cubeCorners)
        geometry->addVertexAt(p);
    for (const auto& loop : cubeQuads)
        geometry->addFaceWithVertexIndices(loop);
    // No componentsChanged has run, so the faces have no edges and the vertices no numbers; the
    // call to edges() below fills in the edge lists of the faces as well as its own.
    EXPECT_TRUE(geometry->faces()[0]->edges().empty());
    EXPECT_FALSE(geometry->vertices()[0]->index());
    EXPECT_EQ(geometry->edges().size(), 12u);
    EXPECT_EQ(geometry->faces()[0]->edges().size(), 4u);
}

TEST(VertexGeometryComponents, IndicesAreListPositions)
{
    auto geometry = twoTriangles();
    EXPECT_EQ(geometry->vertices()[3]->index(), 4);
    EXPECT_EQ(geometry->faces()[1]->index(), 2);
    // Numbers count from 1, as in the loops passed in, so a face gives back the list it was made
    // from.
    EXPECT_EQ(geometry->faces()[1]->vertexIndicies(), (std::vector<int>{2, 4, 3}));
    EXPECT_EQ(geometry->allVertexIndicesForFaces(), (std::vector<int>{1, 2, 3, 2, 4, 3}));
    EXPECT_FALSE(geometry->edges()[0]->index());
}

TEST(VertexGeometryComponents, UniformFaces)
{
    EXPECT_FALSE(KrVertexGeometry::create()->hasUniformFaces()) << "no faces";
    EXPECT_FALSE(mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{1, 2, 3}, {1, 2, 3, 4}})->hasUniformFaces());
    EXPECT_TRUE(twoTriangles()->isAllTriangles());
    EXPECT_FALSE(twoTriangles()->isAllQuads());
    auto quads = mesh(cubeCorners, {cubeQuads.begin(), cubeQuads.begin() + 4});
    EXPECT_TRUE(quads->isAllQuads());
    EXPECT_EQ(quads->verticesPerFace(), 4u);

    // The answer is kept until componentsChanged.
    auto geometry = twoTriangles();
    EXPECT_TRUE(geometry->hasUniformFaces());
    // A quad now sits among triangles, yet the kept answer stays true: whoever adds faces must
    // call componentsChanged before asking again.
    geometry->addFaceWithVertexIndices({1, 2, 4, 3});
    EXPECT_TRUE(geometry->hasUniformFaces());
    geometry->componentsChanged();
    EXPECT_FALSE(geometry->hasUniformFaces());
}

TEST(VertexGeometryComponents, VertexToFacesTable)
{
    auto geometry = twoTriangles();
    const auto& v = geometry->vertices();
    const auto& f = geometry->faces();
    EXPECT_EQ(geometry->facesWithVertex(v[1]), f);
    EXPECT_EQ(geometry->facesWithVertex(v[3]), std::vector{f[1]});

    geometry->associateVertexWithFace(v[3], f[1]);
    EXPECT_EQ(geometry->facesWithVertex(v[3]).size(), 1u) << "a face joins a vertex's set once";
    geometry->unAssociateVertexFromFace(v[3], f[0]);
    EXPECT_EQ(geometry->facesWithVertex(v[3]).size(), 1u) << "removing a face it does not have";
    geometry->unAssociateVertexFromFace(v[3], f[1]);
    EXPECT_TRUE(geometry->facesWithVertex(v[3]).empty());
    geometry->unAssociateVertexFromFace(v[3], f[1]);  // no entry: nothing happens
    // The vertex normal is taken from this table: with the last entry gone it becomes zero,
    // replacing the (0, 0, 1) set by componentsChanged.
    geometry->computeVertexNormal(v[3]);
    expectNear(v[3]->normal(), {0, 0, 0}, 1e-12);
}

TEST(VertexGeometryComponents, AddingAndRemovingVertices)
{
    auto geometry = KrVertexGeometry::create();
    auto vertex = SgVertex::create({1, 2, 3});
    EXPECT_EQ(geometry->addVertex(vertex), vertex);
    geometry->addVertex(vertex);
    EXPECT_EQ(geometry->vertices().size(), 1u) << "the same object is added once";
    geometry->addVertexAt({0, 0, 0});
    EXPECT_EQ(geometry->vertices().size(), 2u);

    try {
        // The first number is valid and the second is not, so a face must not be added until its
        // whole loop has been checked.
        geometry->addFaceWithVertexIndices({1, 3});
        FAIL() << "index 3 of 2 vertices";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "index out of range");
        EXPECT_NE(error.detail().find("vertex 3 of 2"), std::string::npos) << error.detail();
    }
    EXPECT_THROW(geometry->addFaceWithVertexIndices({0}), KrError);
    EXPECT_TRUE(geometry->faces().empty()) << "a refused face is not added";

    geometry->removeVertex(vertex);
    EXPECT_EQ(geometry->vertices().size(), 1u);
    try {
        geometry->removeVertex(vertex);
        FAIL() << "the vertex is gone";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "not found");
    }
}

TEST(VertexGeometryComponents, ReplacingAVertexMergesCorners)
{
    auto geometry = twoTriangles();
    // Copies of the lists, not references: replaceVertexWith removes the old vertex from the
    // geometry's list, and the test still needs it afterwards.
    const auto v = geometry->vertices();
    const auto f = geometry->faces();

    // Vertex 4 becomes vertex 2, which the second triangle already has.
    geometry->replaceVertexWith(v[3], v[1]);
    // Putting 2 in place of 4 would turn 2 4 3 into 2 2 3, with a side of length zero, so the old
    // corner is dropped and 2 3 remains.
    EXPECT_EQ(f[1]->vertices(), (std::vector{v[1], v[2]})) << "the loop is one shorter";
    EXPECT_EQ(geometry->vertices().size(), 3u);
    EXPECT_TRUE(geometry->facesWithVertex(v[3]).empty());
    EXPECT_EQ(geometry->facesWithVertex(v[1]), f);
    EXPECT_EQ(v[3]->index(), 4) << "indices wait for componentsChanged";
    geometry->componentsChanged();
    EXPECT_EQ(f[1]->vertexIndicies(), (std::vector<int>{2, 3}));

    // A replacement not yet in the loop takes the old vertex's place.
    auto other = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {{1, 2, 3}});
    const auto w = other->vertices();
    other->replaceVertexWith(w[0], w[3]);
    // The order of the loop decides the direction of its normal, so the newcomer must stand in the
    // same slot.
    EXPECT_EQ(other->faces()[0]->vertices(), (std::vector{w[3], w[1], w[2]}));
    EXPECT_EQ(other->facesWithVertex(w[3]), other->faces());

    // Replacing a vertex by itself, or one from elsewhere, changes nothing.
    other->replaceVertexWith(w[3], w[3]);
    EXPECT_EQ(other->vertices().size(), 3u);
    EXPECT_THROW(other->replaceVertexWith(SgVertex::create(), w[1]), KrError);
    EXPECT_EQ(other->faces()[0]->vertices(), (std::vector{w[3], w[1], w[2]}));
}

TEST(VertexGeometryComponents, FaceLoops)
{
    auto geometry = twoTriangles();
    const auto& v = geometry->vertices();
    const auto face = geometry->faces()[1];  // 2 4 3
    EXPECT_EQ(face->vertexAfter(v[2]), v[1]) << "the first follows the last";
    EXPECT_EQ(face->vertexAfter(v[1]), v[3]);
    // Places in the loop count from 1, which leaves 0 free to mean that the vertex is not there;
    // vertexAfter throws in that case instead.
    EXPECT_EQ(face->localVertexIndexOf(v[2]), 3);
    EXPECT_EQ(face->localVertexIndexOf(v[0]), 0);
    EXPECT_THROW(face->vertexAfter(v[0]), KrError);
    EXPECT_EQ(face->centerPoint(), Point3D(2.0 / 3, 2.0 / 3, 0));
    EXPECT_TRUE(v[1]->isAssociatedWith(*face));
    EXPECT_FALSE(v[0]->isAssociatedWith(*face));
    EXPECT_TRUE(face->edges()[0]->isAssociatedWith(*face));
    EXPECT_FALSE(geometry->faces()[0]->edges()[0]->isAssociatedWith(*face));
}

TEST(VertexGeometryComponents, NamesAreLookedUp)
{
    auto geometry = twoTriangles();
    geometry->faces()[1]->name("surface");
    geometry->vertices()[2]->name("corner");
    geometry->vertices()[3]->name("corner");
    EXPECT_EQ(geometry->faceNamed("surface"), geometry->faces()[1]);
    EXPECT_EQ(geometry->vertexNamed("corner"), geometry->vertices()[2]) << "the first match";
    EXPECT_EQ(geometry->faces()[0]->vertexNamed("corner"), geometry->vertices()[2]);
    // A face answers null for an unknown name, while the geometry throws, so the two lookups need
    // different handling.
    EXPECT_EQ(geometry->faces()[0]->vertexNamed("nowhere"), nullptr);
    try {
        geometry->faceNamed("pocket");
        FAIL();
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "No such face");
    }
    try {
        geometry->vertexNamed("pocket");
        FAIL();
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "No such vertex");
    }
}

TEST(VertexGeometryComponents, ComponentNormalsAreStoredAsUnitVectors)
{
    auto edge = SgEdge::vertex1Vertex2(SgVertex::create({0, 0, 0}), SgVertex::create({3, 4, 0}));
    edge->normal({0, 0, 5});
    EXPECT_EQ(edge->normal(), Point3D(0, 0, 1));
    // The zero vector has no direction and is kept as it is instead of being divided by its
    // length.
    edge->normal({0, 0, 0});
    EXPECT_EQ(edge->normal(), Point3D(0, 0, 0));
    EXPECT_DOUBLE_EQ(edge->length(), 5);
    EXPECT_EQ(edge->centerPoint(), Point3D(1.5, 2, 0));

    auto vertex = SgVertex::create();
    vertex->normal({0, 0, 5});
    EXPECT_EQ(vertex->normal(), Point3D(0, 0, 5)) << "a vertex keeps its normal as given";
}

TEST(VertexGeometryShape, ScalingAFaceKeepsItInItsPlane)
{
    auto square = mesh({{0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}}, {{1, 2, 3, 4}});
    // Each corner moves away from the centre (1, 1, 2) to twice its distance: 0 becomes 1 + 2 * (0
    // - 1) = -1 and 2 becomes 3.
    square->faces()[0]->scaleBy(2);
    EXPECT_EQ(square->vertexPositions(), (std::vector<Point3D>{{-1, -1, 2}, {3, -1, 2}, {3, 3, 2}, {-1, 3, 2}}));

    // A tilted triangle shrinks about its centre within its plane x + z = 1.
    auto tilted = mesh({{0, 0, 1}, {1, 0, 0}, {0, 3, 1}}, {{1, 2, 3}});
    const auto face = tilted->faces()[0];
    const Point3D center = face->centerPoint();
    face->scaleBy(0.5);
    for (const auto& p : tilted->vertexPositions())
        EXPECT_NEAR(p.x() + p.z(), 1, 1e-12);
    expectNear(face->centerPoint(), center, 1e-12);
    // With the centre at (1/3, 1, 2/3), halving takes (1, 0, 0) to (2/3, 1/2, 1/3), which still
    // has x + z = 1.
    expectNear(tilted->vertices()[1]->position(), (Point3D(1, 0, 0) + center) / 2, 1e-12);
}

TEST(VertexGeometryShape, MovingAFaceMovesEachVertexOnce)
{
    auto geometry = twoTriangles();
    geometry->faces()[1]->moveBy({0, 0, 1});
    // Each corner lies on two sides of the face, so a move carried out side by side would shift it
    // by 2. Vertices 2 and 3 also belong to the first triangle, which changes along with them.
    EXPECT_EQ(geometry->vertexPositions(), (std::vector<Point3D>{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}));
}

TEST(VertexGeometryShape, FacePlanePositions)
{
    // First vertex at the origin of the frame, x along the first side, y = normal x x.
    auto geometry = mesh({{1, 1, 1}, {1, 3, 1}, {-1, 3, 1}}, {{1, 2, 3}});
    const auto face = geometry->faces()[0];
    // The first side makes x = (0, 1, 0) and the normal is (0, 0, 1), so y = (-1, 0, 0). The third
    // vertex lies (-2, 2, 0) from the first, which gives (2, 2).
    EXPECT_EQ(face->xyPlanePositionsOfVertices(), (std::vector<Point2D>{{0, 0}, {2, 0}, {2, 2}}));
    EXPECT_EQ(face->xyPlanePositionsOf({{1, 1, 7}}), (std::vector<Point2D>{{0, 0}})) << "off-plane distance drops";
    // One vertex has no side to lay x along, so the frame fails even with no points to convert.
    EXPECT_THROW(SgFace::create({SgVertex::create()})->xyPlanePositionsOf({}), KrError);
}

TEST(VertexGeometryShape, BoundingBoxIsKeptUntilComponentsChange)
{
    auto geometry = twoTriangles();
    const auto box = geometry->boundingBox();
    EXPECT_EQ(box->origin(), Point3D(0, 0, 0));
    EXPECT_EQ(box->corner(), Point3D(1, 1, 0));
    geometry->vertices()[3]->position({4, 4, 4});
    geometry->changed();
    // Compares pointers: the same box object must come back although a vertex now lies outside it.
    EXPECT_EQ(geometry->boundingBox(), box) << "changed keeps the box";
    geometry->componentsChanged();
    EXPECT_EQ(geometry->boundingBox()->corner(), Point3D(4, 4, 4));
    EXPECT_THROW(KrVertexGeometry::create()->boundingBox(), KrError);
}

TEST(VertexGeometryShape, PackedArraysAreBuiltOnce)
{
    auto geometry = twoTriangles();
    const std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    EXPECT_EQ(geometry->vertexArray(), positions);
    EXPECT_EQ(geometry->normalArray(), (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}));
    // Both arrays were asked for above, so they exist before the vertex moves; neither call below
    // rebuilds the positions.
    geometry->vertices()[0]->position({9, 9, 9});
    geometry->changed();
    geometry->componentsChanged();
    EXPECT_EQ(geometry->vertexArray(), positions) << "kept for the life of the geometry";
}

TEST(VertexGeometryShape, AnnouncesChanges)
{
    struct Listener : KrAbstractObject {
        std::vector<std::string> heard;
        std::shared_ptr<KrVertexGeometry> from;
        void onChanged(std::shared_ptr<KrVertexGeometry> g)
        {
            heard.push_back("changed");
            from = g;
        }
        void onComponentsChanged(std::shared_ptr<KrVertexGeometry> g)
        {
            heard.push_back("components");
            from = g;
        }
    };
    auto geometry = twoTriangles();
    auto listener = std::make_shared<Listener>();
    geometry->whenSendTo(KrVertexGeometry::changedEvent, &Listener::onChanged, listener);
    geometry->whenSendTo(KrVertexGeometry::componentsChangedEvent, &Listener::onComponentsChanged, listener);
    geometry->changed();
    geometry->componentsChanged();
    // One entry per call: componentsChanged does not announce changed as well. The call made
    // inside the helper came before the listener was attached.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"changed", "components"}));
    EXPECT_EQ(listener->from, geometry);
}

TEST(VertexGeometryCopies, CloneRefersToItsOwnComponents)
{
    auto geometry = twoTriangles();
    geometry->filename("two.geo");
    geometry->faces()[0]->name("left");
    geometry->vertices()[1]->name("shared");
    geometry->boundingBox();
    // Box and edge normals are filled in first, so the clone is taken from a geometry that has
    // these kept values too.
    geometry->changed();

    auto copy = std::dynamic_pointer_cast<KrVertexGeometry>(geometry->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), "two.geo");
    ASSERT_EQ(copy->vertices().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(copy->vertices()[i], geometry->vertices()[i]);
        EXPECT_EQ(copy->vertices()[i]->position(), geometry->vertices()[i]->position());
        EXPECT_EQ(copy->vertices()[i]->index(), geometry->vertices()[i]->index());
    }
    const auto& copiedVertices = copy->vertices();
    // A clone that copied the lists but not the links would leave its faces pointing at the
    // original's vertices and edges; this looks up each one in the copy's own lists.
    for (const auto& face : copy->faces()) {
        for (const auto& vertex : face->vertices())
            EXPECT_NE(std::find(copiedVertices.begin(), copiedVertices.end(), vertex), copiedVertices.end());
        for (const auto& edge : face->edges()) {
            EXPECT_NE(std::find(copy->edges().begin(), copy->edges().end(), edge), copy->edges().end());
            EXPECT_TRUE(edge->vertex1() == face->vertices()[0] || edge->vertex1() == face->vertices()[1]
                        || edge->vertex1() == face->vertices()[2]);
        }
    }
    EXPECT_EQ(copy->faces()[0]->edges()[1], copy->faces()[1]->edges()[2]) << "still one shared edge";
    EXPECT_EQ(copy->facesWithVertex(copy->vertices()[1]), copy->faces());
    // The table is keyed by the copy's vertices; the original's are unknown to it and give an
    // empty result.
    EXPECT_TRUE(copy->facesWithVertex(geometry->vertices()[1]).empty());
    EXPECT_EQ(copy->faceNamed("left"), copy->faces()[0]);
    EXPECT_EQ(copy->vertexNamed("shared"), copy->vertices()[1]);
    EXPECT_NE(copy->boundingBox(), geometry->boundingBox());

    copy->vertices()[0]->moveBy({0, 0, 5});
    copy->replaceVertexWith(copy->vertices()[3], copy->vertices()[1]);
    // Editing the copy, by moving a vertex and by merging two, must not reach the original.
    EXPECT_EQ(geometry->vertices()[0]->position(), Point3D(0, 0, 0));
    EXPECT_EQ(geometry->vertices().size(), 4u);
    EXPECT_EQ(geometry->faces()[1]->vertexCount(), 3u);
}

TEST(VertexGeometryCopies, MinimalClonesCarryPositionNormalAndIndexOnly)
{
    auto geometry = twoTriangles();
    geometry->vertices()[0]->name("named");
    const auto vertex = geometry->vertices()[0]->cloneMinimal();
    EXPECT_EQ(vertex->position(), Point3D(0, 0, 0));
    EXPECT_EQ(vertex->normal(), geometry->vertices()[0]->normal());
    EXPECT_EQ(vertex->index(), 1);
    EXPECT_FALSE(vertex->name());

    const auto face = geometry->faces()[1]->cloneMinimal();
    EXPECT_EQ(face->vertexPositions(), geometry->faces()[1]->vertexPositions());
    EXPECT_EQ(face->normal(), geometry->faces()[1]->normal());
    EXPECT_NE(face->vertices()[0], geometry->faces()[1]->vertices()[0]);

    const auto edge = geometry->edges()[0]->cloneMinimal();
    EXPECT_EQ(edge->vertex1()->position(), geometry->edges()[0]->vertex1()->position());
    EXPECT_NE(edge->vertex1(), geometry->edges()[0]->vertex1());
}

TEST(VertexGeometryDump, TerseDefinition)
{
    auto geometry = mesh({{1, -0.5, 0.1}, {1.0 / 3, 100, 1e-5}, {-2, 123456789012.0, 0}}, {{1, 2, 3}, {3, 2}});
    std::ostringstream out;
    geometry->writeDefinitionTerseOn(out);
    // Numbers have at most nine significant digits, and whole ones get a trailing .0, as in 100.0;
    // very small or large values use an exponent. A space follows the last number before the CR
    // LF, and faces are written as 1-based vertex numbers.
    EXPECT_EQ(out.str(),
              "<vertices>\r\n"
              "1.0 -0.5 0.1 \r\n"
              "0.333333333 100.0 1e-05 \r\n"
              "-2.0 1.23456789e+11 0.0 \r\n"
              "<faces>\r\n"
              "1 2 3 \r\n"
              "3 2 \r\n");
}

} // namespace
