/*
 * Checks the collection queries and the slot that holds a value or a callback, using small literal
 * inputs. The two coordinate readers serve as keys, so points that tie on one coordinate can still
 * be told apart by the other.
 */
#include "math/KrCollectionOperations.h"
#include "math/KrValue.h"
#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const auto x = [](const Point3D& p) { return p.x(); };
const auto y = [](const Point3D& p) { return p.y(); };

TEST(CollectionQueries, MaxAndMinAnswerTheFirstOfEqualCandidates)
{
    // Two points share the greatest x, 3, and two the least, 1; the differing y shows that the
    // earlier one is answered.
    const std::vector<Point3D> points{{1, 0, 0}, {3, 1, 0}, {3, 2, 0}, {1, 3, 0}};
    EXPECT_EQ(krMaxUsing(points, x), Point3D(3, 1, 0));
    EXPECT_EQ(krMinUsing(points, x), Point3D(1, 0, 0));
    EXPECT_EQ(krMaxUsing(points, y), Point3D(1, 3, 0));
}

TEST(CollectionQueries, EmptyCollectionsAnswerNothing)
{
    const std::vector<Point3D> none;
    EXPECT_EQ(krMaxUsing(none, x), std::nullopt);
    EXPECT_EQ(krMinUsing(none, x), std::nullopt);
    EXPECT_EQ(krSelectElement(none, [](const Point3D&, const Point3D&) { return true; }), std::nullopt);
}

TEST(CollectionQueries, SelectElementKeepsTheBestSoFar)
{
    // The first element starts as the best and later ones are offered in turn: with the
    // greater-than test 4 gives way to 9, and the second 9 does not replace it.
    const std::vector<int> numbers{4, 9, 2, 9, 7};
    EXPECT_EQ(krSelectElement(numbers, [](int element, int best) { return element > best; }), 9);
    EXPECT_EQ(krSelectElement(numbers, [](int, int) { return true; }), 7) << "every later element replaces";
    EXPECT_EQ(krSelectElement(numbers, [](int, int) { return false; }), 4);
}

TEST(CollectionQueries, EnclosingRectangleOfPlanePoints)
{
    // The greatest corner (4, 7) takes its x from the third point and its y from the second, so it
    // is none of the points given.
    const std::vector<Point2D> points{{2, 5}, {-1, 7}, {4, 0}};
    EXPECT_EQ(krEnclosingPoints(points), (KrRectangle{{-1, 0}, {4, 7}}));
}

TEST(KrValueSlot, HoldsAValueOrComputesIt)
{
    int calls = 0;
    KrValue<Point3D> fixed(Point3D(1, 2, 3));
    // Counting the calls into x makes each evaluation visible in the result.
    KrValue<Point3D> computed(KrValue<Point3D>::Callback([&] { return Point3D(++calls, 0, 0); }));
    EXPECT_EQ(fixed.krValue(), Point3D(1, 2, 3));
    EXPECT_FALSE(fixed.isCallback());
    EXPECT_EQ(computed.krValue(), Point3D(1, 0, 0));
    EXPECT_EQ(computed.krValue(), Point3D(2, 0, 0)) << "each read calls the callback again";
}

} // namespace
