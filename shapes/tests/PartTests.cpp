/*
 * Tests the part node in two groups. The first sets the lighting, shading and face switches of a
 * single part, reads them back and compares the events announced with a recorded log. The second
 * builds small trees of spheres and asks for bounding boxes, then moves, adds or removes something
 * and asks again, so that a kept box which is out of date gives wrong numbers. It ends by cloning
 * a nested part and checking which of its state goes along.
 */
#include "scene/KrFaceCullingMode.h"
#include "scene/KrLightingMode.h"
#include "scene/KrShadeMode.h"
#include "scene/SgRootNode.h"
#include "shapes/SgPart.h"
#include "shapes/SgSphere.h"
#include "shapes/tests/ShapeTesting.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class PartSwitches : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names must match the announced ones exactly: the event for twoSidedFaces is spelled
        // twoSideFaces. Listening starts before the test body, so the log holds events in the
        // order the test causes them.
        events->listenTo(part, events, {"isSmoothChanged", "isLitChanged", "twoSideFaces"});
    }

    std::shared_ptr<SgPart> part = SgPart::create();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
};

TEST_F(PartSwitches, ANewPartIsolatesItsAttributesByStackAndSetsNone)
{
    EXPECT_TRUE(part->isPart());
    EXPECT_EQ(part->attributes()->isolationMode(), SgNodeAttributes::Isolation::stack);
    // The three switches below are therefore read without any attribute to back them: a part
    // without attributes counts as lit, flat and not two-sided.
    EXPECT_FALSE(part->hasAttributes());
    EXPECT_TRUE(part->isLit());
    EXPECT_FALSE(part->isSmooth());
    EXPECT_FALSE(part->twoSidedFaces());
}

TEST_F(PartSwitches, LightingIsSetAndAnnounced)
{
    part->isLit(false);
    EXPECT_FALSE(part->isLit());
    EXPECT_EQ(events->log, (std::vector<std::string>{"isLitChanged"}));
    // Switching the light back on does not return the part to having no attributes; one lighting
    // attribute stays.
    part->isLit(true);
    EXPECT_TRUE(part->isLit());
    EXPECT_EQ(part->attributes()->attributeList().size(), 1u) << "the lighting attribute is replaced";
}

TEST_F(PartSwitches, ShadingIsSmoothOrFlat)
{
    part->makeSmooth();
    EXPECT_TRUE(part->isSmooth());
    EXPECT_TRUE(events->log.empty()) << "makeSmooth announces nothing";
    // Flat shading is stored as an attribute of its own rather than as the absence of the smooth
    // one, which is why a shade mode is still found below.
    part->isSmooth(false);
    EXPECT_FALSE(part->isSmooth());
    ASSERT_TRUE(part->attributeAtClass<KrShadeMode>());
    EXPECT_TRUE(part->attributes()->hasAttribute(*KrShadeMode::flat()));
    EXPECT_EQ(events->log, (std::vector<std::string>{"isSmoothChanged"}));
}

TEST_F(PartSwitches, TwoSidedFacesAddsOrRemovesFaceCulling)
{
    part->twoSidedFaces(false);
    EXPECT_FALSE(part->hasAttributes()) << "nothing to remove";
    part->twoSidedFaces(true);
    EXPECT_TRUE(part->twoSidedFaces());
    // Takes the place of the culling mode that twoSidedFaces(true) added. It causes none of the
    // logged events, so the three at the end come from the three switch calls, including the first
    // one that had nothing to remove.
    part->addAttribute(std::make_shared<KrFaceCullingMode>(GL_BACK));
    EXPECT_FALSE(part->twoSidedFaces()) << "culling back faces shows one side";
    part->twoSidedFaces(false);
    EXPECT_EQ(part->attributeAtClass<KrFaceCullingMode>(), nullptr);
    EXPECT_EQ(events->log, (std::vector<std::string>{"twoSideFaces", "twoSideFaces", "twoSideFaces"}));
}

/// Parts holding unit-sized spheres: boxes need transforms, which are
/// evaluated on the GL matrix stack.
class PartBoxes : public GlTest {
protected:
    // With the default radius the box reaches 0.5 to each side of the position, which the expected
    // corners below rely on.
    static std::shared_ptr<SgSphere> ballAt(const Point3D& position, double radius = 0.5)
    {
        auto ball = SgSphere::create();
        ball->radius(radius);
        ball->position(position);
        return ball;
    }
};

TEST_F(PartBoxes, APartBoxesItsChildrenInItsParentsFrame)
{
    auto rack = SgPart::create();
    rack->addChild(ballAt({0, 0, 0}));
    rack->addChild(ballAt({2, 1, 0}));
    // The two balls span -0.5 to 2.5 in x and -0.5 to 1.5 in y. The rack's own position then adds
    // 10 to x, giving 9.5 to 12.5.
    rack->position({10, 0, 0});
    expectBox(rack->boundingBox(), {9.5, -0.5, -0.5}, {12.5, 1.5, 0.5});
    expectBox(rack->childrenBoundingBox(), {9.5, -0.5, -0.5}, {12.5, 1.5, 0.5});
}

TEST_F(PartBoxes, APartWithoutChildPartsHasNoBox)
{
    auto part = SgPart::create();
    EXPECT_THROW(part->boundingBox(), KrError);
    // Having a child is not enough: a part without anything to box throws instead of answering an
    // empty box.
    part->addChild(std::make_shared<SgGroupNode>());
    EXPECT_THROW(part->boundingBox(), KrError) << "a plain group node has no box";
}

TEST_F(PartBoxes, KeptBoxesFollowTheChangesBelowAndAbove)
{
    auto root = std::make_shared<SgRootNode>();
    auto table = SgPart::create(), rack = SgPart::create();
    auto ball = ballAt({0, 0, 0});
    root->addChild(table);
    table->addChild(rack);
    rack->addChild(ball);
    // These first requests matter for the later ones: they give the nodes boxes to keep, which
    // each change below has to invalidate.
    expectBox(table->boundingBox(), {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
    expectBox(ball->worldBoundingBox(), {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});

    ball->position({1, 0, 0});
    expectBox(table->boundingBox(), {0.5, -0.5, -0.5}, {1.5, 0.5, 0.5});
    expectBox(table->worldBoundingBox(), {0.5, -0.5, -0.5}, {1.5, 0.5, 0.5});

    table->position({0, 0, 5});
    SCOPED_TRACE("moving a grandparent moves the world box");
    expectBox(ball->worldBoundingBox(), {0.5, -0.5, 4.5}, {1.5, 0.5, 5.5});
    expectBox(rack->worldBoundingBox(), {0.5, -0.5, 4.5}, {1.5, 0.5, 5.5});

    rack->addChild(ballAt({-3, 0, 0}));
    expectBox(table->boundingBox(), {-3.5, -0.5, 4.5}, {1.5, 0.5, 5.5});
    // Only the ball at x = -3 is left under the rack, so the box shrinks to -3.5 to -2.5. The
    // local pointer keeps the removed ball alive until it is added again.
    rack->removeChild(ball);
    expectBox(table->boundingBox(), {-3.5, -0.5, 4.5}, {-2.5, 0.5, 5.5});

    // The ball keeps its position of (1, 0, 0) but no longer gets the table's offset of 5, so its
    // z range returns to -0.5 to 0.5.
    root->addChild(ball);
    SCOPED_TRACE("a part moved elsewhere is boxed anew");
    expectBox(ball->worldBoundingBox(), {0.5, -0.5, -0.5}, {1.5, 0.5, 0.5});
}

TEST_F(PartBoxes, MovingByForgetsOnlyThePartsOwnWorldBox)
{
    auto rack = SgPart::create();
    auto ball = ballAt({0, 0, 0});
    rack->addChild(ball);
    // The result is dropped on purpose: without a box already kept, the check after the move could
    // not show that the old one was forgotten.
    ball->worldBoundingBox();
    ball->moveBy({0, 2, 0});
    expectBox(ball->worldBoundingBox(), {-0.5, 1.5, -0.5}, {0.5, 2.5, 0.5});
}

TEST_F(PartBoxes, AClonedPartHasNewChildrenAndItsOwnTransform)
{
    auto rack = SgPart::create();
    rack->name("rack");
    rack->addChild(ballAt({1, 0, 0}));
    auto inner = SgPart::create();
    inner->addChild(ballAt({0, 1, 0}));
    rack->addChild(inner);
    rack->position({0, 0, 3});
    // Of the settings from here on, the lighting attribute goes along to the clone, while
    // pickability, properties, display list and velocity do not.
    rack->isLit(false);
    rack->isPickable(false);
    rack->propertyAtPut("note", 1);
    rack->enableDisplayList();
    rack->velocity({1, 0, 0});

    auto copy = rack->clone();
    const auto& copied = *copy;
    EXPECT_EQ(typeid(copied), typeid(SgPart));
    EXPECT_FALSE(copy->name()) << "the name is not copied";
    EXPECT_TRUE(copy->isPickable());
    EXPECT_FALSE(copy->hasProperties());
    EXPECT_FALSE(copy->usesDisplayList());
    EXPECT_FALSE(copy->hasVelocity());

    ASSERT_EQ(copy->children().size(), 2u);
    EXPECT_NE(copy->children()[0], rack->children()[0]);
    const auto& copiedChild = *copy->children()[0];
    EXPECT_EQ(typeid(copiedChild), typeid(SgSphere));
    EXPECT_EQ(copy->children()[0]->parent(), copy.get());
    const auto* copiedInner = dynamic_cast<SgPart*>(copy->children()[1].get());
    ASSERT_TRUE(copiedInner);
    ASSERT_EQ(copiedInner->children().size(), 1u);
    EXPECT_NE(copiedInner->children()[0], inner->children()[0]);
    EXPECT_EQ(rack->children().size(), 2u) << "the original keeps its children";

    EXPECT_NE(copy->transform(), rack->transform());
    EXPECT_EQ(copy->position(), Point3D(0, 0, 3));
    EXPECT_NE(copy->attributes(), rack->attributes());
    EXPECT_FALSE(copy->isLit()) << "the attributes are copied";
    // Replaces the copied (0, 0, 3) rather than adding to it. The inner ball then starts at x = 5
    // - 0.5 = 4.5 and the other ball ends at 5 + 1 + 0.5 = 6.5, with z back around 0.
    copy->position({5, 0, 0});
    EXPECT_EQ(rack->position(), Point3D(0, 0, 3));
    expectBox(copy->boundingBox(), {4.5, -0.5, -0.5}, {6.5, 1.5, 0.5});
}

} // namespace
