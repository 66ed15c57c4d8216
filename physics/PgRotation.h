#pragma once

#include "math/Point3D.h"

#include "math/KrOrientation.h"

#include <cmath>

/// A turn about an axis through the origin by an angle in degrees,
/// counter-clockwise seen from the axis's tip (as glRotate turns). It is
/// computed directly in double precision: the physics turns balls and
/// directions with it without a rendering context, where the GL matrix stack
/// would give the same values rounded to floats.
class PgRotation {
public:
    /// A turn about `axis` (any non-zero length); a zero axis turns nothing.
    PgRotation(const Point3D& axis, double degrees);

    Point3D applyTo(const Point3D& v) const;

    /// Turns the orientation of a ball rolling along the unit `direction` in
    /// the table's plane by `radians` about the horizontal axis across its
    /// path, up × direction. Forward and up keep their lengths and the right
    /// angle between them up to rounding; they are not renormalised here
    /// (KrOrientation::forwardUp does that). Whoever owns the orientation
    /// announces the change.
    static void roll(KrOrientation& orientation, const Point3D& direction, double radians);
    /// The cosine and sine of an angle.
    static void cosineAndSine(double radians, double& cosine, double& sine);

private:
    Point3D axis_;
    double cosine_;
    double sine_;
};

// In the header, so that the detector's inner loop can inline them.

// A rolling ball turns by less than 0.1 radian in most intervals, where the
// Taylor series to x^10 and x^9 are exact to within rounding (the next terms
// are below 3e-19) and cost a fraction of the library's calls.
inline void PgRotation::cosineAndSine(double radians, double& cosine, double& sine)
{
    if (std::abs(radians) >= 0.1) {
        cosine = std::cos(radians);
        sine = std::sin(radians);
        return;
    }
    // Grouped by powers of x^4 (Estrin's scheme), which shortens the chain
    // of dependent operations.
    const double x2 = radians * radians;
    const double x4 = x2 * x2;
    const double x8 = x4 * x4;
    cosine = (1 - x2 * (1.0 / 2)) + x4 * (1.0 / 24 - x2 * (1.0 / 720)) + x8 * (1.0 / 40320 - x2 * (1.0 / 3628800));
    sine = radians * ((1 - x2 * (1.0 / 6)) + x4 * (1.0 / 120 - x2 * (1.0 / 5040)) + x8 * (1.0 / 362880));
}

// Rodrigues' formula, v cos + (k × v) sin + k (k · v)(1 - cos), written out
// for the horizontal unit axis k = (0, 0, 1) × direction = (-dy, dx, 0).
inline void PgRotation::roll(KrOrientation& orientation, const Point3D& direction, double radians)
{
    double cosine = 1;
    double sine = 0;
    cosineAndSine(radians, cosine, sine);
    const double kx = -direction.y();
    const double ky = direction.x();
    const auto turn = [&](const Point3D& v) {
        const double along = (kx * v.x() + ky * v.y()) * (1 - cosine);
        return Point3D(v.x() * cosine + ky * v.z() * sine + kx * along,
                       v.y() * cosine - kx * v.z() * sine + ky * along,
                       v.z() * cosine + (kx * v.y() - ky * v.x()) * sine);
    };
    orientation.forwardVector(turn(orientation.forwardVector()));
    orientation.upVector(turn(orientation.upVector()));
}
