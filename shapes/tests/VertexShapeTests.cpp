/*
 * Tests shapes made of vertices: vertex shapes, point groups and lines. A vertex shape looks up
 * named components in its geometry and keeps colours and maps in its configuration, so the tests
 * check that the two stay on the same geometry when it is replaced, made private or cloned. The
 * first tests run without a GL fixture, while those for boxes, texture coordinates and line
 * drawing use one. The line test reads pixels back to see what was drawn.
 */
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "shapes/SgLine.h"
#include "shapes/SgPointGroup.h"
#include "shapes/SgVertexShape.h"
#include "shapes/tests/ShapeTesting.h"
#include "testing/GlPixels.h"
#include "testing/GlTestEnvironment.h"
#include "textures/KrFaceTextureMap.h"
#include "textures/KrPlanarTextureMap.h"

#include <gtest/gtest.h>

namespace {

/// A unit square in the plane z = 0 from two triangles, with a named corner and face.
std::shared_ptr<KrVertexGeometry> square()
{
    auto geometry = KrVertexGeometry::create();
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(1, 1, 0)})
        geometry->addVertexAt(p);
    geometry->addFaceWithVertexIndices({1, 2, 3});
    geometry->addFaceWithVertexIndices({2, 4, 3});
    geometry->componentsChanged();
    // List positions count from 0 while the face indices above count from 1, so this is vertex 4
    // at (1, 1, 0), and the next line names the second face.
    geometry->vertices()[3]->name("corner");
    geometry->faces()[1]->name("upper");
    return geometry;
}

// Runs the action and returns the text of the KrError it throws, or "no error" if it returns
// normally, so a missing error shows up as a plain text mismatch. Exceptions of other types pass
// through to the test.
template <class Action>
std::string errorTextOf(Action action)
{
    try {
        action();
    } catch (const KrError& error) {
        return error.text();
    }
    return "no error";
}

TEST(VertexShapes, ANewVertexShapeHasNoGeometryButAVertexConfiguration)
{
    auto shape = SgVertexShape::create();
    EXPECT_TRUE(shape->isVertexShape());
    EXPECT_FALSE(shape->isQuadricShape());
    EXPECT_EQ(shape->geometry(), nullptr);
    const auto& config = *shape->geometryConfig();
    EXPECT_EQ(typeid(config), typeid(SgVertexGeometryConfig));
    EXPECT_EQ(errorTextOf([&] { shape->dimension(); }), "shape has no geometry");
    const auto pointGroup = SgPointGroup::create();
    const auto& pointGroupConfig = *pointGroup->geometryConfig();
    EXPECT_EQ(typeid(pointGroupConfig), typeid(SgPointGroupGeometryConfig));
}

TEST(VertexShapes, NamedComponentsAreThoseOfTheGeometry)
{
    auto shape = SgVertexShape::create();
    const auto geometry = square();
    // The configuration was created before there was a geometry, so the setter has to hand the new
    // one on to it as well.
    shape->geometry(geometry);
    EXPECT_EQ(shape->geometryConfig()->geometry(), geometry);
    EXPECT_EQ(shape->vertexNamed("corner"), geometry->vertices()[3]);
    EXPECT_EQ(shape->faceNamed("upper"), geometry->faces()[1]);
    EXPECT_EQ(errorTextOf([&] { shape->faceNamed("lower"); }), "No such face");
    EXPECT_EQ(errorTextOf([&] { shape->vertexNamed("edge"); }), "No such vertex");
}

TEST(VertexShapes, FaceNormalUseIsAProperty)
{
    auto shape = SgVertexShape::create();
    EXPECT_FALSE(shape->forceFaceNormalUse());
    shape->forceFaceNormalUse(true);
    EXPECT_TRUE(shape->forceFaceNormalUse());
    shape->forceFaceNormalUse(false);
    EXPECT_FALSE(shape->forceFaceNormalUse());
}

TEST(VertexShapes, ComponentColoursStayWithThePrivateCopy)
{
    auto shape = SgVertexShape::create();
    shape->geometry(square());
    const auto upper = shape->faceNamed("upper");
    auto red = KrRgb::primaryRed();
    shape->setRgbColorOfTo(*upper, red);
    EXPECT_TRUE(shape->hasComponentColors());
    // Replaces the faces with new objects. The colour is still found because its entry belongs to
    // the face's index, which the copy keeps.
    shape->makeGeometryPrivate();
    EXPECT_NE(shape->faceNamed("upper"), upper);
    EXPECT_EQ(shape->getRgbColorOf(*shape->faceNamed("upper")), red);
    // This face belongs to the former geometry and is kept alive by the local pointer. It still
    // has the same index, so it removes the entry that the new face uses too.
    shape->removeColorEntryFor(*upper);
    EXPECT_FALSE(shape->hasComponentColors());
    EXPECT_FALSE(shape->hasFaceTextureMaps());
    EXPECT_FALSE(shape->hasTextureMap());
}

TEST(VertexShapes, APointGroupSizesItsVertices)
{
    auto points = SgPointGroup::create();
    points->geometry(square());
    const auto corner = points->vertexNamed("corner");
    EXPECT_EQ(points->getSizeOf(*corner), std::nullopt);
    points->setSizeOfTo(*corner, 3.0);
    EXPECT_EQ(points->getSizeOf(*corner), 3.0);
    EXPECT_FALSE(points->pointGroupGeometryConfig()->isEmpty());
}

class VertexShapeBoxes : public GlTest {};

TEST_F(VertexShapeBoxes, AFlatGeometryIsStretchedToTheDimension)
{
    auto shape = SgVertexShape::create();
    shape->geometry(square());
    expectNear(shape->dimension(), {1, 1, 0}, 1e-12);
    // Each factor is the wanted size divided by the extent: 2 / 1, 4 / 1 and 3 / 0.0001 = 30000.
    // Counting the missing depth as 0.0001 avoids a division by zero.
    shape->dimension({2, 4, 3});
    // The square has no depth: its z extent counts as 0.0001.
    expectNear(shape->dimensionScaleFactor(), {2, 4, 30000}, 1e-6);
    shape->position({0, 0, 1});
    // Scaling a depth of 0 leaves it at 0, so the box stays flat at z = 1 despite the requested
    // depth of 3.
    expectBox(shape->boundingBox(), {0, 0, 1}, {2, 4, 1});
}

TEST_F(VertexShapeBoxes, AClonedVertexShapeCopiesItsConfigurationTables)
{
    auto shape = SgVertexShape::create();
    shape->geometry(square());
    shape->setRgbColorOfTo(*shape->vertexNamed("corner"), KrRgb::primaryGreen());
    shape->forceFaceNormalUse(true);
    auto copy = std::dynamic_pointer_cast<SgVertexShape>(shape->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->geometry(), shape->geometry());
    EXPECT_NE(copy->vertexGeometryConfig(), shape->vertexGeometryConfig());
    // Both shapes use the same geometry, so the name leads to the same vertex, but the removal may
    // affect the copy's colour table alone.
    copy->removeColorEntryFor(*copy->vertexNamed("corner"));
    EXPECT_TRUE(shape->hasComponentColors());
    EXPECT_FALSE(copy->forceFaceNormalUse()) << "properties are not copied";
}

class VertexShapeTextures : public GlTest {};

TEST_F(VertexShapeTextures, AWholeGeometryMapComputesItsCoordinatesForTheShape)
{
    auto shape = SgVertexShape::create();
    shape->geometry(square());
    // Gives the shape a face map first, so that there is one for the whole-geometry map to drop.
    shape->setTextureMapForTo(*shape->faceNamed("upper"), krNew<KrFaceTextureMap>());
    auto map = krNew<KrPlanarTextureMap>();
    map->projectionAxis('z');
    // No coordinates were given to the map, so those found below come from this call. Projecting
    // along z leaves x and y, and since the square spans 0 to 1 they equal the corner positions,
    // in vertex order.
    shape->textureMap(map);
    EXPECT_EQ(shape->textureMap(), map);
    EXPECT_TRUE(shape->hasTextureMap());
    EXPECT_FALSE(shape->hasFaceTextureMaps());
    ASSERT_TRUE(map->coordinates());
    EXPECT_EQ(*map->coordinates(), (std::vector<Point2D>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    shape->textureMap(nullptr);
    EXPECT_FALSE(shape->hasTextureMap());
}

class LineDrawing : public GlTest {};

TEST_F(LineDrawing, ALineDrawsFromItsCallbacksCurrentAnswer)
{
    openWindow(32, 32);
    drawInPixels(32, 32);
    // Pixel centres lie at half units, so 8.5 runs through the middle of pixel row 8.
    double row = 8.5;
    auto line = SgLine::create();
    // The callback refers to the local row and is asked again on each rendering, so the variable
    // has to outlive the line and its clone.
    line->startPoint(KrValue<Point3D>::Callback([&] { return Point3D(0.5, row, 0); }));
    line->stopPoint(Point3D(31.5, 8.5, 0));
    Opengl.color(glColorOf(green));
    line->renderBasic();
    EXPECT_EQ(glPixelAt(16, 8), green);

    // Wipes the first line; otherwise its green pixel at (0, 8) would remain and the last pixel
    // check could not tell the two drawings apart.
    Opengl.clearWithColor(glColorOf(black));
    row = 24.5;  // the line now slopes from (0.5, 24.5) to (31.5, 8.5)
    line->renderBasic();
    EXPECT_EQ(glPixelAt(0, 24), green);
    EXPECT_EQ(glPixelAt(0, 8), black);

    auto copy = std::static_pointer_cast<SgLine>(line->clone());
    EXPECT_TRUE(copy->startPoint().isCallback()) << "the clone asks the same callback";
    EXPECT_EQ(copy->stopPoint().krValue(), Point3D(31.5, 8.5, 0));
    EXPECT_THROW(line->boundingBox(), KrError) << "a line has no children to box";
}

} // namespace
