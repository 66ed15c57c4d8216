#pragma once

// Helpers of the scene-file tests (scenefiles, rackmoor-tool, the reader's
// fuzz target): a data folder with geometry files and bitmaps, and a sample
// scene that holds an object of every class scene files hold.

#include "foundation/KrVu3d.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgGeometryWriter.h"
#include "gl/KrOpenglLibrary.h"
#include "math/KrOrientation.h"
#include "math/KrTransform.h"
#include "scene/KrDepthFunction.h"
#include "scene/KrFaceCullingMode.h"
#include "scene/KrLightingMode.h"
#include "scene/KrRgb.h"
#include "scene/KrShadeMode.h"
#include "scene/SgDefaultWorld.h"
#include "scene/SgSwitchNode.h"
#include "shapes/SgCylinder.h"
#include "shapes/SgLine.h"
#include "shapes/SgPointGroup.h"
#include "shapes/SgSphere.h"
#include "shapes/SgVertexShape.h"
#include "testing/TemporaryFolder.h"
#include "textures/KrBitmapWriter.h"
#include "textures/KrFaceTextureMap.h"
#include "textures/KrMipmapTexture.h"
#include "textures/KrPlanarTextureMap.h"
#include "textures/KrTexture.h"
#include "textures/KrTextureImage.h"
#include "view/SgLight.h"
#include "view/SgPerspectiveCamera.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace scene_testing {

/// A mesh of the given vertices and faces (loops of vertex numbers from 1).
inline std::shared_ptr<KrVertexGeometry> meshOf(const std::vector<Point3D>& positions,
                                                const std::vector<std::vector<int>>& loops)
{
    auto geometry = KrVertexGeometry::create();
    for (const auto& p : positions)
        geometry->addVertexAt(p);
    for (const auto& loop : loops)
        geometry->addFaceWithVertexIndices(loop);
    return geometry;
}

/// The unit cube about the origin: six quads facing out.
inline std::shared_ptr<KrVertexGeometry> unitCube()
{
    return meshOf({{-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5}, {-0.5, -0.5, -0.5},
                   {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5}},
                  {{1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2}, {1, 4, 8, 5}, {2, 6, 7, 3}});
}

/// A data folder made the data folder of the run while it lives: the geometry
/// files "box.geo" (a cube, in GEOMETRY) and "triangle.geo" (in a subfolder),
/// the bitmaps "wood.bmp" and "cloth.bmp" (4 x 2 pixels) in BITMAPS, and an
/// empty Parts folder. The geometry and image caches are emptied when it is
/// made and when it goes.
class DataFolder {
public:
    DataFolder()
    {
        resetCaches();
        writeGeometry("GEOMETRY/box.geo", *unitCube());
        writeGeometry("GEOMETRY/props/triangle.geo", *meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}));
        writeBitmap("BITMAPS/wood.bmp", 90);
        writeBitmap("BITMAPS/Pool/cloth.bmp", 20);
        tree.makeFolder("Parts");
        KrVu3d::setDataFolder(tree.path().string());
    }
    ~DataFolder()
    {
        KrVu3d::setDataFolder(std::nullopt);
        resetCaches();
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return tree.path(); }
    /// Writes a scene file below the Parts folder.
    std::filesystem::path writePart(const std::string& relativePath, const std::string& text) const
    {
        return tree.write("Parts/" + relativePath, text);
    }

    static void resetCaches()
    {
        KrVertexGeometry::resetCaches();
        KrTextureImage::resetCaches();
    }

    TemporaryFolder tree;

private:
    void writeGeometry(const std::string& relativePath, const KrVertexGeometry& geometry) const
    {
        tree.write(relativePath, SgGeometryWriter::bytesFor(geometry));
    }

    void writeBitmap(const std::string& relativePath, std::uint8_t shade) const
    {
        const auto image = KrTextureImage::create(4, 2, 3, std::vector<std::uint8_t>(24, shade));
        tree.write(relativePath, KrBitmapWriter::bytesFor(*image));
    }
};

/// How the sample gets its textures: the caches (with a rendering context),
/// or stand-ins without GL textures.
using TextureSource = std::function<std::shared_ptr<KrTexture>(const std::string& name, bool mipmap)>;

/// Textures without GL textures, one per name and flag, for programs without a rendering context.
inline TextureSource standInTextures()
{
    auto made = std::make_shared<std::map<std::pair<std::string, bool>, std::shared_ptr<KrTexture>>>();
    return [made](const std::string& name, bool mipmap) {
        auto& texture = (*made)[{name, mipmap}];
        if (!texture) {
            texture = mipmap ? std::shared_ptr<KrTexture>(krNew<KrMipmapTexture>()) : krNew<KrTexture>();
            texture->filename(name);
        }
        return texture;
    };
}

inline std::shared_ptr<KrTransform> placedAt(const Point3D& position)
{
    auto transform = std::make_shared<KrTransform>();
    transform->position(position);
    return transform;
}

/// A scene with an object of every class that scene files hold, shared
/// objects among them, and most fields away from their defaults. Its top
/// nodes: the part "room", the line "laser", the world "world" and the root
/// "spare". It needs the data folder's files; it needs no rendering context.
inline SgAbstractNode::Nodes sampleScene(const TextureSource& textureNamed)
{
    auto room = SgPart::create();
    room->name("room");
    room->makeSmooth();
    room->enableDisplayList();
    room->isPickable(false);
    room->propertyAtPut("builtBy", std::string("scene tests"));
    room->propertyAtPut("revision", 3);
    room->propertyAtPut("scaleHint", 0.125);

    // Two vertex shapes share one geometry file; the first is dressed in everything a vertex configuration holds.
    auto table = room->addChildName(SgVertexShape::create(), "table");
    table->geometry(KrVertexGeometry::geometryNamed("box.geo"));
    table->orientation(KrOrientation::create({0, 1, 0}, {0, 0, 1}));
    table->position({1.5, -2, 0.25});
    table->dimension({26, 14, 4.819});
    table->velocity({0.5, 0, -1});
    table->forceFaceNormalUse(true);
    auto config = table->vertexGeometryConfig();
    config->texture(textureNamed("wood.bmp", true));
    config->rgbColor(std::make_shared<KrRgb>(0.05, 0.45, 0.2));
    auto planar = krNew<KrPlanarTextureMap>();
    planar->projectionAxis('z');
    planar->coordinates(std::vector<Point2D>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}});
    planar->transform()->scale({2, 3, 1});
    config->textureMap(planar);
    const auto red = KrRgb::primaryRed();
    config->vertexColors(std::map<int, std::shared_ptr<KrRgb>>{{1, red}, {7, KrRgb::yellow()}});
    config->faceColors(std::map<int, std::shared_ptr<KrRgb>>{{2, red}});
    config->faceTextures(std::map<int, std::shared_ptr<KrTexture>>{{3, textureNamed("cloth.bmp", false)}});
    auto faceMap = krNew<KrFaceTextureMap>();
    faceMap->coordinates(std::vector<Point2D>{{0, 0}, {0.5, 0}, {0.5, 0.25}, {0, 0.25}});
    faceMap->transform()->originOffset({0.1, 0.2, 0});
    config->faceTextureMaps(std::map<int, std::shared_ptr<KrFaceTextureMap>>{{3, faceMap}});

    auto frame = room->addChildName(SgVertexShape::create(), "tableFrame");
    frame->geometry(KrVertexGeometry::geometryNamed("box.geo"));
    frame->enableContextSpecificDisplayList();
    frame->shapeRgbColor(std::make_shared<KrRgb>(0.4, 0.2, 0.1, 0.5));

    auto stars = room->addChildName(SgPointGroup::create(), "stars");
    stars->geometry(KrVertexGeometry::geometryNamed("triangle.geo"));
    stars->pointGroupGeometryConfig()->vertexSizes(std::map<int, double>{{1, 2.0}, {3, 4.5}});

    // Quadrics: a private sphere, two spheres sharing the class's default, a cone.
    auto lamp = room->addChildName(std::make_shared<SgGroupNode>(), "lightHangerGroup");
    lamp->position({0, 0, 10.5});
    auto bulb = lamp->addChildName(SgSphere::create(), "bulbGroup");
    bulb->makeGeometryPrivate();
    bulb->slices(12);
    bulb->stacks(7);
    bulb->radius(0.3);
    bulb->sphereGeometry()->enableDisplayList();
    bulb->shapeRgbColor(std::make_shared<KrRgb>(1, 1, 0.8, 0.75));
    bulb->texture(textureNamed("cloth.bmp", true));
    auto shadeLeft = lamp->addChildName(SgSphere::create(), "lampShade");
    auto shadeRight = lamp->addChildName(SgSphere::create(), "lampShadeRight");
    shadeRight->transform(shadeLeft->transform());  // placed together, by one transform object
    auto lampLight = lamp->addChildName(SgLight::create(), "lampLight");
    lampLight->lightNumber(3);
    lampLight->directional(true);
    auto cue = lamp->addChildName(SgCylinder::create(), "cue");
    cue->makeGeometryPrivate();
    cue->baseRadius(0.25);
    cue->topRadius(0.05);
    cue->length(12);
    cue->stacks(1);
    cue->originOffset({0, 0, 6});

    // Attributes of every class, under each isolation mode.
    auto cameras = room->addChildName(std::make_shared<SgSwitchNode>(), "cameraSwitch");
    auto cameraA = cameras->addChildName(std::make_shared<SgSceneGraphNode>(), "cameraA");
    auto cameraB = cameras->addChildName(std::make_shared<SgGroupNode>(), "television");
    auto cameraC = cameras->addChildName(SgPerspectiveCamera::create(), "cameraC");
    cameraC->fieldOfView(35);
    cameraC->nearPlane(0.2);
    cameraC->farPlane(250);
    cameraC->backgroundColor(KrRgb::gray());
    cameraC->privateNodes().push_back(bulb);
    cameraC->position({0.3, 25, 5.4});
    cameras->selection(cameraB);
    cameraA->limitContexts(true);
    cameraA->disable();
    cameraA->addAttribute(KrLightingMode::unlit());
    cameraA->addAttribute(KrDepthFunction::always());
    cameraA->attributes()->isolateByAttribute();
    cameraB->addAttribute(KrFaceCullingMode::showFrontAndBack());
    cameraB->addAttribute(std::make_shared<KrByteRgb>(8, 16, 248));
    cameraB->addAttribute(KrShadeMode::flat());
    cameraB->attributes()->isolateUsingStack();
    frame->addAttribute(std::make_shared<KrFaceCullingMode>(GL_BACK));

    auto laser = SgLine::create();
    laser->name("laser");
    laser->startPoint(Point3D(0, 0, 0.32));
    laser->stopPoint(Point3D(-11.5, 5.25, 0.32));
    laser->rgbColor(KrRgb::darkRed());
    laser->attributes()->isolateByAttribute();

    auto world = std::make_shared<SgDefaultWorld>();
    world->name("world");
    world->ambientLightColor(KrRgb::gray());
    world->addChild(std::make_shared<SgSceneGraphNode>())->name("light");

    auto spare = std::make_shared<SgRootNode>();
    spare->name("spare");
    spare->addChild(std::make_shared<SgGroupNode>())->transform(placedAt({1, 2, 3}));

    return {room, laser, world, spare};
}

/// A small scene in the encoding, written by hand, that the reader takes
/// with the data folder: a part with a vertex shape (box.geo, textured with
/// wood.bmp), a sphere and a camera switch. Fields left out keep the values
/// of a new object.
inline const char* const validScene = R"({"format": "rackmoor-scene", "version": 1, "root": [0],
 "objects": [
  {"class": "SgPart", "name": "room", "transform": 1, "children": [3, 4, 10]},
  {"class": "KrTransform", "position": [0, 0, 1], "orientation": 2},
  {"class": "KrOrientation", "forward": [0, 0, 1], "up": [0, 1, 0]},
  {"class": "SgVertexShape", "name": "table", "geometry": 5, "geometryConfig": 6},
  {"class": "SgSphere", "name": "ball", "geometry": 7, "geometryConfig": 8},
  {"class": "SgVertexGeometryProxy", "filename": "box.geo"},
  {"class": "SgVertexGeometryConfig", "geometry": 5, "texture": 9},
  {"class": "SgSphereGeometry", "slices": 6, "stacks": 6},
  {"class": "SgGeometryConfig", "geometry": 7, "rgbColor": 11},
  {"class": "KrTextureProxy", "filename": "wood.bmp", "isMipmap": false},
  {"class": "SgSwitchNode", "name": "cameraSwitch", "children": [12], "selection": 12},
  {"class": "KrRgb", "red": 1.0, "green": 0.5, "blue": 0.0, "alpha": 1.0},
  {"class": "SgSceneGraphNode", "name": "camera", "attributes": 13},
  {"class": "SgNodeAttributes", "attributeList": [11], "isolationMode": "attribute"}
 ]}
)";

/// A scene file that the reader refuses, and how: the error's text, and the
/// place and the problem its detail names after the file name ("<file> at
/// <place>: <problem>"); a place of "" means the detail has no place.
struct BadScene {
    std::string name;
    std::string text;
    std::string error;
    std::string place;
    std::string problem;
};

/// One bad scene of every kind the reader refuses, each made from validScene.
inline std::vector<BadScene> badScenes()
{
    using Json = nlohmann::json;
    const auto edited = [](const std::function<void(Json&)>& edit) {
        Json scene = Json::parse(validScene);
        edit(scene);
        return scene.dump(1);
    };
    const std::string bad = "bad scene file";
    std::vector<BadScene> scenes{
        {"notJson", R"({"format": "rackmoor-scene", )", "scene file is not JSON", "byte 29", "unexpected end of input"},
        {"empty", "", "scene file is not JSON", "byte 0", "unexpected end of input"},
        {"notAnObject", "[0]", bad, "the top level", "an object expected, found an array"},
        {"otherFormat", edited([](Json& s) { s["format"] = "rackmoor-scenario"; }), bad, "/format",
         "not a scene file"},
        {"noVersion", edited([](Json& s) { s.erase("version"); }), bad, "the top level", "no \"version\""},
        {"otherVersion", edited([](Json& s) { s["version"] = 2; }), bad, "/version",
         "version 2 is not supported; this system reads version 1"},
        {"versionAsText", edited([](Json& s) { s["version"] = "1"; }), bad, "/version", "an integer expected"},
        {"unknownMember", edited([](Json& s) { s["author"] = "me"; }), bad, "/author", "unknown member"},
        {"unknownClass", edited([](Json& s) { s["objects"][12]["class"] = "SgCamera"; }), bad,
         "/objects/12/class", "unknown class \"SgCamera\""},
        {"unknownField", edited([](Json& s) { s["objects"][3]["colour"] = 1; }), bad, "/objects/3/colour",
         "unknown field \"colour\" of SgVertexShape"},
        {"wrongType", edited([](Json& s) { s["objects"][0]["isEnabled"] = "yes"; }), bad, "/objects/0/isEnabled",
         "true or false expected, found a text"},
        {"shortPoint", edited([](Json& s) { s["objects"][1]["position"] = {0, 1}; }), bad, "/objects/1/position",
         "an array of 3 numbers expected, found an array of 2"},
        {"outOfRange", edited([](Json& s) { s["objects"][7]["slices"] = 0; }), bad, "/objects/7/slices",
         "0 is not from 1 to 1000"},
        {"floatOutOfRange", edited([](Json& s) { s["objects"][11]["red"] = 1e39; }), bad, "/objects/11/red",
         "is out of range"},
        {"unknownChoice", edited([](Json& s) { s["objects"][13]["isolationMode"] = "sideways"; }), bad,
         "/objects/13/isolationMode", R"(one of "off", "stack", "attribute" expected, found a text)"},
        {"propertyKind", edited([](Json& s) { s["objects"][0]["properties"] = {{"tags", {1}}}; }), bad,
         "/objects/0/properties/tags", "found an array"},
        {"tableKey", edited([](Json& s) { s["objects"][6]["vertexColors"] = {{"one", 11}}; }), bad,
         "/objects/6/vertexColors/one", "a table key must be an index from 1"},
        {"noSuchObject", edited([](Json& s) { s["objects"][0]["children"][1] = 99; }), bad,
         "/objects/0/children/1", "there is no object 99; the file has 14"},
        {"negativeReference", edited([](Json& s) { s["objects"][4]["geometry"] = -1; }), bad,
         "/objects/4/geometry", "object numbers start at 0"},
        {"wrongClassReferred", edited([](Json& s) { s["objects"][0]["transform"] = 2; }), bad,
         "/objects/0/transform", "object 2, a KrOrientation, cannot stand where a KrTransform belongs"},
        {"nullTransform", edited([](Json& s) { s["objects"][0]["transform"] = nullptr; }), bad,
         "/objects/0/transform", "null is not allowed here"},
        {"topNotANode", edited([](Json& s) { s["root"] = {1}; }), bad, "/root/0",
         "object 1, a KrTransform, is not a node"},
        {"childNotANode", edited([](Json& s) { s["objects"][0]["children"][2] = 11; }), bad,
         "/objects/0/children/2", "object 11, a KrRgb, is not a scene graph node"},
        {"childTwice", edited([](Json& s) { s["objects"][0]["children"].push_back(3); }), bad,
         "/objects/0/children/3", "object 3 is listed already at /objects/0/children/0"},
        {"topAsChild", edited([](Json& s) { s["objects"][10]["children"].push_back(0); }), bad,
         "/objects/10/children/1", "object 0 is a top node, which has no parent"},
        {"cycle",
         edited([](Json& s) {
             s["objects"][0]["children"] = {3, 4};
             s["objects"][12]["class"] = "SgGroupNode";
             s["objects"][12]["children"] = {10};
         }),
         bad, "/objects/12/children/0", "object 10 lies below itself"},
        {"pathAsGeometryName", edited([](Json& s) { s["objects"][5]["filename"] = "props/box.geo"; }), bad,
         "/objects/5/filename", "\"props/box.geo\" is not a bare file name"},
        {"parentFolderName", edited([](Json& s) { s["objects"][5]["filename"] = ".."; }), bad,
         "/objects/5/filename", "is not a bare file name"},
        {"driveName", edited([](Json& s) { s["objects"][5]["filename"] = "C:box.geo"; }), bad,
         "/objects/5/filename", "is not a bare file name"},
        {"backslashName", edited([](Json& s) { s["objects"][9]["filename"] = "..\\wood.bmp"; }), bad,
         "/objects/9/filename", "is not a bare file name"},
        {"missingGeometry", edited([](Json& s) { s["objects"][5]["filename"] = "nowhere.geo"; }),
         "no such geometry file", "/objects/5", "nowhere.geo below "},
        {"missingTexture", edited([](Json& s) { s["objects"][9]["filename"] = "nowhere.bmp"; }),
         "no such bitmap file", "/objects/9", "nowhere.bmp below "},
        {"selectionNotAChild", edited([](Json& s) { s["objects"][10]["selection"] = 3; }),
         "Specified camera not present in model", "/objects/10/selection", "SgVertexShape(table)"},
        {"wrongGeometryKind",
         edited([](Json& s) {
             s["objects"][4]["geometry"] = 5;
             s["objects"][8]["geometry"] = 5;
         }),
         "shape has the wrong kind of geometry", "/objects/4", "shows a KrVertexGeometry"},
        {"configForAnotherGeometry", edited([](Json& s) { s["objects"][8]["geometry"] = nullptr; }),
         "shape and configuration differ", "/objects/4", "shows another geometry"},
        {"twoAttributesOfAClass", edited([](Json& s) { s["objects"][13]["attributeList"] = {11, 11}; }), bad,
         "/objects/13/attributeList", "two attributes of the class KrRgb"},
    };

    // A key given twice, which a JSON object cannot hold once parsed.
    std::string twice = validScene;
    twice.replace(twice.find(R"("name": "room")"), 14, R"("name": "room", "name": "den")");
    scenes.push_back({"keyTwice", twice, bad, "/objects/0/name", "the key \"name\" is given twice"});

    // Arrays nested one level deeper than the reader takes, the outermost at /objects/0/name.
    std::string nested = validScene;
    const int levels = 16 - 2;  // with the document, "objects" and the object, 17 levels
    nested.replace(nested.find(R"("room")"), 6, std::string(levels, '[') + std::string(levels, ']'));
    std::string deepest = "/objects/0/name";
    for (int i = 1; i < levels; ++i)
        deepest += "/0";
    scenes.push_back({"nestedTooDeep", nested, bad, deepest, "nested deeper than 16 levels"});

    // A chain of groups one level deeper than the reader takes below the part.
    scenes.push_back({"treeTooDeep", edited([](Json& s) {
                          Json& objects = s["objects"];
                          std::size_t above = 0;
                          for (int level = 2; level <= 257; ++level) {
                              objects[above]["children"].push_back(objects.size());
                              above = objects.size();
                              objects.push_back({{"class", "SgGroupNode"}});
                          }
                      }),
                      bad, "/objects/268/children/0", "object 269 lies deeper than 256 levels"});

    std::string large = validScene;
    large.append(4 * 1024 * 1024, ' ');
    scenes.push_back({"tooLarge", large, "scene file too large", "", "more than 4194304 bytes"});
    return scenes;
}

} // namespace scene_testing
