#pragma once

#include "gl/KrGlPoint.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const KrGlPoint3& point)
{
    return out << point.x << '@' << point.y << '@' << point.z;
}

/// Expects two points of space (Point3D, or the GL binding's) to agree to
/// within `tolerance` in every coordinate.
inline void expectNear(const KrGlPoint3& actual, const KrGlPoint3& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << ", expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << ", expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual << ", expected " << expected;
}

/// The same for a point that may be absent, which fails the test.
template <class Point>
void expectNear(const std::optional<Point>& actual, const KrGlPoint3& expected, double tolerance = 1e-9)
{
    ASSERT_TRUE(actual.has_value()) << "no point, expected " << expected;
    expectNear(*actual, expected, tolerance);
}
