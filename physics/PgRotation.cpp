#include "physics/PgRotation.h"

#include <cmath>
#include <numbers>

PgRotation::PgRotation(const Point3D& axis, double degrees)
    : axis_(axis.normalized()), cosine_(1), sine_(0)
{
    if (axis_.isOrigin())
        return;
    const double radians = degrees * std::numbers::pi / 180.0;
    cosine_ = std::cos(radians);
    sine_ = std::sin(radians);
}

// Rodrigues' formula: v cos + (k × v) sin + k (k · v)(1 - cos).
Point3D PgRotation::applyTo(const Point3D& v) const
{
    return v * cosine_ + axis_.crossProduct(v) * sine_ + axis_ * (axis_.dotProduct(v) * (1 - cosine_));
}
