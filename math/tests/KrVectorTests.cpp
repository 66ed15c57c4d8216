/*
 * Checks that value, magnitude and direction stay in step whichever one is set.
 */
#include "math/KrVector.h"

#include <gtest/gtest.h>

namespace {

TEST(KrVector, StartsAtRest)
{
    KrVector v;
    EXPECT_EQ(v.magnitude(), 0);
    EXPECT_EQ(v.direction(), Point3D());
    EXPECT_EQ(v.value(), Point3D());
}

TEST(KrVector, ValueSplitsIntoMagnitudeAndDirection)
{
    KrVector v;
    v.value(Point3D(0, 3, 4));
    EXPECT_DOUBLE_EQ(v.magnitude(), 5.0);
    EXPECT_EQ(v.direction(), Point3D(0, 0.6, 0.8));
    // The direction is kept, so 0.6 and 0.8 times 10 give 6 and 8.
    v.magnitude(10);
    EXPECT_EQ(v.value(), Point3D(0, 6, 8));
    v.direction(Point3D(1, 0, 0));
    EXPECT_EQ(v.value(), Point3D(10, 0, 0));
}

TEST(KrVector, AZeroValueHasNoDirection)
{
    KrVector v;
    v.value(Point3D(1, 0, 0));
    // The nonzero value set first shows that its direction does not linger.
    v.value(Point3D(0, 0, 0));
    EXPECT_EQ(v.magnitude(), 0.0);
    EXPECT_EQ(v.direction(), Point3D());
    EXPECT_EQ(v.value(), Point3D());
}

} // namespace
