#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "scenefiles/SgSceneReader.h"
#include "scenefiles/SgSceneWriter.h"
#include "testing/FileContents.h"
#include "testing/SceneTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace scene_writer_tests {

/// A node class of a program's own, which scene files do not hold.
class WallLamp : public SgGroupNode {};

namespace {

class SceneWriter : public ::testing::Test {
protected:
    scene_testing::DataFolder data;
};

TEST_F(SceneWriter, WritesAHeaderThenOneObjectPerLineClassFirst)
{
    auto part = SgPart::create();
    part->name("room");
    const std::string text = SgSceneWriter::textFor({part});
    EXPECT_EQ(text.rfind("{\n \"format\": \"rackmoor-scene\",\n \"version\": 1,\n \"root\": [0],\n \"objects\": [\n"
                         "  {\"class\": \"SgPart\", \"displayListUsage\": null, \"properties\": null, \"name\": \"room\", "
                         "\"transform\": 1, ",
                         0),
              0u)
        << text;
    EXPECT_TRUE(text.ends_with("}\n ]\n}\n")) << text;
    // The part, its transform, its orientation and its attribute set.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5 + 4 + 2);
}

TEST_F(SceneWriter, RefusesWhatTheReaderWouldRefuseNamingThePlace)
{
    struct Case {
        std::string name;
        std::function<SgAbstractNode::Nodes()> scene;
        std::string place;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"a class of a program's own",
         [] {
             auto part = SgPart::create();
             part->addChild(std::make_shared<WallLamp>());
             return SgAbstractNode::Nodes{part};
         },
         "/objects/0/children/0", "WallLamp cannot be stored in a scene file"},
        {"a geometry built in memory",
         [] {
             auto shape = SgVertexShape::create();
             auto geometry = KrVertexGeometry::create();
             geometry->addVertexAt({1, 2, 3});
             shape->geometry(geometry);
             return SgAbstractNode::Nodes{shape};
         },
         "/objects/0/geometry", "geometry has no file name"},
        {"a texture named by a path",
         [] {
             auto sphere = SgSphere::create();
             sphere->texture(scene_testing::standInTextures()("Pool/cloth.bmp", false));
             return SgAbstractNode::Nodes{sphere};
         },
         "/objects/7/filename", "\"Pool/cloth.bmp\" is not a bare file name"},
        {"a line point computed by a callback",
         [] {
             auto line = SgLine::create();
             line->startPoint(KrValue<Point3D>::Callback([] { return Point3D(1, 2, 3); }));
             return SgAbstractNode::Nodes{line};
         },
         "/objects/0/startPoint", "a point computed by a callback cannot be stored"},
        {"a property of another kind",
         [] {
             auto part = SgPart::create();
             part->propertyAtPut("corners", std::vector<int>{1, 2});
             return SgAbstractNode::Nodes{part};
         },
         "/objects/0/properties/corners", "a property that is not true or false"},
        {"a name that is not UTF-8",
         [] {
             auto part = SgPart::create();
             part->name("caf\xe9");
             return SgAbstractNode::Nodes{part};
         },
         "/objects/0/name", "a text that is not UTF-8"},
        {"slices out of range",
         [] {
             auto sphere = SgSphere::create();
             sphere->makeGeometryPrivate();
             sphere->slices(5000);
             return SgAbstractNode::Nodes{sphere};
         },
         "/objects/4/slices", "5000 is not from 1 to 1000"},
        {"a top node below another",
         [] {
             auto part = SgPart::create();
             auto child = part->addChild(SgPart::create());
             return SgAbstractNode::Nodes{part, child};
         },
         "/objects/0/children/0", "object 1 is a top node, which has no parent"},
        {"a geometry as a top node",
         [] { return SgAbstractNode::Nodes{KrVertexGeometry::geometryNamed("box.geo")}; }, "/root/0",
         "is stored by its file name and cannot be a top node"},
        {"none as a top node", [] { return SgAbstractNode::Nodes{nullptr}; }, "/root/0", "a top node is none"},
        {"a tree too deep",
         [] {
             auto top = std::make_shared<SgGroupNode>();
             auto below = top;
             for (int level = 2; level <= 257; ++level)
                 below = below->addChild(std::make_shared<SgGroupNode>());
             return SgAbstractNode::Nodes{top};
         },
         "/children/0", "lies deeper than 256 levels"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        try {
            SgSceneWriter::textFor(refused.scene());
            ADD_FAILURE() << "written";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "scene cannot be written");
            EXPECT_NE(error.detail().find(refused.place + ": "), std::string::npos) << error.detail();
            EXPECT_NE(error.detail().find(refused.problem), std::string::npos) << error.detail();
        }
    }
}

TEST_F(SceneWriter, ATreeAsDeepAsTheReaderTakesIsWrittenAndRead)
{
    auto top = std::make_shared<SgGroupNode>();
    auto below = top;
    for (int level = 2; level <= 256; ++level)
        below = below->addChild(std::make_shared<SgGroupNode>());
    below->name("deepest");
    const auto tops = SgSceneReader().fromText(SgSceneWriter::textFor({top}), "deep.stb");
    EXPECT_EQ(std::static_pointer_cast<SgGroupNode>(tops[0])->descendentNamed("deepest")->name(), "deepest");
}

TEST_F(SceneWriter, AFileThatCannotBeWrittenFails)
{
    const auto path = data.path() / "no such folder" / "room.stb";
    try {
        SgSceneWriter::writeToFilename({SgPart::create()}, path.string());
        FAIL() << "written";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "cannot write scene file");
        EXPECT_EQ(error.detail(), path.string());
    }
}

#ifndef _WIN32
/// Files may grow to a size, then writes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousSignal_)(int) = nullptr;
};

TEST_F(SceneWriter, AFailedWriteLeavesTheFileThatWasThere)
{
    const auto folder = data.path() / "Parts";
    const auto path = folder / "room.stb";
    SgSceneWriter::writeToFilename({SgPart::create()}, path.string());
    const std::string before = fileContents(path);
    auto larger = SgPart::create();
    for (int k = 0; k < 50; ++k)
        larger->addChild(SgPart::create());
    {
        const FileSizeLimit full(before.size());
        EXPECT_THROW(SgSceneWriter::writeToFilename({larger}, path.string()), KrError);
    }
    EXPECT_EQ(fileContents(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a partial file left beside it";
}
#endif

} // namespace
} // namespace scene_writer_tests
