/*
 * Checks sphere and cylinder geometries in two ways: by their numbers, with no window open, and by
 * the pixels they leave in a small lit one. The first group compares slices, stacks, boxes and
 * clones. The second shares a fixture that opens the window and sets matrices, depth test and
 * light before a test draws. Single pixels are then read back, and bright or dark tells which way
 * the normals point.
 */
#include "geometry/SgCylinderGeometry.h"
#include "geometry/SgSphereGeometry.h"

#include "testing/GlPixels.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compares exactly, without a tolerance, so callers pass bounds that come straight from the sizes
// they set.
void expectBox(KrGeometry& geometry, const Point3D& least, const Point3D& greatest)
{
    const auto& box = geometry.boundingBox();
    EXPECT_EQ(box->origin(), least);
    EXPECT_EQ(box->corner(), greatest);
}

TEST(QuadricGeometryShapes, ANewSphereHasNineSlicesAndStacksAndExtentOne)
{
    auto sphere = SgSphereGeometry::create();
    EXPECT_EQ(sphere->slices(), 9);
    EXPECT_EQ(sphere->stacks(), 9);
    expectBox(*sphere, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
    sphere->slices(6);
    EXPECT_EQ(sphere->boundingBox()->extent(), Point3D(1, 1, 1)) << "slices do not change the box";
}

TEST(QuadricGeometryShapes, ACylinderIsBoxedByItsLargerRadiusAndItsHeight)
{
    struct Case {
        const char* what;
        double base, top, height;
        Point3D least, greatest;
    } cases[] = {
        {"the unit cylinder", 0.5, 0.5, 1, {-0.5, -0.5, 0}, {0.5, 0.5, 1}},
        {"the cue's cone", 0.25, 0.05, 12, {-0.25, -0.25, 0}, {0.25, 0.25, 12}},
        {"a cone widening upward", 0.1, 0.3, 2, {-0.3, -0.3, 0}, {0.3, 0.3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cylinder = SgCylinderGeometry::create();
        EXPECT_EQ(cylinder->slices(), 15);
        EXPECT_EQ(cylinder->stacks(), 5);
        // Asking for the box here gives a stale one the chance to show: were it kept, the cone of
        // height 12 would still report a top of 1.
        cylinder->boundingBox();  // kept before the sizes change
        cylinder->baseRadius(c.base);
        cylinder->topRadius(c.top);
        cylinder->height(c.height);
        expectBox(*cylinder, c.least, c.greatest);
    }
}

TEST(QuadricGeometryShapes, AQuadricIsMadeWithoutARenderingContext)
{
    auto sphere = SgSphereGeometry::create();
    // A quadric is made on demand, and choosing a visible side is one such demand.
    EXPECT_FALSE(sphere->hasQuadric());
    sphere->makeInsideVisible();
    EXPECT_TRUE(sphere->hasQuadric());
}

TEST(QuadricGeometryShapes, AClonesKeepsSizesWithAQuadricOfItsOwn)
{
    auto cone = SgCylinderGeometry::create();
    cone->baseRadius(0.25);
    cone->topRadius(0.05);
    cone->height(12);
    cone->stacks(1);
    cone->name("cue");
    // Fetched before cloning, so that the original already has a quadric and a clone that took
    // over its pointer would be caught.
    const GLUquadric* quadric = cone->quadric();
    auto copy = std::dynamic_pointer_cast<SgCylinderGeometry>(cone->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->baseRadius(), 0.25);
    EXPECT_EQ(copy->topRadius(), 0.05);
    EXPECT_EQ(copy->height(), 12);
    EXPECT_EQ(copy->stacks(), 1);
    EXPECT_EQ(copy->slices(), 15);
    EXPECT_NE(copy->quadric(), quadric);
    copy->height(3);
    EXPECT_EQ(cone->height(), 12);
}

/// Draws quadrics lit from the viewer, so that the side whose normals face
/// the viewer is bright and a side whose normals face away is dark.
class QuadricDrawing : public GlTest {
protected:
    static constexpr int size = 32;

    void SetUp() override
    {
        GlTest::SetUp();
        openWindow(size, size);
        Opengl.viewportxYWidthHeight(0, 0, size, size);
        // x and y as they are; the depth grows away from the viewer, who looks down -z.
        Opengl.setMatrixModeProjection();
        Opengl.loadMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1});
        Opengl.setMatrixModeModelView();
        Opengl.loadIdentity();
        // An inward-facing sphere has its near half dark and its far half lit; the depth test
        // keeps the near half in view.
        Opengl.enable(GL_DEPTH_TEST);
        Opengl.enable(GL_LIGHTING);
        Opengl.enable(GL_LIGHT0);  // white, shining along -z from the viewer
        Opengl.clearWithColor(glColorOf(black));
    }

    /// The red channel of the pixel at the centre of the upper half.
    static int brightnessAt(int x, int y) { return glPixelAt(x, y)[0]; }
};

TEST_F(QuadricDrawing, ASphereFacesOutwardUnlessMadeInsideVisible)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SgSphereGeometry>()> make;
        bool bright;
    } cases[] = {
        {"a new sphere", [] { return SgSphereGeometry::create(); }, true},
        {"inside visible before the first draw",
         [] {
             auto sphere = SgSphereGeometry::create();
             sphere->makeInsideVisible();
             return sphere;
         },
         false},
        {"inside visible, then outside again",
         [] {
             auto sphere = SgSphereGeometry::create();
             sphere->makeInsideVisible();
             sphere->makeOutsideVisible();
             return sphere;
         },
         true},
        {"the clone of an inward-facing sphere",
         [] {
             // The visible side is not carried into a clone, which faces outward like a new
             // sphere.
             auto sphere = SgSphereGeometry::create();
             sphere->makeInsideVisible();
             return std::static_pointer_cast<SgSphereGeometry>(sphere->clone());
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Opengl.clearWithColor(glColorOf(black));
        c.make()->renderBasic();
        // Radius 0.5 in a view from -1 to 1 spans about pixels 8 to 24 of 32, so the corner stays
        // background.
        EXPECT_EQ(glPixelAt(0, 0), black) << "the sphere has radius 0.5";
        if (c.bright)
            EXPECT_GT(brightnessAt(size / 2, size / 2), 150);
        else
            EXPECT_LT(brightnessAt(size / 2, size / 2), 60);
    }
}

TEST_F(QuadricDrawing, ACylinderDrawsItsSideFromTheBaseToTheTop)
{
    auto cylinder = SgCylinderGeometry::create();
    // Turn the axis from z to y, so the side faces the viewer along the upper half.
    Opengl.rotateAboutBy({1, 0, 0}, -90);
    cylinder->renderBasic();
    // The axis now runs from y = 0 to y = 1, the upper half of the view: row 24 lies on the side,
    // row 8 below the base.
    EXPECT_GT(brightnessAt(size / 2, size * 3 / 4), 150);
    EXPECT_EQ(glPixelAt(size / 2, size / 4), black) << "nothing below the base";
}

} // namespace
