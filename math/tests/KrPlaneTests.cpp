/*
 * Checks segment length and direction, then the intersection of planes with lines and the
 * projection of points. The intersection tests mostly use a plane z = height, where the expected
 * hit can be worked out from the z coordinates. Results that pass through a square root are
 * compared within 1e-12, projections onto coordinate axes exactly.
 */
#include "math/KrLineSegment.h"
#include "math/KrPlane.h"

#include "foundation/KrError.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Leaves the axes unset, since intersecting does not read them.
std::shared_ptr<KrPlane> horizontalPlaneAt(double height)
{
    auto plane = KrPlane::create();
    plane->normal({0, 0, 1}).offset(height);
    return plane;
}

TEST(KrLineSegment, LengthAndDirection)
{
    // The difference is (3, 4, 0), of length 5, which gives the direction (0.6, 0.8, 0).
    const auto segment = KrLineSegment::create({1, 1, 1}, {4, 5, 1});
    EXPECT_DOUBLE_EQ(segment->magnitude(), 5);
    expectNear(segment->direction(), {0.6, 0.8, 0}, 1e-12);

    segment->stop({1, 1, 3});
    EXPECT_DOUBLE_EQ(segment->magnitude(), 2) << "moving an end point forgets the kept length";
    expectNear(segment->direction(), {0, 0, 1}, 1e-12);
}

TEST(KrLineSegment, ASegmentOfNoLengthHasNoDirection)
{
    // The point lies off the plane z = 0, so it is the zero direction, not the start, that rules
    // out a hit.
    const auto point = KrLineSegment::create({1, 2, 3}, {1, 2, 3});
    EXPECT_EQ(point->direction(), Point3D(0, 0, 0));
    EXPECT_FALSE(horizontalPlaneAt(0)->pointOfIntersectionWith(*point));
}

TEST(KrPlane, IntersectsTheWholeLineOfASegment)
{
    // The segment only fixes the line. In the first case z falls by 1 as x grows by 1, so from z
    // 10 the line meets z 0 at x 10; in the third the plane lies behind the start and the distance
    // is -1.
    struct Case {
        const char* what;
        double offset;
        Point3D start, stop, expected;
    } cases[] = {
        {"beyond the stop", 0, {0, 0, 10}, {1, 0, 9}, {10, 0, 0}},
        {"beyond the stop, upwards", 2, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}},
        {"behind the start", 0, {3, 4, 1}, {3, 4, 2}, {3, 4, 0}},
        {"within the segment", 1, {0, 0, 2}, {2, 2, 0}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto hit = horizontalPlaneAt(c.offset)->pointOfIntersectionWith(*KrLineSegment::create(c.start, c.stop));
        ASSERT_TRUE(hit) << c.what;
        expectNear(*hit, c.expected, 1e-12);
    }
}

TEST(KrPlane, NoIntersectionFromThePlaneOrAlongIt)
{
    // The first line does cross the plane, but at its start, which counts as no hit; the second
    // stays at z 3.
    const auto plane = horizontalPlaneAt(1);
    EXPECT_FALSE(plane->pointOfIntersectionWith(*KrLineSegment::create({0, 0, 1}, {0, 0, 5}))) << "starts on it";
    EXPECT_FALSE(plane->pointOfIntersectionWith(*KrLineSegment::create({0, 0, 3}, {5, 2, 3}))) << "parallel";
}

TEST(KrPlane, IntersectingNeedsAnOffset)
{
    // A coordinate plane has a normal and axes but no offset, and intersecting asks for the offset
    // before it looks at the direction.
    auto plane = KrPlane::zPlane();
    EXPECT_THROW(plane->offset(), KrError);
    EXPECT_THROW(plane->pointOfIntersectionWith(*KrLineSegment::create({0, 0, 1}, {0, 0, 2})), KrError);
}

TEST(KrPlane, CoordinatePlanesProjectOntoTheirAxes)
{
    // The axes run cyclically, so (1, 2, 3) becomes (2, 3), (3, 1) and (1, 2) on the x, y and z
    // planes.
    const std::vector<Point3D> points{{1, 2, 3}, {-4, 0.5, 6}};
    EXPECT_EQ(KrPlane::xPlane()->projectPointsIntoPlane(points), (std::vector<Point2D>{{2, 3}, {0.5, 6}}));
    EXPECT_EQ(KrPlane::yPlane()->projectPointsIntoPlane(points), (std::vector<Point2D>{{3, 1}, {6, -4}}));
    EXPECT_EQ(KrPlane::zPlane()->projectPointsIntoPlane(points), (std::vector<Point2D>{{1, 2}, {-4, 0.5}}));
    EXPECT_EQ(KrPlane::zPlane()->normal(), Point3D(0, 0, 1));
}

TEST(KrPlane, ProjectionUsesTheGivenAxes)
{
    auto plane = KrPlane::create();
    const double h = std::sqrt(0.5);
    // The axes are turned by 45 degrees about z: (1, 1, 9) gives x = 2h, the square root of 2, and
    // y = -h + h = 0. The 9 drops out because neither axis has a z part.
    plane->normal({0, 0, 1}).xAxis({h, h, 0}).yAxis({-h, h, 0});
    const auto projected = plane->projectPointsIntoPlane({{1, 1, 9}});
    ASSERT_EQ(projected.size(), 1u);
    EXPECT_NEAR(projected[0].x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(projected[0].y, 0, 1e-12);
}

} // namespace
