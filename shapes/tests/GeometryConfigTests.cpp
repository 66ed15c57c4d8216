/*
 * Checks geometry configurations on their own, without drawing anything: how a new colour takes
 * over the present alpha, when a configuration counts as empty, and what a clone shares or copies.
 * The plain configuration comes first, on a sphere geometry or on none. The table tests then share
 * a fixture of two triangles and store colours, textures, maps and sizes per component. Those
 * tables find an entry by the component's index, so a component needs an index before anything can
 * be stored for it.
 */
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgSphereGeometry.h"
#include "geometry/SgVertex.h"
#include "shapes/SgGeometryConfig.h"
#include "shapes/SgPointGroupGeometryConfig.h"
#include "shapes/SgVertexGeometryConfig.h"

#include "foundation/KrError.h"
#include "textures/KrFaceTextureMap.h"
#include "textures/KrPlanarTextureMap.h"
#include "textures/KrTexture.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryConfigColours, ANewColourKeepsThePresentAlpha)
{
    auto config = SgGeometryConfig::on(SgSphereGeometry::create());
    auto first = std::make_shared<KrRgb>(1, 0, 0, 0.3);
    config->rgbColor(first);
    EXPECT_EQ(config->rgbColor(), first);
    auto second = std::make_shared<KrRgb>(0, 1, 0, 1.0);
    // The setter writes the present alpha of 0.3 into the object it is given, so the caller's own
    // colour changes from 1.0 to 0.3.
    config->rgbColor(second);
    EXPECT_EQ(config->rgbColor(), second) << "the object given is stored";
    EXPECT_FLOAT_EQ(second->alpha(), 0.3f) << "and takes the present alpha";
    EXPECT_EQ(config->color(), (KrColor{0, 255, 0}));
    config->rgbColor(nullptr);
    EXPECT_FALSE(config->hasColor());
    // Clearing the colour also forgot the 0.3, so the colour made from this value starts out
    // opaque.
    config->color(KrColor{0, 0, 255});
    EXPECT_FLOAT_EQ(config->rgbColor()->alpha(), 1.0f) << "without a present colour the alpha is the new one's";
}

TEST(GeometryConfigColours, AConfigurationIsEmptyWithoutColourOrTexture)
{
    // A configuration may be built on no geometry at all; whether it is empty depends on what it
    // holds, not on having a geometry.
    auto config = SgGeometryConfig::on(nullptr);
    EXPECT_TRUE(config->isEmpty());
    EXPECT_FALSE(config->hasTextureMap());
    config->rgbColor(KrRgb::white());
    EXPECT_TRUE(config->notEmpty());
}

TEST(GeometryConfigCloning, AClonesSharesGeometryAndColour)
{
    auto geometry = SgSphereGeometry::create();
    auto config = SgGeometryConfig::on(geometry);
    config->rgbColor(KrRgb::yellow());
    auto copy = config->clone();
    EXPECT_NE(copy, config);
    // typeid on a reference to a polymorphic object gives its exact class, where a dynamic cast
    // would also accept a subclass.
    const auto& copied = *copy;
    EXPECT_EQ(typeid(copied), typeid(SgGeometryConfig));
    EXPECT_EQ(copy->geometry(), geometry);
    EXPECT_EQ(copy->rgbColor(), config->rgbColor()) << "the same colour object";
    // This drops the clone's pointer to the shared colour and leaves the colour object and the
    // original's pointer alone.
    copy->rgbColor(nullptr);
    EXPECT_TRUE(config->hasColor());
}

} // namespace

namespace {

/// Two triangles sharing an edge: vertices 1 to 4, faces 1 and 2.
std::shared_ptr<KrVertexGeometry> twoTriangles()
{
    auto geometry = KrVertexGeometry::create();
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(1, 1, 0)})
        geometry->addVertexAt(p);
    // Vertex indices count from 1. Both faces run counter-clockwise seen from positive z, so they
    // pass along their shared edge in opposite directions: from vertex 2 to 3 here, from 3 back to
    // 2 in the next face.
    geometry->addFaceWithVertexIndices({1, 2, 3});
    geometry->addFaceWithVertexIndices({2, 4, 3});
    geometry->componentsChanged();
    return geometry;
}

// GoogleTest builds a new fixture object for each test, so every test starts with a fresh geometry
// and without table entries.
class VertexConfigTables : public ::testing::Test {
protected:
    // Must stay declared before config, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<KrVertexGeometry> geometry = twoTriangles();
    std::shared_ptr<SgVertexGeometryConfig> config = SgVertexGeometryConfig::on(geometry);
    // Takes the index as the tables count it, from 1, and looks the vertex up anew on each call.
    // After an edit of the geometry the same number can therefore give a different vertex.
    SgVertex& vertex(int index) { return *geometry->vertices().at(std::size_t(index - 1)); }
    SgFace& face(int index) { return *geometry->faces().at(std::size_t(index - 1)); }
};

TEST_F(VertexConfigTables, ColoursAreKeptPerVertexAndPerFace)
{
    auto red = KrRgb::primaryRed(), blue = KrRgb::primaryBlue();
    config->setRgbColorOfTo(vertex(2), red);
    config->setRgbColorOfTo(face(2), blue);
    EXPECT_EQ(config->getRgbColorOf(vertex(2)), red) << "the object stored, not a copy";
    EXPECT_EQ(config->getRgbColorOf(face(2)), blue);
    EXPECT_EQ(config->getRgbColorOf(vertex(1)), nullptr);
    EXPECT_EQ(config->getRgbColorOf(face(1)), nullptr);
    EXPECT_TRUE(config->hasVertexColors());
    EXPECT_TRUE(config->notEmpty()) << "component colours alone are something to draw";

    // Storing no colour works as a removal. The vertex colour is still there at this point, so
    // only the face table goes away.
    config->setRgbColorOfTo(face(2), nullptr);
    EXPECT_FALSE(config->faceColors()) << "none removes the entry, and the last entry the table";
    config->removeColorEntryFor(vertex(2));
    config->removeColorEntryFor(vertex(3));  // no entry: nothing happens
    EXPECT_FALSE(config->vertexColors());
    EXPECT_FALSE(config->hasComponentColors());
    EXPECT_TRUE(config->isEmpty());
}

TEST_F(VertexConfigTables, EntriesAreKeyedByIndex)
{
    auto green = KrRgb::primaryGreen();
    config->setRgbColorOfTo(vertex(3), green);
    // The entry was stored through the original's vertex and is found through another object, the
    // clone's third vertex, because both have index 3.
    auto copy = std::static_pointer_cast<KrVertexGeometry>(geometry->clone());
    EXPECT_EQ(config->getRgbColorOf(*copy->vertices()[2]), green) << "valid for a private copy of the geometry";

    // Entries stay at their index when vertices move. With vertex 1 gone, the former vertex 4 is
    // the third in the list and shows green, while the vertex that was given the colour is now the
    // second.
    geometry->removeVertex(geometry->vertices()[0]);
    geometry->componentsChanged();
    EXPECT_EQ(config->getRgbColorOf(vertex(3)), green) << "the entry follows the new occupant of index 3";

    auto loose = SgVertex::create();
    // EXPECT_THROW would check just the type of the error; catching it here lets the text be
    // compared too.
    try {
        config->setRgbColorOfTo(*loose, green);
        FAIL() << "expected an error";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "component has no index");
    }
}

TEST_F(VertexConfigTables, AClonesHasItsOwnTablesWithCopiedColours)
{
    auto shapeColour = KrRgb::yellow(), faceColour = KrRgb::primaryRed();
    config->rgbColor(shapeColour);
    config->setRgbColorOfTo(face(1), faceColour);
    // The cast shows that the clone is still a vertex configuration, and the assertion after it
    // keeps a failed cast from being dereferenced.
    auto copy = std::dynamic_pointer_cast<SgVertexGeometryConfig>(config->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->geometry(), geometry);
    EXPECT_EQ(copy->rgbColor(), shapeColour) << "the shape colour is shared";
    const auto copiedFaceColour = copy->getRgbColorOf(face(1));
    ASSERT_TRUE(copiedFaceColour);
    EXPECT_NE(copiedFaceColour, faceColour) << "a table's colours are copied";
    EXPECT_EQ(copiedFaceColour->asColor(), faceColour->asColor());
    // Changes the copy in two ways, by removing an entry both had and by starting a vertex table
    // the original lacks; neither may show up in the original.
    copy->removeColorEntryFor(face(1));
    copy->setRgbColorOfTo(vertex(1), KrRgb::white());
    EXPECT_EQ(config->getRgbColorOf(face(1)), faceColour);
    EXPECT_FALSE(config->hasVertexColors());
}

TEST_F(VertexConfigTables, FaceTexturesAloneDrawThePlainGeometry)
{
    auto texture = krNew<KrTexture>();
    EXPECT_EQ(config->setTextureForTo(face(1), texture), texture);
    EXPECT_EQ(config->getTextureFor(face(1)), texture);
    EXPECT_TRUE(config->isEmpty()) << "a face texture needs coordinates to be drawn";
    auto map = krNew<KrFaceTextureMap>();
    config->setTextureMapForTo(face(1), map);
    EXPECT_EQ(config->getTextureMapFor(face(1)), map);
    EXPECT_TRUE(config->notEmpty());
    // As with colours, a null map removes the entry, and the setter returns what it was given.
    EXPECT_EQ(config->setTextureMapForTo(face(1), nullptr), nullptr);
    EXPECT_FALSE(config->hasFaceTextureMaps());
    // The first removal takes out the only texture entry, so the second finds none for its face
    // and must do nothing.
    config->removeTextureEntryFor(face(1));
    config->removeTextureEntryFor(face(2));
    EXPECT_FALSE(config->faceTextures());
}

TEST_F(VertexConfigTables, AWholeGeometryMapReplacesEveryTextureMap)
{
    config->setTextureMapForTo(face(2), krNew<KrFaceTextureMap>());
    // The texture is given while there is no whole-geometry map yet, and must still be there once
    // the map is set.
    config->texture(krNew<KrTexture>());
    auto planar = krNew<KrPlanarTextureMap>();
    config->textureMap(planar);
    EXPECT_EQ(config->textureMap(), planar);
    EXPECT_TRUE(config->hasTextureMap());
    EXPECT_FALSE(config->hasFaceTextureMaps()) << "a new map drops every face map";
    EXPECT_TRUE(config->hasTexture());
    EXPECT_FALSE(config->hasValidTextureMap()) << "no coordinates yet";
    // The configuration holds this very map, not a copy, so coordinates given to it afterwards
    // make the configuration's map valid. The array lists them flat: two points become four
    // floats.
    planar->coordinates(std::vector<Point2D>{{0, 0}, {1, 0.5}});
    EXPECT_TRUE(config->hasValidTextureMap());
    EXPECT_EQ(config->textureCoordinateArray(), (std::vector<float>{0, 0, 1, 0.5}));

    config->textureMap(nullptr);
    EXPECT_FALSE(config->hasTextureMap());
    EXPECT_FALSE(config->hasTexture()) << "no map, no texture";
    EXPECT_THROW(config->textureCoordinateArray(), KrError);
}

TEST_F(VertexConfigTables, AClonesCopiesItsTextureMapsAndSharesItsTextures)
{
    auto texture = krNew<KrTexture>();
    auto faceMap = krNew<KrFaceTextureMap>();
    auto planar = krNew<KrPlanarTextureMap>();
    planar->coordinates(std::vector<Point2D>{{0.25, 0.75}});
    // The whole-geometry map has to come first, since setting it drops the face maps. A face map
    // set afterwards leaves it in place, so the clone has both kinds to copy.
    config->textureMap(planar);
    config->setTextureForTo(face(1), texture);
    config->setTextureMapForTo(face(1), faceMap);
    auto copy = std::static_pointer_cast<SgVertexGeometryConfig>(config->clone());
    ASSERT_TRUE(copy->textureMap());
    EXPECT_NE(copy->textureMap(), planar);
    EXPECT_EQ(copy->textureMap()->coordinates(), planar->coordinates());
    EXPECT_NE(copy->getTextureMapFor(face(1)), faceMap);
    EXPECT_EQ(copy->getTextureFor(face(1)), texture) << "textures are shared";
    copy->textureMap()->scale({2, 2, 2});
    EXPECT_EQ(planar->scale(), Point3D(1, 1, 1));
}

TEST_F(VertexConfigTables, APointGroupKeepsSizesPerVertex)
{
    auto points = SgPointGroupGeometryConfig::on(geometry);
    EXPECT_TRUE(points->isEmpty());
    EXPECT_EQ(points->getSizeOf(vertex(1)), std::nullopt);
    points->setSizeOfTo(vertex(1), 4.0);
    EXPECT_EQ(points->getSizeOf(vertex(1)), 4.0);
    EXPECT_TRUE(points->notEmpty()) << "sizes alone are something to draw";
    // An empty optional removes the entry, and with it the last size, so the configuration is
    // empty again. Vertex 2 never had a size, and removing it does nothing.
    points->setSizeOfTo(vertex(1), std::nullopt);
    points->removeSizeEntryFor(vertex(2));
    EXPECT_FALSE(points->hasVertexSizes());
    EXPECT_TRUE(points->isEmpty());

    points->setSizeOfTo(vertex(4), 2.5);
    auto copy = std::dynamic_pointer_cast<SgPointGroupGeometryConfig>(points->clone());
    ASSERT_TRUE(copy);
    // The size in the copy goes from 2.5 to 1.0; the original still answers 2.5 because the clone
    // has a size table of its own.
    copy->setSizeOfTo(vertex(4), 1.0);
    EXPECT_EQ(points->getSizeOf(vertex(4)), 2.5);
}

} // namespace
