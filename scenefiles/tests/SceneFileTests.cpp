/*
 * Sends a sample scene through the writer and back through the reader, then checks what has to
 * survive the trip and what has to be left behind. The first test compares whole texts, which
 * covers values and sharing at once; later ones find nodes by name with named() and look at one
 * aspect at a time. Tests that load an existing file by name first put it into the fixture's data
 * folder with writePart. Failure tests compare the error's text and the start of its detail.
 */
#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgSphereGeometry.h"
#include "scenefiles/SgSceneClassTable.h"
#include "scenefiles/SgSceneReader.h"
#include "scenefiles/SgSceneWriter.h"
#include "testing/GlTestEnvironment.h"
#include "testing/SceneTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

/// Scenes written and read as the game reads them: geometries from the
/// geometry table and textures from the texture caches, in a fresh default
/// rendering context.
class SceneFiles : public GlTest {
protected:
    // The texture lookup is passed in as a function, so the sample gets its textures from the
    // caches here, while a caller without a rendering context can supply another lookup.
    SgAbstractNode::Nodes sample() const { return scene_testing::sampleScene(&KrTexture::textureNamedMipmap); }

    // Tries each top node and then its descendants before going on to the next top, and stops at
    // the first node of that name. The answer is null when no node has the name, and also when the
    // node found is not a Node, so a wrong class shows up as a missing node.
    template <class Node>
    static std::shared_ptr<Node> named(const SgAbstractNode::Nodes& tops, const std::string& name)
    {
        for (const auto& top : tops) {
            if (top->isNamed(name))
                return std::dynamic_pointer_cast<Node>(top);
            if (const auto group = std::dynamic_pointer_cast<SgGroupNode>(top)) {
                if (auto found = group->descendentNamed(name))
                    return std::dynamic_pointer_cast<Node>(found);
            }
        }
        return nullptr;
    }

    // Declared before the reader, so the folder is there before the reader is made and goes away
    // after it.
    scene_testing::DataFolder data;
    SgSceneReader reader;
};

TEST_F(SceneFiles, ReadingBackAndWritingAgainGivesTheSameFile)
{
    // The file lists every field of every object and numbers objects in the
    // order they are reached, so equal files mean equal graphs: the same
    // classes, the same field values and the same sharing.
    const std::string written = SgSceneWriter::textFor(sample());
    EXPECT_EQ(SgSceneWriter::textFor(reader.fromText(written, "sample.stb")), written);
}

// Guards the round trip above: a class added to the table but not to the sample would otherwise go
// untested without any sign of it.
TEST_F(SceneFiles, TheSampleHoldsEveryClassOfTheTable)
{
    const auto file = nlohmann::json::parse(SgSceneWriter::textFor(sample()));
    std::set<std::string> written;
    for (const auto& object : file["objects"])
        written.insert(object["class"].get<std::string>());
    for (const auto& sceneClass : SgSceneClassTable::system().classes())
        EXPECT_TRUE(written.contains(sceneClass.name())) << sceneClass.name() << " is not tried by the round trip";
}

TEST_F(SceneFiles, SharedObjectsComeBackShared)
{
    const auto tops = reader.fromText(SgSceneWriter::textFor(sample()), "sample.stb");

    const auto table = named<SgVertexShape>(tops, "table");
    const auto frame = named<SgVertexShape>(tops, "tableFrame");
    ASSERT_TRUE(table && frame);
    EXPECT_EQ(table->geometry(), frame->geometry()) << "two shapes sharing one geometry share it again";
    EXPECT_EQ(table->geometry(), KrVertexGeometry::geometryNamed("box.geo")) << "the geometry table's own object";

    const auto config = table->vertexGeometryConfig();
    // These compare pointers, so an equal but newly made texture would fail. What the reader
    // answers has to be the very object that a lookup by name gives.
    EXPECT_EQ(config->texture(), KrTexture::mipmapNamed("wood.bmp"));
    EXPECT_EQ(config->faceTextures()->at(3), KrTexture::textureNamed("cloth.bmp"));
    EXPECT_EQ(config->vertexColors()->at(1), config->faceColors()->at(2)) << "one colour object in two tables";

    const auto left = named<SgSphere>(tops, "lampShade");
    const auto right = named<SgSphere>(tops, "lampShadeRight");
    const auto bulb = named<SgSphere>(tops, "bulbGroup");
    EXPECT_EQ(left->transform(), right->transform());
    EXPECT_EQ(left->geometry(), right->geometry());
    // The counterpart of the line above: a reader that gave all spheres one geometry would pass
    // that check but not this one.
    EXPECT_NE(left->geometry(), bulb->geometry());

    const auto cameras = named<SgSwitchNode>(tops, "cameraSwitch");
    // The selection is a second reference to a node that also has its place in the tree, and it
    // must lead to that same node.
    EXPECT_EQ(cameras->selection(), named<SgSceneGraphNode>(tops, "television"));
    EXPECT_EQ(table->parent(), tops[0].get());
    for (const auto& top : tops)
        EXPECT_EQ(std::static_pointer_cast<SgSceneGraphNode>(top)->parent(), nullptr) << "top nodes are detached";
}

TEST_F(SceneFiles, FieldsComeBackAsStoredWithoutBeingRecomputed)
{
    const auto tops = reader.fromText(SgSceneWriter::textFor(sample()), "sample.stb");

    // A cone keeps its sizes in its private geometry, and its scale of 1.
    const auto cue = named<SgCylinder>(tops, "cue");
    // Exact comparison is intended, even for 0.05, which has no exact binary form: the JSON text
    // carries enough digits to give the same double again.
    EXPECT_EQ(cue->baseRadius(), 0.25);
    EXPECT_EQ(cue->topRadius(), 0.05);
    EXPECT_EQ(cue->length(), 12);
    EXPECT_EQ(cue->cylinderGeometry()->topRadius(), 0.05);
    EXPECT_EQ(cue->dimensionScaleFactor(), Point3D(1, 1, 1));
    EXPECT_EQ(cue->originOffset(), Point3D(0, 0, 6));

    const auto bulb = named<SgSphere>(tops, "bulbGroup");
    EXPECT_EQ(bulb->slices(), 12);
    EXPECT_DOUBLE_EQ(bulb->radius(), 0.3);
    EXPECT_TRUE(bulb->deferRender());
    EXPECT_FLOAT_EQ(bulb->shapeRgbColor()->alpha(), 0.75f);
    EXPECT_FALSE(bulb->sphereGeometry()->hasQuadric()) << "a quadric read back makes its GLU object anew";

    const auto room = named<SgPart>(tops, "room");
    // any_cast throws unless the type matches exactly, so these lines check the kind of number as
    // well as its value: 3 has to come back as an int, not as 3.0.
    EXPECT_EQ(std::any_cast<int>(room->propertyAt("revision")), 3);
    EXPECT_EQ(std::any_cast<double>(room->propertyAt("scaleHint")), 0.125);
    EXPECT_EQ(std::any_cast<std::string>(room->propertyAt("builtBy")), "scene tests");
    EXPECT_TRUE(room->isSmooth());
    EXPECT_FALSE(room->isPickable());
    EXPECT_EQ(room->attributes()->isolationMode(), SgNodeAttributes::Isolation::stack);

    const auto camera = named<SgSceneGraphNode>(tops, "cameraA");
    EXPECT_EQ(camera->attributes()->isolationMode(), SgNodeAttributes::Isolation::attribute);
    EXPECT_TRUE(camera->limitContexts());
    EXPECT_FALSE(camera->isEnabled());
    const auto television = named<SgSceneGraphNode>(tops, "television");
    EXPECT_TRUE(television->attributeAtClass<KrByteRgb>());
    EXPECT_FALSE(television->attributeAtClass<KrRgb>()) << "a KrByteRgb stays a KrByteRgb";

    const auto world = named<SgDefaultWorld>(tops, "world");
    // Keeping the new world's own switch beside the one from the file would give 3 children. This
    // is an ASSERT because children()[1] is read below and needs the second child to exist.
    ASSERT_EQ(world->children().size(), 2u) << "the file's camera switch replaces the one a new world has";
    EXPECT_TRUE(world->cameraSwitch());
    EXPECT_EQ(world->children()[1]->name(), "light");
}

TEST_F(SceneFiles, CamerasAndLightsComeBackWithTheirSettings)
{
    const auto tops = reader.fromText(SgSceneWriter::textFor(sample()), "sample.stb");

    const auto camera = named<SgPerspectiveCamera>(tops, "cameraC");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView(), 35);
    EXPECT_EQ(camera->nearPlane(), 0.2);
    EXPECT_EQ(camera->farPlane(), 250);
    EXPECT_EQ(camera->backgroundColor()->asColor(), KrRgb::gray()->asColor());
    EXPECT_EQ(camera->position(), Point3D(0.3, 25, 5.4));
    // Vectors of shared pointers compare element by element by address, so this asks for exactly
    // one private node, the same object that the tree search finds.
    EXPECT_EQ(camera->privateNodes(), std::vector<std::shared_ptr<SgSceneGraphNode>>{named<SgSphere>(tops, "bulbGroup")})
        << "a private node is the scene's own, not a copy";
    EXPECT_EQ(camera->view(), nullptr) << "the window it showed in is not stored";

    const auto light = named<SgLight>(tops, "lampLight");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->lightNumber(), 3);
    EXPECT_TRUE(light->directional());

    // A light alone is a complete scene, so the light number is the only thing that varies between
    // the calls below.
    const auto lightOutOfRange = [&](int number) {
        auto stray = SgLight::create();
        stray->lightNumber(number);
        return SgSceneWriter::textFor({stray});
    };
    // Tries both ends of the range 0 to 7: the last valid number, the one after it and the one
    // before 0.
    EXPECT_NO_THROW(lightOutOfRange(7));
    EXPECT_THROW(lightOutOfRange(8), KrError) << "GL has eight lights";
    EXPECT_THROW(lightOutOfRange(-1), KrError);
}

TEST_F(SceneFiles, AFileReadTwiceGivesTwoSetsOfNodesSharingGeometriesAndTextures)
{
    const auto path = data.writePart("rooms/roomTable2.stb", SgSceneWriter::textFor(sample()));
    // The first load gives the bare name and the second the full path. Folders are dropped from
    // both, so they reach the same file below Parts.
    const auto first = SgSceneReader::loadNodesFrom("roomTable2.stb");
    const auto second = SgSceneReader::loadNodesFrom(path.string());
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_NE(first[0], second[0]);
    const auto table1 = named<SgVertexShape>(first, "table");
    const auto table2 = named<SgVertexShape>(second, "table");
    EXPECT_NE(table1, table2);
    // Nodes and configurations belong to one read and must differ, while geometry and texture come
    // from tables that outlast it and must be the same.
    EXPECT_NE(table1->geometryConfig(), table2->geometryConfig());
    EXPECT_EQ(table1->geometry(), table2->geometry());
    EXPECT_EQ(table1->texture(), table2->texture());
    EXPECT_NE(named<SgSphere>(first, "bulbGroup")->geometry(), named<SgSphere>(second, "bulbGroup")->geometry())
        << "quadric geometry is stored with its shapes, not shared by name";
}

TEST_F(SceneFiles, SubscriptionsAreNotStored)
{
    auto tops = sample();
    const auto listener = std::make_shared<SgGroupNode>();
    tops[0]->whenSendTo(SgPart::isLitChangedEvent, &SgGroupNode::resetAllDisplayLists, listener);
    // Without this check the test could pass with nothing subscribed, and would then show nothing
    // about what the file leaves out.
    ASSERT_TRUE(tops[0]->getEvents());
    const auto readBack = reader.fromText(SgSceneWriter::textFor(tops), "sample.stb");
    EXPECT_EQ(readBack[0]->getEvents(), nullptr);
    EXPECT_TRUE(tops[0]->getEvents()) << "writing leaves the subscriptions in place";
}

// Whether a node uses a display list is a stored setting; the compiled list belongs to a rendering
// context and is not. Both are checked on the same node, so losing the setting cannot pass for a
// list that was left out.
TEST_F(SceneFiles, DisplayListUsageComesBackWithoutADisplayList)
{
    const auto tops = reader.fromText(SgSceneWriter::textFor(sample()), "sample.stb");
    const auto room = named<SgPart>(tops, "room");
    EXPECT_TRUE(room->usesContextIndependentDisplayList());
    EXPECT_EQ(room->displayList(), nullptr) << "compiled again at the first draw";
    const auto frame = named<SgVertexShape>(tops, "tableFrame");
    EXPECT_TRUE(frame->usesContextSpecificDisplayList());
    EXPECT_EQ(frame->displayList(), nullptr);
    EXPECT_TRUE(named<SgSphere>(tops, "bulbGroup")->sphereGeometry()->usesContextIndependentDisplayList());
    // A shape whose usage is off has to stay off, which a reader that switched it on everywhere
    // would get wrong.
    EXPECT_FALSE(named<SgSphere>(tops, "lampShade")->usesDisplayList());
}

TEST_F(SceneFiles, LoadingFindsTheFileByItsNameInThePartsFolder)
{
    data.writePart("rooms/den.stb", scene_testing::validScene);
    // A plain name, another letter case, a Windows path and a Unix path. Folders are dropped and
    // case is ignored, so all four lead to Parts/rooms/den.stb although none of them names the
    // rooms folder.
    for (const std::string name : {"den.stb", "DEN.STB", "C:\\Pool\\VU3D\\Parts\\den.stb", "/elsewhere/den.stb"}) {
        SCOPED_TRACE(name);
        const auto tops = SgSceneReader::loadNodesFrom(name);
        ASSERT_EQ(tops.size(), 1u);
        EXPECT_EQ(tops[0]->name(), "room");
    }
    EXPECT_EQ(SgAbstractNode::pathOfPartNamed("den.stb"), (data.path() / "Parts" / "rooms" / "den.stb").string());
}

TEST_F(SceneFiles, AMissingFileFailsBeforeAnythingIsRead)
{
    try {
        SgSceneReader::loadNodesFrom("nowhere.stb");
        FAIL() << "loaded a file that is not there";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "no such part file");
        // rfind with position 0 can match only at the start, so this is a test for a prefix. The
        // folder that follows differs with the data folder and is left open.
        EXPECT_EQ(error.detail().rfind("nowhere.stb below ", 0), 0u) << error.detail();
    }
}

TEST_F(SceneFiles, AMissingGeometryOrTextureFailsTheLoadNamingThePlace)
{
    for (const auto& bad : scene_testing::badScenes()) {
        // Only these two kinds of bad scene depend on looking up a geometry or texture, which here
        // goes through the game's caches.
        if (bad.name != "missingGeometry" && bad.name != "missingTexture")
            continue;
        SCOPED_TRACE(bad.name);
        // The error holds the path with the platform's separators, so the expected path is brought
        // to the same form before they are compared.
        const auto path = data.writePart(bad.name + ".stb", bad.text).make_preferred();
        try {
            SgSceneReader::loadNodesFrom(bad.name + ".stb");
            // ADD_FAILURE lets the loop go on to the other scene, where FAIL would end the test.
            ADD_FAILURE() << "loaded";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), bad.error);
            EXPECT_EQ(error.detail().rfind(path.string() + " at " + bad.place + ": ", 0), 0u) << error.detail();
        }
    }
    // The geometry table outlives the read, so an entry left for the missing name could be
    // answered to a later request as if the file had loaded.
    EXPECT_FALSE(KrVertexGeometry::cachedGeometry().contains("nowhere.geo")) << "nothing entered for a failed read";
}

} // namespace
