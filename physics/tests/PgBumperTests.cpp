/*
 * Checks how a cushion turns points into positions along its line and decides from them whether a
 * ball drops. The helper sets only the line and the normal; openings are added separately, and
 * until then no ball fits. The expected positions and distances are whole numbers or binary
 * fractions, so they are compared exactly.
 */
#include "foundation/KrError.h"
#include "physics/PgBumper.h"
#include "physics/tests/PhysicsTesting.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<PgBumper> cushion(Point2D start, Point2D stop, Point2D normal = {})
{
    auto bumper = krNew<PgBumper>();
    bumper->startStop(start, stop);
    bumper->normal(normal);
    return bumper;
}

TEST(PgBumper, MeasuresAcrossItsLineAlongOneAxisWhateverItsNormal)
{
    struct Case {
        Point2D start, stop;
        PgBumper::Axis axis;
        Point2D direction;
        double distanceOfPoint;  // of the point (1, 2)
    };
    // The distance is the point's coordinate less the line's, whichever way the normal or the
    // direction points: for (1, 2) the line y = -12 gives 2 + 12 = 14, and the line x = 6 gives 1
    // - 6 = -5.
    const Case cases[] = {
        {{-6, -12}, {6, -12}, PgBumper::Axis::y, {1, 0}, 14},
        {{6, 12}, {-6, 12}, PgBumper::Axis::y, {-1, 0}, -10},
        {{6, 12}, {6, -12}, PgBumper::Axis::x, {0, -1}, -5},
        {{-6, -12}, {-6, 12}, PgBumper::Axis::x, {0, 1}, 7},
    };
    for (const auto& c : cases) {
        for (const Point2D normal : {Point2D{0, 1}, Point2D{0, -1}, Point2D{1, 0}}) {
            const auto bumper = cushion(c.start, c.stop, normal);
            EXPECT_EQ(bumper->acrossAxis(), c.axis);
            EXPECT_EQ(bumper->direction(), c.direction);
            EXPECT_EQ(bumper->normalDistanceFrom({1, 2}), c.distanceOfPoint);
        }
    }
}

TEST(PgBumper, PointsMarkOffOpeningsAtTheEndsAndInTheMiddle)
{
    const auto side = cushion({-6, -12}, {-6, 12});
    // The outer openings reach to the cushion's ends, so each needs one point; the middle one
    // takes both its bounds from points.
    side->setPocketRangesFromPoints({{-6, -11}, {-6, -0.5}, {-6, 0.5}, {-6, 11}});
    EXPECT_EQ(side->pocketRanges(), (std::vector<PgBumper::Opening>{{-12, -11}, {-0.5, 0.5}, {11, 12}}));

    // Positions are measured along the direction, so a cushion running
    // towards -x counts from its far end.
    const auto end = cushion({6, 12}, {-6, 12});
    // Counted towards -x, the start x = 6 is position -6 and the point x = 5 is position -5.
    end->setPocketRangesFromPoints({{5, 12}, {-5, 12}});
    EXPECT_EQ(end->pocketRanges(), (std::vector<PgBumper::Opening>{{-6, -5}, {5, 6}}));
    end->setPocketRangesFromPoints({{4, 12}, {-4, 12}});
    EXPECT_EQ(end->pocketRanges(), (std::vector<PgBumper::Opening>{{-6, -4}, {4, 6}})) << "replaced";

    // Three points leave one opening without its second bound, and an empty list is refused as
    // well.
    EXPECT_THROW(end->setPocketRangesFromPoints({{1, 12}, {2, 12}, {3, 12}}), KrError);
    EXPECT_THROW(end->setPocketRangesFromPoints({}), KrError);
}

TEST(PgBumper, ABallFitsOnlyWhenWhollyWithinAnOpening)
{
    const auto bumper = cushion({0, 0}, {8, 0});
    EXPECT_FALSE(bumper->doesBallFitInPocketAt({0.5, 0}, 0.5)) << "no openings yet";

    bumper->setPocketRangesFromPoints({{1, 0}, {3, 0}, {5, 0}, {7, 0}});  // (0, 1), (3, 5), (7, 8)
    struct Case {
        double along;
        bool fits;
    };
    for (const auto [along, fits] : {Case{4, true}, Case{3.5, true}, Case{4.5, true}, Case{3.25, false},
                                     Case{4.75, false}, Case{0.5, true}, Case{7.5, true}, Case{2, false},
                                     Case{1, false}}) {
        // At 3.5 the ball covers 3 to 4 and fits, touching the bound; at 3.25 it covers 2.75 to
        // 3.75, so its rim overlaps the cushion before 3. The 0.3 across the line plays no part.
        EXPECT_EQ(bumper->doesBallFitInPocketAt({along, 0.3}, 0.5), fits) << "a ball centred at " << along;
    }

    const auto ball = SgSphere::create();
    ball->radius(0.5);
    ball->position(Point3D(3.5, -0.2, 0.5));
    EXPECT_TRUE(bumper->doesBallFitInPocket(*ball)) << "bounds included";
}

} // namespace
