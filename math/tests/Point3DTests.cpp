/*
 * Pins down the arithmetic, ordering, hashing, printing and setters of a 3D point. Arithmetic and
 * ordering accept a number or a 2D point by widening it to three coordinates, while equality
 * refuses both. Most results are compared exactly, so the inputs are chosen to come out without
 * rounding trouble.
 */
#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <concepts>
#include <sstream>
#include <unordered_set>

namespace {

TEST(Point3DArithmetic, WidensNumbersAndPlanePointsOnEitherSide)
{
    const Point3D p(1, 2, 3);
    EXPECT_EQ(p + 1, Point3D(2, 3, 4));
    // The number widens to (2, 2, 2) and stays on the left: 2-1, 2-2, 2-3.
    EXPECT_EQ(2 - p, Point3D(1, 0, -1));
    // A 2D point widens with z = 0, so z stays 3.
    EXPECT_EQ((p - Point2D{1, 1}), Point3D(0, 1, 3));
    EXPECT_EQ((Point2D{1, 1} + p), Point3D(2, 3, 3));
    EXPECT_EQ(p * 2.5, Point3D(2.5, 5, 7.5));
    EXPECT_EQ(6 / p, Point3D(6, 3, 2));
    EXPECT_EQ(p * Point3D(2, 3, 4), Point3D(2, 6, 12));
    EXPECT_EQ(-p, Point3D(-1, -2, -3));
    EXPECT_EQ(Point3D(Point2D{4, 5}, 6), Point3D(4, 5, 6));
}

TEST(Point3DArithmetic, VectorProducts)
{
    EXPECT_EQ(Point3D(1, 0, 0).crossProduct(Point3D(0, 1, 0)), Point3D(0, 0, 1));
    EXPECT_EQ(Point3D(0, 1, 0).crossProduct(Point3D(1, 0, 0)), Point3D(0, 0, -1));
    // 4 - 10 + 18 = 12.
    EXPECT_DOUBLE_EQ(Point3D(1, 2, 3).dotProduct(Point3D(4, -5, 6)), 12);
    EXPECT_DOUBLE_EQ(Point3D(3, 0, 4).r(), 5);
    EXPECT_DOUBLE_EQ(Point3D(3, 0, 4).magnitude(), 5);
}

TEST(Point3DArithmetic, Normalisation)
{
    // A zero length cannot be divided by, so the origin comes back unchanged.
    EXPECT_EQ(Point3D(0, 0, 0).normalized(), Point3D(0, 0, 0));
    const Point3D n = Point3D(3, 0, 4).normalized();
    EXPECT_DOUBLE_EQ(n.x(), 0.6);
    EXPECT_DOUBLE_EQ(n.y(), 0);
    EXPECT_DOUBLE_EQ(n.z(), 0.8);
    EXPECT_TRUE(Point3D().isOrigin());
    // The test is exact, with no tolerance for tiny coordinates.
    EXPECT_FALSE(Point3D(0, 0, 1e-300).isOrigin());
}

TEST(Point3DArithmetic, NonZeroValuesReplaceOnlyExactZeros)
{
    // Negative zero equals zero, so it is replaced too, and by the positive 0.0001.
    EXPECT_EQ(Point3D(0, 2, -0.0).krEnsureNonZeroValues(), Point3D(0.0001, 2, 0.0001));
    // 0.00001 is smaller than the replacement but not zero, so it stays.
    EXPECT_EQ(Point3D(0.00001, 1, 1).krEnsureNonZeroValues(), Point3D(0.00001, 1, 1));
}

TEST(Point3DArithmetic, CoordinateRounding)
{
    const Point3D p(2.5, -2.5, 1.4);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(p.rounded(), Point3D(3, -3, 1));
    EXPECT_EQ(p.truncated(), Point3D(2, -2, 1));
    EXPECT_EQ(p.floor(), Point3D(2, -3, 1));
    EXPECT_EQ(p.ceiling(), Point3D(3, -2, 2));
    EXPECT_EQ(p.abs(), Point3D(2.5, 2.5, 1.4));
    EXPECT_EQ(p.maximum(Point3D(0, 0, 5)), Point3D(2.5, 0, 5));
    EXPECT_EQ(p.minimum(Point3D(0, 0, 5)), Point3D(0, -2.5, 1.4));
}

TEST(Point3DComparison, EqualityIsNumericAndNeverWidens)
{
    EXPECT_EQ(Point3D(1, 2, 3), Point3D(1.0, 2.0, 3.0));
    EXPECT_NE(Point3D(1, 2, 3), Point3D(1, 2, 4));
    static_assert(!std::equality_comparable_with<Point3D, double>, "a point never equals a number");
    static_assert(!std::equality_comparable_with<Point3D, Point2D>, "nor a 2D point");
    EXPECT_TRUE(Point3D(2, 2, 2) <= 2);
}

TEST(Point3DComparison, TheOrderingIsPartial)
{
    EXPECT_TRUE(Point3D(1, 5, 1) < Point3D(2, 6, 2));
    // 1 < 2 but 7 > 6, so neither point is below the other. A false `<` therefore does not imply
    // `>=`, and this ordering cannot serve as a sorting criterion.
    EXPECT_FALSE(Point3D(1, 7, 1) < Point3D(2, 6, 2));
    EXPECT_FALSE(Point3D(2, 6, 2) < Point3D(1, 7, 1));
    EXPECT_TRUE((Point3D(1, 1, 1) >= Point2D{1, 0}));
    EXPECT_FALSE(Point3D(1, 1, 1) > 1);
}

TEST(Point3DComparison, EqualPointsHashEqually)
{
    std::unordered_set<Point3D> points{Point3D(1, 2, 3), Point3D(0, 0, 0)};
    EXPECT_TRUE(points.contains(Point3D(1.0, 2.0, 3.0)));
    // -0.0 equals 0 but has different bits, so a hash over the raw bits would miss this entry.
    EXPECT_TRUE(points.contains(Point3D(-0.0, 0, 0)));
    EXPECT_EQ(std::hash<Point3D>()(Point3D(1, 2, 3)), std::hash<Point3D>()(Point3D(1.0, 2.0, 3.0)));
}

struct PrintCase {
    Point3D point;
    int digits;
    const char* expected;
};

TEST(Point3DPrinting, ShortPrintStringWritesFixedDigits)
{
    // With 0 or -1 digits the fraction is cut off rather than rounded: 1.7 gives 1 and -1.7 gives
    // -1.
    const PrintCase cases[] = {
        {{0.3, 25, 5.4}, 2, "0.30 @ 25.00 @ 5.40"},
        {{1.7, 2, 3}, 0, "1 @ 2 @ 3"},
        {{-1.7, 2.2, 3}, -1, "-1 @ 2 @ 3"},
        {{0.125, -0.5, 1}, 1, "0.1 @ -0.5 @ 1.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.point.shortPrintString(c.digits), c.expected) << c.digits;
}

TEST(Point3DPrinting, PrintsCoordinatesJoinedByAt)
{
    EXPECT_EQ(Point3D(0, 0, 1).printString(), "0@0@1");
    EXPECT_EQ(Point3D(0.3, -25, 5.4).printString(), "0.3@-25@5.4");
    std::ostringstream out;
    out << Point3D(1, 2, 3);
    EXPECT_EQ(out.str(), "1@2@3");
}

TEST(Point3DValues, SettersChangeOnlyTheReceiver)
{
    Point3D p(1, 2, 3);
    const Point3D held = p;
    // A setter answers the point itself, which lets calls be chained; the copy taken before must
    // not follow.
    p.x(7).z(9);
    EXPECT_EQ(p, Point3D(7, 2, 9));
    EXPECT_EQ(held, Point3D(1, 2, 3));
    EXPECT_EQ(p.asPoint(), (Point2D{7, 2}));
}

} // namespace
