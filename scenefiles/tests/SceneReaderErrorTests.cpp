#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "scenefiles/SgSceneReader.h"
#include "scenefiles/SgVertexGeometryProxy.h"
#include "testing/SceneTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The reader as tools use it, with the test data folder and no rendering context.
class SceneReaderErrors : public ::testing::Test {
protected:
    scene_testing::DataFolder data;
    SgSceneReader reader{SgProxyResolution::withoutRenderingContext()};
};

TEST_F(SceneReaderErrors, TheValidSceneReads)
{
    const auto nodes = reader.fromText(scene_testing::validScene, "valid.stb");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->name(), "room");
}

TEST_F(SceneReaderErrors, EachKindOfBadInputFailsNamingTheFileAndThePlace)
{
    for (const auto& bad : scene_testing::badScenes()) {
        SCOPED_TRACE(bad.name);
        const std::string fileName = bad.name + ".stb";
        try {
            reader.fromText(bad.text, fileName);
            ADD_FAILURE() << "read without an error";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), bad.error);
            const std::string where = fileName + (bad.place.empty() ? ": " : " at " + bad.place + ": ");
            EXPECT_EQ(error.detail().substr(0, where.size()), where) << error.detail();
            EXPECT_NE(error.detail().find(bad.problem), std::string::npos) << error.detail();
        }
    }
}

TEST_F(SceneReaderErrors, AFailedReadKeepsNothingItMade)
{
    // The last object is bad, so every other object (the shape that shows the
    // geometry among them) is made, filled in and attached before the read fails.
    auto scene = nlohmann::json::parse(scene_testing::validScene);
    scene["objects"][13]["isolationMode"] = "sideways";
    std::weak_ptr<KrVertexGeometry> made;
    bool resolved = false;
    SgProxyResolution resolution = SgProxyResolution::withoutRenderingContext();
    resolution.geometry = [&](const SgVertexGeometryProxy&) {
        auto geometry = KrVertexGeometry::create();
        made = geometry;
        resolved = true;
        return geometry;
    };
    EXPECT_THROW(SgSceneReader(resolution).fromText(scene.dump(), "bad.stb"), KrError);
    EXPECT_TRUE(resolved);
    EXPECT_TRUE(made.expired()) << "the nodes that showed the geometry were freed with it";
}

} // namespace
