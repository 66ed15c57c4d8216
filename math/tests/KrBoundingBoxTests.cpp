/*
 * Fixes what callers may expect of a bounding box: sorted end points, eight corners in a set
 * order, union, arithmetic and the behaviour of a box without points. Extent and corners are
 * expected to keep their values when only one end point is set, while the centre follows the end
 * points. The empty box is neutral in a union but throws when asked for a centre or moved.
 */
#include "math/KrBoundingBox.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(KrBoundingBox, TwoPointsAreSortedIntoOriginAndCorner)
{
    // Each coordinate is sorted by itself, so the origin takes x and y from the second point and z
    // from the first. The radius is half the diagonal of the extent (2, 3, 5): 4 + 9 + 25 = 38.
    const auto box = KrBoundingBox::create({1, 5, -2}, {-1, 2, 3});
    EXPECT_EQ(box->origin(), Point3D(-1, 2, -2));
    EXPECT_EQ(box->corner(), Point3D(1, 5, 3));
    EXPECT_EQ(box->extent(), Point3D(2, 3, 5));
    EXPECT_DOUBLE_EQ(box->radius(), std::sqrt(38.0) / 2);
    EXPECT_DOUBLE_EQ(box->width(), 2);
    EXPECT_DOUBLE_EQ(box->height(), 3);
    EXPECT_DOUBLE_EQ(box->depth(), 5);
    EXPECT_EQ(box->center(), Point3D(0, 3.5, 0.5));
}

TEST(KrBoundingBox, CornersRunRoundTheTopFaceThenTheBottomFace)
{
    // Indices 0 to 3 lie at the greatest z and 4 to 7 at the least, each face starting at least x
    // and y. Index 2 is thus the greatest corner and index 4 the least, which other tests here
    // rely on.
    const auto box = KrBoundingBox::create({0, 0, 0}, {1, 2, 3});
    const std::vector<Point3D> expected{
        {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3},
        {0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0},
    };
    EXPECT_EQ(box->corners(), expected);
}

TEST(KrBoundingBox, BoxingPointsReplacesThemByTheEightCorners)
{
    auto box = KrBoundingBox::create();
    // No single point is the least or the greatest: x runs from 0 to 3, y from -1 to 4 and z from
    // 1 to 7, each taken across all three points.
    box->corners({{3, -1, 2}, {0, 4, 1}, {1, 1, 7}});
    EXPECT_EQ(box->origin(), Point3D(0, -1, 1));
    EXPECT_EQ(box->corner(), Point3D(3, 4, 7));
    ASSERT_EQ(box->corners().size(), 8u);
    EXPECT_EQ(box->corners()[2], Point3D(3, 4, 7));
    EXPECT_EQ(box->corners()[4], Point3D(0, -1, 1));

    // One point makes a box of no size, which is not the empty box: it has an origin and eight
    // equal corners. Its adjusted extent can still be divided by.
    box->corners({{4, 4, 4}});
    EXPECT_EQ(box->origin(), box->corner());
    EXPECT_EQ(box->extent(), Point3D(0, 0, 0));
    EXPECT_EQ(box->radius(), 0);
    EXPECT_EQ(box->corners(), std::vector<Point3D>(8, Point3D(4, 4, 4)));
    EXPECT_EQ(box->adjustedExtent(), Point3D(0.0001, 0.0001, 0.0001));

    // An empty list is an error; it does not turn the box back into an empty one.
    EXPECT_THROW(box->corners({}), KrError);
}

TEST(KrBoundingBox, AdjustedExtentReplacesOnlyZeroSides)
{
    EXPECT_EQ(KrBoundingBox::create({0, 0, 0}, {2, 0, 3})->adjustedExtent(), Point3D(2, 0.0001, 3));
}

TEST(KrBoundingBox, UnionWithTheEmptyBoxIsNeutral)
{
    auto empty = KrBoundingBox::create();
    EXPECT_TRUE(empty->isEmpty());
    // The empty box has no end points to compare, so the union takes over those of the other box,
    // corners included.
    empty->addBoundingBox(*KrBoundingBox::create({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(empty->origin(), Point3D(0, 0, 0));
    EXPECT_EQ(empty->corner(), Point3D(1, 1, 1));
    EXPECT_EQ(empty->corners().size(), 8u);

    auto box = KrBoundingBox::create({0, 0, 0}, {1, 1, 1});
    box->addBoundingBox(*KrBoundingBox::create());
    EXPECT_EQ(box->origin(), Point3D(0, 0, 0));
    EXPECT_EQ(box->corner(), Point3D(1, 1, 1));

    auto stillEmpty = KrBoundingBox::create();
    stillEmpty->addBoundingBox(*KrBoundingBox::create());
    EXPECT_TRUE(stillEmpty->isEmpty());
}

TEST(KrBoundingBox, UnionTakesTheLeastOriginAndTheGreatestCorner)
{
    auto box = KrBoundingBox::create({0, 0, 0}, {1, 1, 1});
    // The origin takes only x from the added box and the corner only y, and the extent and corners
    // must be recomputed to match.
    box->addBoundingBox(*KrBoundingBox::create({-1, 0.5, 0.5}, {0.5, 3, 0.5}));
    EXPECT_EQ(box->origin(), Point3D(-1, 0, 0));
    EXPECT_EQ(box->corner(), Point3D(1, 3, 1));
    EXPECT_EQ(box->extent(), Point3D(2, 3, 1));
    EXPECT_EQ(box->corners()[2], Point3D(1, 3, 1));
}

TEST(KrBoundingBox, SettingOriginOrCornerAloneRecomputesNothing)
{
    auto box = KrBoundingBox::create({0, 0, 0}, {1, 1, 1});
    // The centre is (0 + 5) / 2 = 2.5 per coordinate, while the extent and corners still describe
    // the box up to (1, 1, 1).
    box->corner({5, 5, 5});
    EXPECT_EQ(box->extent(), Point3D(1, 1, 1));
    EXPECT_EQ(box->corners()[2], Point3D(1, 1, 1));
    EXPECT_EQ(box->center(), Point3D(2.5, 2.5, 2.5)) << "the centre follows the fields";
}

TEST(KrBoundingBox, ArithmeticAnswersNewSortedBoxes)
{
    const auto box = KrBoundingBox::create({0, 0, 0}, {1, 2, 3});

    // Multiplying by -1 turns the old corner into the least point, so the result has to be sorted
    // again.
    const auto mirrored = *box * -1;
    EXPECT_EQ(mirrored->origin(), Point3D(-1, -2, -3));
    EXPECT_EQ(mirrored->corner(), Point3D(0, 0, 0));

    const auto moved = *box + Point3D(1, 1, 1);
    EXPECT_EQ(moved->origin(), Point3D(1, 1, 1));
    EXPECT_EQ(moved->corner(), Point3D(2, 3, 4));
    EXPECT_EQ((*box + 2)->origin(), Point3D(2, 2, 2)) << "a number is widened";
    EXPECT_EQ((*box + Point2D{1, 1})->corner(), Point3D(2, 3, 3)) << "a 2D point is widened with z 0";

    EXPECT_EQ(box->origin(), Point3D(0, 0, 0)) << "the receiver is unchanged";
}

TEST(KrBoundingBox, TheEmptyBoxHasNoCentreAndCannotMove)
{
    const auto empty = KrBoundingBox::create();
    // Without end points there is nothing to average or shift, so both calls throw.
    EXPECT_THROW(empty->center(), KrError);
    EXPECT_THROW(*empty + 1, KrError);
}

TEST(KrBoundingBox, DeepCopiesAreIndependent)
{
    const auto box = KrBoundingBox::create({0, 0, 0}, {1, 1, 1});
    const auto copy = krDeepClone(box);
    // Giving the copy new end points must not reach the original through shared state.
    copy->vertexVertex({5, 5, 5}, {6, 6, 6});
    EXPECT_EQ(box->origin(), Point3D(0, 0, 0));
    EXPECT_EQ(copy->origin(), Point3D(5, 5, 5));
}

} // namespace
