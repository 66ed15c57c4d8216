/*
 * Tests spheres and cylinders, whose size can lie in two places: in a geometry of unit size that
 * shapes of a class share, or in the scale each shape applies to it. The checks show which of the
 * two a setter changes, how a shape gets a geometry of its own, and how boxes and clones follow.
 * Transparency is covered as well, since it is kept in the alpha of the shape's colour. The
 * default geometries are class-wide state, so the fixture forgets them before each test.
 */
#include "scene/SgRootNode.h"
#include "shapes/SgCylinder.h"
#include "shapes/SgPart.h"
#include "shapes/SgSphere.h"
#include "shapes/tests/ShapeTesting.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

/// Each test starts with no class-wide default geometry, as after start-up.
class QuadricShapes : public GlTest {
protected:
    // Overriding SetUp replaces the base version, so it has to be called here. Without the reset,
    // a shared geometry edited by one test would be handed to the shapes of the next.
    void SetUp() override
    {
        GlTest::SetUp();
        SgShape::resetAll();
    }
};

TEST_F(QuadricShapes, ASphereIsSizedByItsRadius)
{
    auto ball = SgSphere::create();
    EXPECT_TRUE(ball->isShape());
    EXPECT_TRUE(ball->isQuadricShape());
    EXPECT_FALSE(ball->isVertexShape());
    EXPECT_DOUBLE_EQ(ball->radius(), 0.5) << "the default sphere's own extent";
    EXPECT_FALSE(ball->isTransformed());

    // The shared sphere is 1 across, so a radius of 0.32 means a dimension of 0.64 and a scale of
    // 0.64 / 1. The box below then reaches 0.32 to each side of the position, and the velocity has
    // no part in it.
    ball->radius(0.32);
    expectNear(ball->dimension(), {0.64, 0.64, 0.64}, 1e-12);
    expectNear(ball->dimensionScaleFactor(), {0.64, 0.64, 0.64}, 1e-12);
    EXPECT_DOUBLE_EQ(ball->radius(), 0.32);
    EXPECT_TRUE(ball->isTransformed()) << "the geometry transform scales";
    EXPECT_EQ(ball->geometry()->boundingBox()->extent(), Point3D(1, 1, 1)) << "the shared geometry is not resized";

    ball->position({1, 2, 3});
    ball->velocity({0.5, 0, 0});
    expectBox(ball->boundingBox(), {0.68, 1.68, 2.68}, {1.32, 2.32, 3.32});
    expectBox(ball->worldBoundingBox(), {0.68, 1.68, 2.68}, {1.32, 2.32, 3.32});
    EXPECT_EQ(ball->velocity(), Point3D(0.5, 0, 0));

    ball->resetTransforms();
    EXPECT_FALSE(ball->isTransformed());
}

TEST_F(QuadricShapes, SpheresShareTheClassGeometryUntilOneIsMadePrivate)
{
    auto a = SgSphere::create(), b = SgSphere::create();
    EXPECT_EQ(a->geometry(), b->geometry());
    EXPECT_EQ(a->geometry(), SgSphere::defaultGeometry());
    a->slices(6);
    EXPECT_EQ(b->slices(), 6) << "a shared geometry changes for every sphere";

    // The copy is made after the slices were set to 6, so it starts with 6. From here on a change
    // to one of the two geometries no longer reaches the other.
    b->makeGeometryPrivate();
    EXPECT_NE(b->geometry(), a->geometry());
    EXPECT_EQ(b->geometryConfig()->geometry(), b->geometry()) << "the configuration follows";
    b->stacks(4);
    EXPECT_EQ(a->stacks(), 9);
    EXPECT_EQ(b->slices(), 6) << "the copy keeps the slices";

    // Forgets the class default without touching shapes that already hold the old geometry; only
    // spheres created later get the new one.
    SgSphere::reset();
    auto c = SgSphere::create();
    EXPECT_NE(c->geometry(), a->geometry()) << "a new default after reset";
    EXPECT_EQ(c->slices(), 9);
    EXPECT_EQ(a->slices(), 6) << "existing spheres keep theirs";
}

TEST_F(QuadricShapes, ResetAllForgetsEveryClassDefault)
{
    // Holding the old geometries keeps their memory in use, so a new default cannot land at the
    // same address and make the comparisons below fail by chance.
    const auto sphere = SgSphere::defaultGeometry();
    const auto cylinder = SgCylinder::defaultGeometry();
    SgCylinder::reset();
    EXPECT_EQ(SgSphere::defaultGeometry(), sphere) << "reset forgets one class's default";
    EXPECT_NE(SgCylinder::defaultGeometry(), cylinder);
    SgShape::resetAll();
    EXPECT_NE(SgSphere::defaultGeometry(), sphere);
}

TEST_F(QuadricShapes, TransparencyFollowsTheColoursAlpha)
{
    auto ball = SgSphere::create();
    auto events = std::make_shared<EventLog>();
    events->listenTo(ball, events, {"shapeColorChanged"});
    // The number is the alpha in percent, so it runs against its name: 100 is opaque, and 50
    // stands for an alpha of 0.5.
    EXPECT_EQ(ball->shapeTransparency(), 100);

    ball->shapeTransparency(50);
    ASSERT_TRUE(ball->shapeRgbColor());
    EXPECT_EQ(ball->shapeColor(), (KrColor{255, 255, 255})) << "a shape without colour turns white";
    EXPECT_FLOAT_EQ(ball->shapeRgbColor()->alpha(), 0.5f);
    EXPECT_EQ(ball->shapeTransparency(), 50);
    EXPECT_TRUE(ball->deferRender());

    ball->shapeColor(KrColor{255, 0, 0});
    EXPECT_EQ(ball->shapeColor(), (KrColor{255, 0, 0}));
    EXPECT_EQ(ball->shapeTransparency(), 50) << "a new colour keeps the alpha";
    // Both the transparency and the colour have been set by now, yet a single event was announced.
    EXPECT_EQ(events->log, (std::vector<std::string>{"shapeColorChanged"}));

    ball->shapeTransparency(100);
    EXPECT_FALSE(ball->deferRender());
    // Sets the deferral flag again before the colour is taken away. The flag is stored, not worked
    // out from the alpha on request, so it can stay on while the transparency already reads 100.
    ball->shapeTransparency(20);
    ball->shapeRgbColor(nullptr);
    EXPECT_EQ(ball->shapeTransparency(), 100);
    EXPECT_TRUE(ball->deferRender()) << "removing the colour leaves the flag";
    EXPECT_FALSE(ball->hasAttributes()) << "the shape colour lives in the configuration, not the attributes";
}

TEST_F(QuadricShapes, EveryTransparencyReadsBackAsSet)
{
    auto ball = SgSphere::create();
    // Most hundredths have no exact binary form. In double arithmetic 0.29 * 100 gives
    // 28.999999999999996, which would read back as 28 if it were cut off instead of rounded, so
    // each percentage is tried.
    for (int percent = 0; percent <= 100; ++percent) {
        ball->shapeTransparency(percent);
        EXPECT_EQ(ball->shapeTransparency(), percent);
    }
}

TEST_F(QuadricShapes, CylindersAreScaledAndConesWrittenIntoTheirGeometry)
{
    // Equal radii leave the geometry at its unit size of 0.5, 0.5 and 1 and put the size into the
    // scale: a radius of 2 gives a dimension and scale of 4. Unequal radii cannot be reached by
    // scaling, so radii and height are written into the geometry. The scale is then 1, and the
    // dimension reads (1, 1, 1) instead of the cone's extent.
    struct Expected {
        double base, top, height;     // of the geometry
        Point3D dimension, scale;     // of the shape
        double length;
        Point3D topCenter;
    };
    // The lambdas below capture nothing, which lets them convert to this plain function pointer.
    struct Case {
        const char* what;
        void (*build)(SgCylinder&);
        Expected expected;
    } cases[] = {
        {"a new cylinder", [](SgCylinder&) {}, {0.5, 0.5, 1, {1, 1, 1}, {1, 1, 1}, 1, {0, 0, 1}}},
        {"a new cylinder of height 3", [](SgCylinder& c) { c.height(3); },
         {0.5, 0.5, 1, {1, 1, 3}, {1, 1, 3}, 3, {0, 0, 3}}},
        {"a wide flat cylinder",
         [](SgCylinder& c) {
             c.height(0.5);
             // Setting the base radius first makes the radii 2 and 0.5, a cone for one step. Cones
             // are written into the geometry, so the shape needs one of its own before that.
             c.makeGeometryPrivate();
             c.baseRadius(2);
             c.topRadius(2);
         },
         {0.5, 0.5, 1, {4, 4, 0.5}, {4, 4, 0.5}, 0.5, {0, 0, 0.5}}},
        {"the cue's cone",
         [](SgCylinder& c) {
             c.makeGeometryPrivate();
             c.baseRadius(0.25);
             c.topRadius(0.05);
             c.length(12);
             c.stacks(1);
         },
         {0.25, 0.05, 12, {1, 1, 1}, {1, 1, 1}, 12, {0, 0, 12}}},
        {"a cone made a cylinder again",
         [](SgCylinder& c) {
             c.makeGeometryPrivate();
             c.baseRadius(0.25);
             c.topRadius(0.05);
             c.length(12);
             // With both radii at 0.25 the size moves back into the scale, 2 * 0.25 = 0.5 across
             // and 12 long, and the private geometry returns to unit size.
             c.topRadius(0.25);
         },
         {0.5, 0.5, 1, {0.5, 0.5, 12}, {0.5, 0.5, 12}, 12, {0, 0, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cylinder = SgCylinder::create();
        c.build(*cylinder);
        const auto geometry = cylinder->cylinderGeometry();
        EXPECT_DOUBLE_EQ(geometry->baseRadius(), c.expected.base);
        EXPECT_DOUBLE_EQ(geometry->topRadius(), c.expected.top);
        EXPECT_DOUBLE_EQ(geometry->height(), c.expected.height);
        expectNear(cylinder->dimension(), c.expected.dimension, 1e-12);
        expectNear(cylinder->dimensionScaleFactor(), c.expected.scale, 1e-12);
        EXPECT_DOUBLE_EQ(cylinder->length(), c.expected.length);
        expectNear(cylinder->topCenter(), c.expected.topCenter, 1e-5);
        // The defaults are not reset between the cases, so a case that wrote into the shared
        // geometry would spoil those after it as well.
        const auto shared = SgCylinder::defaultGeometry();
        EXPECT_EQ(shared->height(), 1) << "the shared cylinder keeps its unit size";
        EXPECT_EQ(shared->baseRadius(), 0.5);
    }
}

TEST_F(QuadricShapes, AConeIsBoxedByItsGeometry)
{
    auto cue = SgCylinder::create();
    cue->makeGeometryPrivate();
    // Asks for a box while the cylinder still has its unit size, so that the setters below have an
    // outdated one to replace.
    cue->boundingBox();
    cue->baseRadius(0.25);
    cue->topRadius(0.05);
    cue->length(12);
    cue->position({0, 0, 1});
    // The wider base decides the width, 0.25 to each side. The geometry starts at its base and is
    // not centred, so z runs from 1 to 1 + 12 = 13.
    expectBox(cue->boundingBox(), {-0.25, -0.25, 1}, {0.25, 0.25, 13});
    expectBox(cue->worldBoundingBox(), {-0.25, -0.25, 1}, {0.25, 0.25, 13});
}

TEST_F(QuadricShapes, ShapeBoxesIncludeTheChildrenAndTheOriginOffset)
{
    auto root = std::make_shared<SgRootNode>();  // world coordinates need a root above
    auto table = root->addChild(SgPart::create());
    auto ball = SgSphere::create();
    auto marker = SgSphere::create();
    table->addChild(ball);
    ball->addChild(marker);
    ball->radius(1);
    // The ball's scale of 2 applies to its geometry and not to its children: the marker stays at x
    // = 3 with its own radius of 0.5, which puts the far side of the box at 3.5.
    marker->position({3, 0, 0});
    table->position({0, 10, 0});
    expectBox(ball->boundingBox(), {-1, -1, -1}, {3.5, 1, 1});
    expectBox(ball->worldBoundingBox(), {-1, 9, -1}, {3.5, 11, 1});
    expectBox(table->worldBoundingBox(), {-1, 9, -1}, {3.5, 11, 1});

    ball->originOffset({1, 0, 0});
    EXPECT_EQ(ball->originOffset(), Point3D(1, 0, 0));
    // The geometry is shifted by minus the offset, before it is scaled.
    expectBox(ball->boundingBox(), {-3, -1, -1}, {3.5, 1, 1});
    // The geometry's origin moves to -1, is scaled by 2 to -2, and the table's position adds 10 to
    // y.
    expectNear(ball->mapGeometryPositionToWorld({0, 0, 0}), {-2, 10, 0}, 1e-5);
}

TEST_F(QuadricShapes, AClonedShapeSharesItsGeometryAndHasItsOwnConfiguration)
{
    auto ball = SgSphere::create();
    // Without this both shapes would use the class default anyway, and the check for a shared
    // geometry would show nothing about cloning.
    ball->makeGeometryPrivate();
    ball->radius(0.32);
    ball->shapeTransparency(40);
    ball->position({1, 0, 0});
    ball->name("cue ball");

    auto copy = std::dynamic_pointer_cast<SgSphere>(ball->clone());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->name());
    EXPECT_EQ(copy->geometry(), ball->geometry()) << "the geometry is shared";
    EXPECT_NE(copy->geometryConfig(), ball->geometryConfig());
    EXPECT_EQ(copy->geometryConfig()->geometry(), copy->geometry());
    EXPECT_EQ(copy->shapeRgbColor(), ball->shapeRgbColor()) << "the configuration's clone shares the colour";
    EXPECT_NE(copy->geometryTransform(), ball->geometryTransform());
    EXPECT_DOUBLE_EQ(copy->radius(), 0.32);
    expectNear(copy->dimensionScaleFactor(), {0.64, 0.64, 0.64}, 1e-12);
    EXPECT_EQ(copy->position(), Point3D(1, 0, 0));
    // Changes the copy's own scale; the geometry both shapes share keeps its size, so the
    // original's radius stays at 0.32.
    copy->radius(1);
    EXPECT_DOUBLE_EQ(ball->radius(), 0.32);
}

TEST_F(QuadricShapes, AClonedConeStaysACone)
{
    auto cue = SgCylinder::create();
    cue->makeGeometryPrivate();
    cue->baseRadius(0.25);
    cue->topRadius(0.05);
    cue->length(12);
    auto copy = std::dynamic_pointer_cast<SgCylinder>(cue->clone());
    ASSERT_TRUE(copy);
    // A cone's size lies in the geometry that both shapes now share, so the copy has the full
    // length of 12 while its scale is still 1.
    EXPECT_EQ(copy->geometry(), cue->geometry());
    EXPECT_EQ(copy->baseRadius(), 0.25);
    EXPECT_DOUBLE_EQ(copy->length(), 12);
    expectNear(copy->dimensionScaleFactor(), {1, 1, 1}, 1e-12);
    expectNear(copy->topCenter(), {0, 0, 12}, 1e-5);
}

} // namespace
